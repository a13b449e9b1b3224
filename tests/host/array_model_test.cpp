// The array model seen from outside any call: classes, shapes, blocks, fields.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "mexhost.hpp"
#include "test_support.hpp"

namespace {

using mexhost::ArrayPtr;
using Dims = std::vector<mwSize>;

// Builds arrays through the MEX interface and reads them back, with the host's own block sizes and
// live counts as the witness for what was allocated and freed. Arrays are held in owning pointers;
// an array handed to a field, a cell or an object changes owner, and a test that still needs it
// keeps the raw pointer. The live counts cover the whole host, so tests take a baseline first and
// compare differences. Apart from the refused-field test, which links a small reader function as a
// plug-in, everything runs outside a call.
Dims dimsOf(const mxArray *array) {
  return Dims(mxGetDimensions(array), mxGetDimensions(array) + mxGetNumberOfDimensions(array));
}

// The numeric flag also decides whether a complex array is tried: logical and character arrays
// have no imaginary part.
struct ClassCase {
  mxClassID id;
  const char *name;
  std::size_t elementSize;
  bool numeric;
};

// Element sizes as the MEX interface defines them, written out independently.
const ClassCase kDenseClasses[] = {
    {mxDOUBLE_CLASS, "double", 8, true},    {mxSINGLE_CLASS, "single", 4, true},
    {mxINT8_CLASS, "int8", 1, true},        {mxUINT8_CLASS, "uint8", 1, true},
    {mxINT16_CLASS, "int16", 2, true},      {mxUINT16_CLASS, "uint16", 2, true},
    {mxINT32_CLASS, "int32", 4, true},      {mxUINT32_CLASS, "uint32", 4, true},
    {mxINT64_CLASS, "int64", 8, true},      {mxUINT64_CLASS, "uint64", 8, true},
    {mxLOGICAL_CLASS, "logical", 1, false}, {mxCHAR_CLASS, "char", 2, false},
};

// Logical and character arrays have creators of their own that take no complexity flag, so complex
// is ignored for them. The caller has to skip that combination, or it would expect an imaginary
// block that was never made.
mxArray *createDense(const ClassCase &c, const Dims &dims, bool complex) {
  if (c.id == mxLOGICAL_CLASS) {
    return mxCreateLogicalArray(dims.size(), dims.data());
  }
  if (c.id == mxCHAR_CLASS) {
    return mxCreateCharArray(dims.size(), dims.data());
  }
  return mxCreateNumericArray(dims.size(), dims.data(), c.id, complex ? mxCOMPLEX : mxREAL);
}

TEST(ArrayModel, EveryDenseClassHasZeroedBlocksOfCountTimesElementSize) {
  // The shapes cover a plain three-dimensional array, one without elements, a scalar, and one with
  // trailing ones that must be kept.
  const Dims shapes[] = {{2, 3, 4}, {10, 0, 0}, {1, 1}, {3, 1, 1, 1}};
  for (const ClassCase &c : kDenseClasses) {
    const bool canBeComplex = c.numeric;
    for (const Dims &dims : shapes) {
      for (bool complex : {false, true}) {
        if (complex && !canBeComplex) {
          continue;
        }
        SCOPED_TRACE(std::string(c.name) + (complex ? " complex" : " real"));
        ArrayPtr array(createDense(c, dims, complex));
        std::size_t count = 1;
        for (mwSize extent : dims) {
          // For 2 by 3 by 4 this gives 24, so an int16 array needs a block of 48 bytes; 10 by 0 by
          // 0 gives 0.
          count *= extent;
        }
        EXPECT_EQ(mxGetClassID(array.get()), c.id);
        EXPECT_STREQ(mxGetClassName(array.get()), c.name);
        EXPECT_TRUE(mxIsClass(array.get(), c.name));
        EXPECT_FALSE(mxIsClass(array.get(), "extended"));
        EXPECT_EQ(mxIsNumeric(array.get()), c.numeric);
        EXPECT_EQ(mxGetElementSize(array.get()), c.elementSize);
        EXPECT_EQ(dimsOf(array.get()), dims);
        EXPECT_EQ(mxGetNumberOfElements(array.get()), count);
        EXPECT_EQ(mxIsEmpty(array.get()), count == 0);
        EXPECT_EQ(mxIsComplex(array.get()), complex);
        // blockSize answers with no value for a pointer it does not know, null included. An empty
        // array must therefore still own a real block, one of zero bytes.
        EXPECT_EQ(mexhost::blockSize(mxGetData(array.get())), count * c.elementSize);
        if (complex) {
          EXPECT_EQ(mexhost::blockSize(mxGetImagData(array.get())), count * c.elementSize);
        } else {
          EXPECT_EQ(mxGetImagData(array.get()), nullptr);
        }
        const auto *bytes = static_cast<const unsigned char *>(mxGetData(array.get()));
        const std::vector<unsigned char> zeros(count * c.elementSize, 0);
        EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + zeros.size()), zeros);
      }
    }
  }
}

