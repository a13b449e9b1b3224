// Plain arrays as operands: every convertible class widened exactly (checked
// against the exact model's loads), storage dimension lists, empty arrays of
// any class, rejected classes, sparse arrays, and extended objects in place.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "messages.hpp"
#include "operand_intake.hpp"
#include "test_support.hpp"
#include "x87_model.hpp"

namespace {

using notation::Ext80;
using oracle::X80;

// Sends arrays through the intake plug-in and compares the ten-byte values that come back with
// those of the exact model. The plug-in is loaded on first use and shared by the tests. intake
// passes one argument and copies the storage array out of the result, while raised passes one
// argument and gives the error text. Values are compared as hex strings of their raw bytes, so
// signed zeros and NaN payloads count, and a mismatch prints readably. classCases supplies the
// inputs and expected values for the test that walks the widening table.
mexhost::Plugin &probe() {
  static std::unique_ptr<mexhost::Plugin> plugin = mexhost::Plugin::load(INTAKE_PROBE_PATH);
  return *plugin;
}

// Holds copies rather than pointers into the call result, so it stays valid after that result is
// gone. dims includes the leading 10, and imaginary is unset, not merely empty, for a real array.
struct Storage {
  std::vector<mwSize> dims;
  std::vector<Ext80> real;
  std::optional<std::vector<Ext80>> imaginary;
};

// bytes must be a multiple of 10: the vector gets bytes / 10 entries but the copy moves all the
// bytes. 30 bytes give 3 values.
std::vector<Ext80> values(const void *block, std::size_t bytes) {
  std::vector<Ext80> out(bytes / 10);
  // An empty array may have a null data pointer, which memcpy must not be given even for a length
  // of 0.
  if (bytes > 0) {
    std::memcpy(out.data(), block, bytes);
  }
  return out;
}

// The storage array the intake made of `argument`.
Storage intake(const mxArray *argument) {
  mexhost::CallResult result = probe().call(1, {argument});
  if (result.error) {
    // ADD_FAILURE records the failure without ending the test, so the caller carries on with an
    // empty Storage and the missing output is never read.
    ADD_FAILURE() << "raised " << *result.error;
    return {};
  }
  const mxArray *storage = mxGetCell(result.output.get(), 0);
  EXPECT_EQ(mxGetClassID(storage), mxINT8_CLASS);
  const mwSize *dims = mxGetDimensions(storage);
  Storage out{{dims, dims + mxGetNumberOfDimensions(storage)}, {}, {}};
  // The storage class is int8, so the element count is also the byte count: a 3x1 operand has
  // storage 10x3x1, which is 30 bytes.
  const std::size_t bytes = mxGetNumberOfElements(storage);
  out.real = values(mxGetData(storage), bytes);
  if (mxIsComplex(storage)) {
    out.imaginary = values(mxGetImagData(storage), bytes);
  }
  return out;
}

// A call that succeeds gives an empty string, so a test that expects a message fails when the
// array was accepted.
std::string raised(const mxArray *argument) {
  mexhost::CallResult result = probe().call(1, {argument});
  return result.error ? *result.error : "";
}

std::vector<std::string> hexes(const std::vector<Ext80> &v) {
  std::vector<std::string> out;
  for (const Ext80 &x : v) {
    out.push_back(notation::rawHex(x));
  }
  return out;
}

// Renders the model's values through the same rawHex as the overload above, so the two sides of a
// comparison can differ only in their bytes.
std::vector<std::string> hexes(const std::vector<X80> &v) {
  std::vector<std::string> out;
  for (const X80 &x : v) {
    out.push_back(notation::rawHex(x.bytes));
  }
  return out;
}

// Makes a 1xN array, real when im is empty. T has to be the element type of id, and a given im as
// long as re, because only bare pointers are passed on.
template <typename T>
mexhost::ArrayPtr array(mxClassID id, const std::vector<T> &re, const std::vector<T> &im = {}) {
  return xvtest::makeNumeric(id, {1, static_cast<mwSize>(re.size())}, re.data(),
                             im.empty() ? nullptr : im.data());
}

// Copies the bit pattern as it is; a cast would convert the integer's value instead.
double doubleFromBits(std::uint64_t bits) {
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

// Edge values of each convertible class, and what the x87 load of that type
// gives for each, from the exact model.
struct ClassCase {
  mexhost::ArrayPtr argument;
  std::vector<X80> expected;
};

// The cast to int64 loses nothing for the classes used here, whose widest values are those of
// uint32, up to 4294967295. A uint64 class would not fit this helper.
template <typename T>
ClassCase integers(mxClassID id, std::vector<T> v) {
  std::vector<X80> expected;
  for (T x : v) {
    expected.push_back(oracle::fromInt64(static_cast<std::int64_t>(x)));
  }
  return {array(id, v), expected};
}

std::map<int, ClassCase> classCases() {
  std::map<int, ClassCase> cases;
  using L = std::numeric_limits<double>;
  const std::vector<double> doubles = {-0.0,
                                       L::infinity(),
                                       -L::infinity(),
                                       L::denorm_min(),
                                       L::max(),
                                       0.1,
                                       doubleFromBits(0xFFF8000000000000),  // MATLAB's NaN
                                       doubleFromBits(0x7FF0000000000001),  // signalling: quieted
                                       doubleFromBits(0x7FF8000000ABCDEF)};
  std::vector<X80> expectedDoubles;
  for (double d : doubles) {
    expectedDoubles.push_back(oracle::fromDouble(d));
  }
  cases[mxDOUBLE_CLASS] = {array(mxDOUBLE_CLASS, doubles), expectedDoubles};
  const std::vector<float> singles = {0.1f, -0.0f, std::numeric_limits<float>::denorm_min(),
                                      std::numeric_limits<float>::infinity(),
                                      std::numeric_limits<float>::quiet_NaN()};
  std::vector<X80> expectedSingles;
  for (float f : singles) {
    expectedSingles.push_back(oracle::fromFloat(f));
  }
  cases[mxSINGLE_CLASS] = {array(mxSINGLE_CLASS, singles), expectedSingles};
  // 65535 tells an unsigned 16-bit load from a signed one, which would give -1; the 0 shows that a
  // null character does not end the data.
  cases[mxCHAR_CLASS] = integers<std::uint16_t>(mxCHAR_CLASS, {97, 98, 99, 0, 65535});
  cases[mxINT8_CLASS] = integers<std::int8_t>(mxINT8_CLASS, {-128, 127, 0, -1});
  cases[mxUINT8_CLASS] = integers<std::uint8_t>(mxUINT8_CLASS, {255, 0, 128});
  cases[mxINT16_CLASS] = integers<std::int16_t>(mxINT16_CLASS, {-32768, 32767, -1});
  cases[mxUINT16_CLASS] = integers<std::uint16_t>(mxUINT16_CLASS, {65535, 0, 32768});
  cases[mxINT32_CLASS] = integers<std::int32_t>(
      mxINT32_CLASS,
      {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), -1});
  // The first two values have the top bit set: a signed 32-bit load would turn 4294967295 into -1
  // and 2147483648 into its negative.
  cases[mxUINT32_CLASS] =
      integers<std::uint32_t>(mxUINT32_CLASS, {4294967295u, 2147483648u, 0u, 1u});
  return cases;
}

TEST(Intake, EveryClassOfTheTableArrivesExactly) {
  std::map<int, ClassCase> cases = classCases();
  // A table row without a case makes at() throw, and the size check after the loop catches the
  // reverse, a case without a row. A class added to the table therefore needs an entry in
  // classCases too.
  for (const WideningRow &row : kWideningTable) {
    SCOPED_TRACE(mxGetClassName(cases.at(row.id).argument.get()));
    const ClassCase &c = cases.at(row.id);
    const Storage s = intake(c.argument.get());
    EXPECT_EQ(s.dims, (std::vector<mwSize>{10, 1, c.expected.size()}));
    EXPECT_EQ(hexes(s.real), hexes(c.expected));
    EXPECT_FALSE(s.imaginary);
  }
  EXPECT_EQ(cases.size(), std::size(kWideningTable));
}

TEST(Intake, SingleTenthIsTheSinglesExactValue) {
  // 0.100000001490116119384765625 = 0xCCCCCD x 2^-27.
  auto tenth = array(mxSINGLE_CLASS, std::vector<float>{0.1f});
  // The lowest byte comes first: the significand is 0xCCCCCD0000000000 and the last two bytes are
  // 0x3FFB. That exponent is 16379 - 16383 = -4, so the value is about 1.6 x 2^-4. Widening the
  // double 0.1 instead would fill more of the low bytes.
  const Ext80 exact = {0, 0, 0, 0, 0, 0xCD, 0xCC, 0xCC, 0xFB, 0x3F};
  EXPECT_EQ(hexes(intake(tenth.get()).real), hexes(std::vector<Ext80>{exact}));
}

TEST(Intake, ComplexArraysGiveBothBlocks) {
  auto d = array(mxDOUBLE_CLASS, std::vector<double>{1.5, -2}, {-0.0, 3});
  Storage s = intake(d.get());
  EXPECT_EQ(hexes(s.real), hexes({oracle::fromDouble(1.5), oracle::fromDouble(-2)}));
  ASSERT_TRUE(s.imaginary);
  EXPECT_EQ(hexes(*s.imaginary), hexes({oracle::fromDouble(-0.0), oracle::fromDouble(3)}));

  auto i16 = array(mxINT16_CLASS, std::vector<std::int16_t>{-32768, 5}, {7, -1});
  s = intake(i16.get());
  ASSERT_TRUE(s.imaginary);
  EXPECT_EQ(hexes(*s.imaginary), hexes({oracle::fromInt64(7), oracle::fromInt64(-1)}));

  auto u32 = array(mxUINT32_CLASS, std::vector<std::uint32_t>{1}, {4294967295u});
  EXPECT_EQ(hexes(*intake(u32.get()).imaginary), hexes({oracle::fromInt64(4294967295)}));
}

// Trailing ones must survive: {3, 1} becomes {10, 3, 1}, not {10, 3}. A zero dimension makes the
// count 0, and the list still keeps its other entries.
TEST(Intake, StorageDimensionsArePrefixedWithTen) {
  const struct {
    std::vector<mwSize> dims, storage;
  } cases[] = {{{3, 1}, {10, 3, 1}}, {{1, 3}, {10, 1, 3}},       {{3, 0}, {10, 3, 0}},
               {{0, 0}, {10, 0, 0}}, {{2, 3, 4}, {10, 2, 3, 4}}, {{1, 1, 1}, {10, 1, 1, 1}}};
  for (const auto &c : cases) {
    std::size_t count = 1;
    for (mwSize d : c.dims) {
      count *= d;
    }
    std::vector<double> zeros(count, 0.0);
    auto a = xvtest::makeNumeric(mxDOUBLE_CLASS, c.dims, zeros.data(), nullptr);
    const Storage s = intake(a.get());
    EXPECT_EQ(s.dims, c.storage);
    EXPECT_EQ(s.real.size(), count);
  }
}

// The same four classes are refused when they hold an element, as the next test shows, so the
// intake has to settle emptiness before it judges the class.
TEST(Intake, EmptyArraysOfAnyClassGiveEmptyStorage) {
  const mwSize dims[] = {0, 3};
  std::vector<mexhost::ArrayPtr> empties;
  empties.emplace_back(mxCreateCellArray(2, dims));
  empties.emplace_back(mxCreateStructArray(2, dims, 1, xvtest::kFieldNames));
  empties.emplace_back(mxCreateLogicalArray(2, dims));
  empties.emplace_back(mxCreateNumericArray(2, dims, mxINT64_CLASS, mxREAL));
  for (const auto &e : empties) {
    const Storage s = intake(e.get());
    EXPECT_EQ(s.dims, (std::vector<mwSize>{10, 0, 3})) << mxGetClassName(e.get());
    EXPECT_TRUE(s.real.empty());
  }
}

TEST(Intake, OtherClassesAreRejected) {
  // One element each, since an array with none would be accepted whatever its class.
  const mwSize one[] = {1, 1};
  std::vector<mexhost::ArrayPtr> rejected;
  rejected.emplace_back(mxCreateLogicalArray(2, one));
  rejected.emplace_back(mxCreateNumericArray(2, one, mxINT64_CLASS, mxREAL));
  rejected.emplace_back(mxCreateNumericArray(2, one, mxUINT64_CLASS, mxCOMPLEX));
  rejected.emplace_back(mxCreateCellArray(2, one));
  rejected.emplace_back(mxCreateStructMatrix(1, 1, 1, xvtest::kFieldNames));
  rejected.emplace_back(mexhost::createFunctionHandle("sin"));
  // Being an object is not enough to be used in place: this one has another class name, and the
  // double array inside it must not be picked up.
  rejected.push_back(xvtest::makeObject("polynomial", xvtest::makeDouble({1, 1}, {2})));
  for (const auto &r : rejected) {
    EXPECT_EQ(raised(r.get()), kWrongDataType) << mxGetClassName(r.get());
  }
}

TEST(Intake, SparseArraysArriveAsTheirFullEquivalent) {
  // [0 2; 3 0] stores 3 at (1, 0) and 2 at (0, 1).
  for (bool complex : {false, true}) {
    mexhost::ArrayPtr sparse(mxCreateSparse(2, 2, 2, complex ? mxCOMPLEX : mxREAL));
    // Jc counts the entries before each column, so column 0 owns entry 0, column 1 owns entry 1,
    // and the last value is the total of 2. Ir then gives the row of each entry.
    mxGetJc(sparse.get())[0] = 0;
    mxGetJc(sparse.get())[1] = 1;
    mxGetJc(sparse.get())[2] = 2;
    mxGetIr(sparse.get())[0] = 1;
    mxGetIr(sparse.get())[1] = 0;
    mxGetPr(sparse.get())[0] = 3;
    mxGetPr(sparse.get())[1] = 2;
    if (complex) {
      mxGetPi(sparse.get())[0] = -1;
      mxGetPi(sparse.get())[1] = 0.5;
    }
    const Storage s = intake(sparse.get());
    const X80 zero = oracle::fromDouble(0);
    EXPECT_EQ(s.dims, (std::vector<mwSize>{10, 2, 2}));
    // Elements run down the columns: (0,0), (1,0), (0,1), (1,1). Positions that are not stored
    // must arrive as +0, in the imaginary block as well.
    EXPECT_EQ(hexes(s.real), hexes({zero, oracle::fromDouble(3), oracle::fromDouble(2), zero}));
    ASSERT_EQ(s.imaginary.has_value(), complex);
    if (complex) {
      EXPECT_EQ(hexes(*s.imaginary),
                hexes({zero, oracle::fromDouble(-1), oracle::fromDouble(0.5), zero}));
    }
  }
}

TEST(Intake, AnExtendedObjectIsUsedInPlace) {
  auto object = xvtest::makeExtended({3, 1}, std::vector<Ext80>(3, Ext80{}));
  auto plain = xvtest::makeDouble({3, 1}, {1, 2, 3});
  // The plain array goes along in the same call to show that the text marks only the argument used
  // in place, and that the cells follow the order of the arguments.
  mexhost::CallResult result = probe().call(1, {object.get(), plain.get()});
  ASSERT_FALSE(result.error) << *result.error;
  const mxArray *first = mxGetCell(result.output.get(), 0);
  ASSERT_TRUE(mxIsChar(first));
  EXPECT_FALSE(mxIsChar(mxGetCell(result.output.get(), 1)));
}

}  // namespace