TEST(ArrayModel, ClassesWithoutDataBlocks) {
  const char *names[] = {"x"};
  ArrayPtr structure(mxCreateStructMatrix(1, 1, 1, names));
  ArrayPtr cell(mxCreateCellArray(2, Dims{2, 2}.data()));
  ArrayPtr handle(mexhost::createFunctionHandle("sin"));
  // createObject takes over the struct it is given, so only the object needs an owner here.
  ArrayPtr object(mexhost::createObject("extended", mxCreateStructMatrix(1, 1, 1, names)));
  struct Case {
    const mxArray *array;
    mxClassID id;
    const char *name;
  };
  // Objects of our classes report the unknown class, so nothing converts them.
  const Case cases[] = {{structure.get(), mxSTRUCT_CLASS, "struct"},
                        {cell.get(), mxCELL_CLASS, "cell"},
                        {handle.get(), mxFUNCTION_CLASS, "function_handle"},
                        {object.get(), mxUNKNOWN_CLASS, "extended"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(mxGetClassID(c.array), c.id);
    EXPECT_STREQ(mxGetClassName(c.array), c.name);
    EXPECT_TRUE(mxIsClass(c.array, c.name));
    EXPECT_FALSE(mxIsNumeric(c.array));
    EXPECT_FALSE(mxIsComplex(c.array));
  }
  EXPECT_TRUE(mxIsStruct(structure.get()));
  // The object was built on a struct, yet neither the struct test nor the class name may say so;
  // only field access by number still works as on a struct.
  EXPECT_FALSE(mxIsStruct(object.get()));
  EXPECT_FALSE(mxIsClass(object.get(), "struct"));
  EXPECT_TRUE(mxIsCell(cell.get()));
}

TEST(ArrayModel, CreationCornerCases) {
  ArrayPtr empty(mxCreateString(""));
  // An empty string is 0 by 0 and not 1 by 0, unlike the row that a longer string makes.
  EXPECT_EQ(dimsOf(empty.get()), (Dims{0, 0}));
  ArrayPtr word(mxCreateString("ab"));
  EXPECT_EQ(dimsOf(word.get()), (Dims{1, 2}));
  EXPECT_EQ(mxGetChars(word.get())[0], 'a');
  EXPECT_EQ(mxGetChars(word.get())[1], 'b');
  ArrayPtr scalar(mxCreateDoubleScalar(-2.5));
  EXPECT_EQ(*mxGetPr(scalar.get()), -2.5);
  // Fewer than two dimensions are padded with 1.
  const mwSize five = 5;
  ArrayPtr column(mxCreateNumericArray(1, &five, mxUINT8_CLASS, mxREAL));
  EXPECT_EQ(dimsOf(column.get()), (Dims{5, 1}));
  ArrayPtr none(mxCreateNumericArray(0, nullptr, mxUINT8_CLASS, mxREAL));
  EXPECT_EQ(dimsOf(none.get()), (Dims{1, 1}));
  // A cell array holds array pointers and no numbers, so the numeric creator refuses the class
  // with an exception.
  EXPECT_THROW(mxCreateNumericArray(2, Dims{1, 1}.data(), mxCELL_CLASS, mxREAL),
               std::runtime_error);
}

TEST(ArrayModel, SparseBlocksHoldNzmaxValues) {
  for (mxComplexity flag : {mxREAL, mxCOMPLEX}) {
    ArrayPtr sparse(mxCreateSparse(5, 4, 3, flag));
    EXPECT_TRUE(mxIsSparse(sparse.get()));
    EXPECT_EQ(mxGetClassID(sparse.get()), mxDOUBLE_CLASS);
    EXPECT_EQ(mxGetNzmax(sparse.get()), 3u);
    // The element count is 5 times 4, the full shape, and does not depend on the room for 3 stored
    // values.
    EXPECT_EQ(mxGetNumberOfElements(sparse.get()), 20u);
    EXPECT_EQ(mexhost::blockSize(mxGetPr(sparse.get())), 3 * sizeof(double));
    EXPECT_EQ(mexhost::blockSize(mxGetIr(sparse.get())), 3 * sizeof(mwIndex));
    // The column index has one entry more than there are columns: 4 columns need 5.
    EXPECT_EQ(mexhost::blockSize(mxGetJc(sparse.get())), 5 * sizeof(mwIndex));
    EXPECT_EQ(mxGetPi(sparse.get()) != nullptr, flag == mxCOMPLEX);
    // The last column entry is the number of values stored so far, 0 in a new array.
    EXPECT_EQ(mxGetJc(sparse.get())[4], 0u);
  }
  // Asking for room for 0 values still gives room for 1.
  ArrayPtr minimal(mxCreateSparse(2, 2, 0, mxREAL));
  EXPECT_EQ(mxGetNzmax(minimal.get()), 1u);
  ArrayPtr dense(mxCreateDoubleMatrix(2, 2, mxREAL));
  EXPECT_EQ(mxGetIr(dense.get()), nullptr);
  EXPECT_FALSE(mxIsSparse(dense.get()));
}

// Writes through the pointer that mxGetDimensions returns and expects the array itself to change
// shape. After the middle extent goes from 3 to 1, the element count is 10 * 1 * 4 = 40. The block
// keeps its 10 * 3 * 4 = 120 bytes, because nothing is reallocated.
TEST(Dimensions, TheListIsTheArraysOwnAndLive) {
  ArrayPtr array(mxCreateNumericArray(3, Dims{10, 3, 4}.data(), mxINT8_CLASS, mxREAL));
  void *data = mxGetData(array.get());
  const mwSize *list = mxGetDimensions(array.get());
  const_cast<mwSize *>(list)[1] = 1;
  EXPECT_EQ(mxGetDimensions(array.get()), list);
  EXPECT_EQ(dimsOf(array.get()), (Dims{10, 1, 4}));
  EXPECT_EQ(mxGetNumberOfElements(array.get()), 40u);
  // With more than two dimensions the column count is the product of all extents after the first:
  // 1 * 4.
  EXPECT_EQ(mxGetN(array.get()), 4u);
  // The data is left alone.
  EXPECT_EQ(mxGetData(array.get()), data);
  EXPECT_EQ(mexhost::blockSize(data), 120u);
}

TEST(Dimensions, SetDimensionsCopiesTheListAndLeavesTheData) {
  struct Case {
    Dims given;
    Dims stored;
  };
  // Trailing ones stay: lists are kept exactly as given once they have two entries.
  const Case cases[] = {{{10, 3, 1}, {10, 3, 1}},
                        {{10, 3, 1, 1}, {10, 3, 1, 1}},
                        {{7}, {7, 1}},
                        {{}, {1, 1}},
                        {{10, 0, 0}, {10, 0, 0}},
                        {{2, 3}, {2, 3}}};
  for (const Case &c : cases) {
    // Each case starts from a fresh complex 10 by 3 array, so both blocks can be checked for
    // staying in place.
    ArrayPtr array(mxCreateNumericArray(2, Dims{10, 3}.data(), mxINT8_CLASS, mxCOMPLEX));
    void *real = mxGetData(array.get());
    void *imag = mxGetImagData(array.get());
    Dims source = c.given;
    EXPECT_EQ(mxSetDimensions(array.get(), source.data(), source.size()), 0);
    EXPECT_EQ(dimsOf(array.get()), c.stored);
    if (!source.empty()) {
      // Changing the caller's list after the call would show up in the array if only the pointer
      // had been kept.
      source[0] = 99;
      EXPECT_EQ(dimsOf(array.get()), c.stored) << "the list was not copied";
    }
    EXPECT_EQ(mxGetData(array.get()), real);
    EXPECT_EQ(mxGetImagData(array.get()), imag);
    // Still 10 * 3 bytes, even for 10 by 0 by 0: the dimensions alone change, and matching data is
    // the caller's business.
    EXPECT_EQ(mexhost::blockSize(real), 30u);
  }
  // Another array's own list, as the plug-ins pass it: the source stays as it was.
  ArrayPtr shaper(mxCreateNumericArray(3, Dims{10, 3, 4}.data(), mxINT8_CLASS, mxREAL));
  ArrayPtr result(mxCreateNumericArray(3, Dims{10, 0, 0}.data(), mxINT8_CLASS, mxREAL));
  mxSetDimensions(result.get(), mxGetDimensions(shaper.get()),
                  mxGetNumberOfDimensions(shaper.get()));
  // A write into the result's list would reach the shaper too if the two arrays shared one list.
  const_cast<mwSize *>(mxGetDimensions(result.get()))[1] = 1;
  EXPECT_EQ(dimsOf(shaper.get()), (Dims{10, 3, 4}));
  EXPECT_EQ(dimsOf(result.get()), (Dims{10, 1, 4}));
  // And the array's own list given back to it.
  mxSetDimensions(result.get(), mxGetDimensions(result.get()), 2);
  EXPECT_EQ(dimsOf(result.get()), (Dims{10, 1}));
}

TEST(Fields, GetFieldByNumberIsNullWhereThereIsNoValue) {
  const char *names[] = {"first", "second"};
  ArrayPtr structure(mxCreateStructMatrix(1, 2, 2, names));
  // The struct owns the value once it is set; the raw pointer is kept only to recognise it later.
  mxArray *value = mxCreateDoubleScalar(1);
  mxSetFieldByNumber(structure.get(), 1, 1, value);
  ArrayPtr plain(mxCreateDoubleMatrix(1, 1, mxREAL));
  ArrayPtr cell(mxCreateCellArray(2, Dims{1, 1}.data()));
  ArrayPtr handle(mexhost::createFunctionHandle("f"));
  struct Case {
    const char *what;
    const mxArray *array;
    mwIndex index;
    int field;
  };
  // The struct is 1 by 2 with two fields, and only field 1 of element 1 is set. Valid indices are
  // therefore 0 and 1 for both, and 2 is the first one past the end.
  const Case nulls[] = {
      {"not a struct", plain.get(), 0, 0},           {"a cell", cell.get(), 0, 0},
      {"a function handle", handle.get(), 0, 0},     {"no array", nullptr, 0, 0},
      {"field unset", structure.get(), 0, 0},        {"field unset at 1", structure.get(), 1, 0},
      {"field past the end", structure.get(), 1, 2}, {"negative field", structure.get(), 1, -1},
      {"index past the end", structure.get(), 2, 1},
  };
  for (const Case &c : nulls) {
    EXPECT_EQ(mxGetFieldByNumber(c.array, c.index, c.field), nullptr) << c.what;
  }
  EXPECT_EQ(mxGetFieldByNumber(structure.get(), 1, 1), value);
  EXPECT_EQ(mxGetField(structure.get(), 1, "second"), value);
  EXPECT_EQ(mxGetField(structure.get(), 1, "third"), nullptr);
  EXPECT_EQ(mxGetFieldNumber(structure.get(), "second"), 1);
  EXPECT_EQ(mxGetFieldNumber(structure.get(), "third"), -1);
  EXPECT_STREQ(mxGetFieldNameByNumber(structure.get(), 0), "first");
  EXPECT_EQ(mxGetFieldNameByNumber(structure.get(), 2), nullptr);
  EXPECT_EQ(mxGetNumberOfFields(structure.get()), 2);
  EXPECT_EQ(mxGetNumberOfFields(plain.get()), 0);

  // An object is read by field number like the struct it was built on.
  ArrayPtr object(mexhost::createObject("thing", structure.release()));
  EXPECT_EQ(mxGetFieldByNumber(object.get(), 1, 1), value);
  EXPECT_EQ(mxGetFieldByNumber(object.get(), 0, 1), nullptr);
}

TEST(Fields, ARefusedArrayEndsTheCallAtItsFirstFieldRead) {
  // What an embedder hands over for a value it cannot give as one object: the
  // plug-in's own steps before the read still run, and the read ends the call.
  const std::string message = "probe: argument 1 is not one object.";
  ArrayPtr refused = mexhost::embed::createStruct({1, 2}, {"extended"}, "extended");
  mexhost::embed::refuseFieldReads(refused.get(), message);
  // The refusal has to travel with a duplicate, as the copy is expected to fail in the same way as
  // the array it came from.
  ArrayPtr copy(mxDuplicateArray(refused.get()));
  // Outside a plug-in call the refusal arrives as an exception; inside one, the host turns it into
  // the call's error.
  EXPECT_THROW(mxGetField(copy.get(), 0, "extended"), std::runtime_error);
  // The lambda captures nothing, so it converts to the plain function pointer that a gateway is.
  auto reader = [](int, mxArray *[], int nrhs, const mxArray *prhs[]) {
    mexPrintf("before the read\n");
    mxGetFieldByNumber(prhs[nrhs - 1], 0, 0);
    // Reached only when the read returns. The plain struct has the same shape and class name, and
    // gets here, so the other two are stopped by the refusal alone.
    mexErrMsgTxt("the read went through");
  };
  std::unique_ptr<mexhost::Plugin> plugin = mexhost::Plugin::link("reader", reader);
  ArrayPtr plain = mexhost::embed::createStruct({1, 2}, {"extended"}, "extended");
  for (const mxArray *operand : {refused.get(), copy.get(), plain.get()}) {
    const mexhost::CallResult result = plugin->call(0, {operand});
    ASSERT_TRUE(result.error.has_value());
    EXPECT_EQ(*result.error, operand == plain.get() ? "the read went through" : message);
    EXPECT_EQ(result.printed, "before the read\n");
  }
}

TEST(Fields, SettingAFieldOrCellDestroysTheOldValue) {
  const char *names[] = {"v"};
  ArrayPtr structure(mxCreateStructMatrix(1, 1, 1, names));
  ArrayPtr cell(mxCreateCellArray(2, Dims{1, 2}.data()));
  // The containers already exist at this point, so the difference counts only the values put into
  // them.
  const std::size_t base = mexhost::liveCounts().arrays;
  mxSetFieldByNumber(structure.get(), 0, 0, mxCreateDoubleScalar(1));
  mxSetFieldByNumber(structure.get(), 0, 0, mxCreateDoubleScalar(2));
  mxSetCell(cell.get(), 1, mxCreateDoubleScalar(3));
  mxSetCell(cell.get(), 1, mxCreateDoubleScalar(4));
  // Four values were created and two were replaced, so exactly two are left; a count of four would
  // mean that the old ones leaked.
  EXPECT_EQ(mexhost::liveCounts().arrays, base + 2);
  EXPECT_EQ(*mxGetPr(mxGetFieldByNumber(structure.get(), 0, 0)), 2.0);
  EXPECT_EQ(*mxGetPr(mxGetCell(cell.get(), 1)), 4.0);
  EXPECT_EQ(mxGetCell(cell.get(), 0), nullptr);
  EXPECT_EQ(mxGetCell(cell.get(), 2), nullptr);
  // Setting null destroys the old value too, leaving only the one in the cell.
  mxSetFieldByNumber(structure.get(), 0, 0, nullptr);
  EXPECT_EQ(mexhost::liveCounts().arrays, base + 1);
  // Reading past the end gives null, but setting there throws, even when the new value is null.
  EXPECT_THROW(mxSetFieldByNumber(structure.get(), 1, 0, nullptr), std::runtime_error);
  EXPECT_THROW(mxSetCell(cell.get(), 2, nullptr), std::runtime_error);
}

// Counts what a copy allocates, then changes one byte of the copy and reads both objects back.
// Only the copy may show the change, and destroying it must bring the counts back to where they
// were.
TEST(Duplicate, IsDeepAndKeepsTheClass) {
  const notation::Ext80 one = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F};
  const std::vector<notation::Ext80> imag = {one};
  ArrayPtr original = xvtest::makeExtended({1, 1}, {one}, &imag);
  const mexhost::LiveCounts before = mexhost::liveCounts();
  ArrayPtr copy(mxDuplicateArray(original.get()));
  // Two arrays, the object and the storage in its field; two blocks, the storage's real and
  // imaginary parts.
  EXPECT_EQ(mexhost::liveCounts().arrays, before.arrays + 2);
  EXPECT_EQ(mexhost::liveCounts().blocks, before.blocks + 2);
  EXPECT_STREQ(mxGetClassName(copy.get()), "extended");
  mxArray *copied = mxGetFieldByNumber(copy.get(), 0, 0);
  const mxArray *source = mxGetFieldByNumber(original.get(), 0, 0);
  ASSERT_NE(copied, source);
  EXPECT_NE(mxGetData(copied), mxGetData(source));
  // Byte 9 is the last of the ten, so only the final pair of hex digits changes, from 3F to BF.
  static_cast<unsigned char *>(mxGetImagData(copied))[9] = 0xBF;
  const xvtest::Extended read = xvtest::readExtended(original.get());
  EXPECT_EQ(notation::rawHex((*read.imaginary)[0]), "0000000000000080FF3F");
  EXPECT_EQ(notation::rawHex(xvtest::readExtended(copy.get()).imaginary->at(0)),
            "0000000000000080FFBF");
  copy.reset();
  EXPECT_EQ(mexhost::liveCounts().arrays, before.arrays);
  EXPECT_EQ(mexhost::liveCounts().blocks, before.blocks);
}

TEST(Blocks, SetDataAttachesAndReleasesTheOldBlock) {
  ArrayPtr array(mxCreateNumericArray(2, Dims{10, 2}.data(), mxINT8_CLASS, mxREAL));
  // This baseline already includes the block the array was created with.
  const std::size_t blocks = mexhost::liveCounts().blocks;
  void *block = mxMalloc(20);
  EXPECT_EQ(mexhost::blockSize(block), 20u);
  // The array takes over the new block and frees its old one, so neither may be freed by hand
  // afterwards.
  mxSetData(array.get(), block);
  mxSetImagData(array.get(), mxCalloc(2, 10));
  // The malloc added one block and the release of the old one took it back, so the extra block is
  // the imaginary part.
  EXPECT_EQ(mexhost::liveCounts().blocks, blocks + 1);
  EXPECT_EQ(mxGetData(array.get()), block);
  EXPECT_TRUE(mxIsComplex(array.get()));
  // A null imaginary block frees the old one and makes the array real again.
  mxSetImagData(array.get(), nullptr);
  EXPECT_FALSE(mxIsComplex(array.get()));
  EXPECT_EQ(mexhost::liveCounts().blocks, blocks);
  int local = 0;
  EXPECT_EQ(mexhost::blockSize(&local), std::nullopt);
  EXPECT_EQ(mexhost::blockSize(nullptr), std::nullopt);
  array.reset();
  // The pointer is only looked up, not read: the block went with its array, so the host must no
  // longer know it.
  EXPECT_EQ(mexhost::blockSize(block), std::nullopt);
}

}  // namespace
