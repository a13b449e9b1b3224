/*
 * Decodes a string of fuzz bytes into one plug-in call, makes that call through the MEX host and
 * reports each rule it broke as text. decodeCall pulls the plug-in, the output count, the
 * arguments and a memory budget from a single Reader, so each choice shifts the meaning of the
 * bytes after it. runAndCheck records the inputs, makes the call under the budget, and has
 * checkResult compare the outcome with what expectationOf derives from the arguments alone. It
 * then compares the inputs and the host's live counts with their state before the call, which
 * requires the output to be released first. An empty report means that every check held.
 */
#include "fuzz_call.hpp"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>

#include "catalog.hpp"
#include "family.hpp"
#include "gateway_frame.hpp"
#include "messages.hpp"

namespace xvfuzz {

namespace {

// This one string is both the class name of the objects and the name of their storage field.
const char *const kExtended = "extended";
const char *const kOtherClassNames[] = {"point", "Extended", "extendedArray", "double"};
// Used as a modulus for indexing kOtherClassNames, so it must equal that array's length.
constexpr int kOtherClassCount = 4;
// Classes a storage field can wrongly hold: every numeric class but int8, and char.
constexpr mxClassID kWrongStorageClasses[] = {
    mxDOUBLE_CLASS, mxSINGLE_CLASS, mxUINT8_CLASS, mxINT16_CLASS,  mxUINT16_CLASS,
    mxINT32_CLASS,  mxUINT32_CLASS, mxINT64_CLASS, mxUINT64_CLASS, mxCHAR_CLASS,
};

// Hands out the input front to back and yields zeros past the end, so a truncated input still
// decodes to a complete call. It keeps only a pointer, so the caller's buffer must outlive it.
class Reader {
 public:
  Reader(const std::uint8_t *data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t byte() { return position_ < size_ ? data_[position_++] : 0; }
  // A length byte, then that many bytes, so 0 to 255 in all. The bytes 2, 7, 9 give the pattern
  // {7, 9}; if the input ends early, the rest of the pattern is zeros.
  std::vector<std::uint8_t> pattern() {
    std::vector<std::uint8_t> bytes(byte());
    for (std::uint8_t &b : bytes) {
      b = byte();
    }
    return bytes;
  }

 private:
  const std::uint8_t *data_;
  std::size_t size_;
  std::size_t position_ = 0;
};

// The bytes of a pattern, over and over; zeros for an empty pattern.
class Cycler {
 public:
  // The pattern is held by reference and must outlive the cycler.
  explicit Cycler(const std::vector<std::uint8_t> &pattern) : pattern_(pattern) {}
  std::uint8_t next() {
    if (pattern_.empty()) {
      return 0;
    }
    const std::uint8_t b = pattern_[index_];
    index_ = (index_ + 1) % pattern_.size();
    return b;
  }
  // Continues from wherever the last next() or fill() stopped. sparseArray depends on this when it
  // takes flag bytes and values from the same pattern.
  void fill(void *block, std::size_t bytes) {
    auto *out = static_cast<std::uint8_t *>(block);
    for (std::size_t i = 0; i < bytes; ++i) {
      out[i] = next();
    }
  }

 private:
  const std::vector<std::uint8_t> &pattern_;
  std::size_t index_ = 0;
};

// An empty list gives 1, and a zero entry anywhere gives 0.
std::size_t product(const std::vector<mwSize> &dims) {
  std::size_t n = 1;
  for (mwSize d : dims) {
    n *= d;
  }
  return n;
}

// Reads minEntries to minEntries + 14 dimensions of 0 to 7 each, keeping the product at or below
// cap.
std::vector<mwSize> readShape(Reader &in, std::size_t minEntries, std::size_t cap) {
  const std::size_t count = in.byte() % 15u + minEntries;
  std::vector<mwSize> dims;
  std::size_t elements = 1;
  for (std::size_t i = 0; i < count; ++i) {
    mwSize entry = in.byte() % 8u;
    // An entry that would push the product over cap becomes 1, so the number of dimensions is
    // kept. With a cap of 100, the entries 7, 7, 3 become 7, 7, 1, since 147 is too many. After a
    // zero the product stays 0 and later entries pass as read.
    if (elements * entry > cap) {
      entry = 1;
    }
    elements *= entry;
    dims.push_back(entry);
  }
  return dims;
}

struct Payload {
  std::vector<std::uint8_t> real;
  std::vector<std::uint8_t> imaginary;
};

// The second pattern is consumed only for complex data, so the complex flag decides where the next
// item in the input starts.
Payload readPayload(Reader &in, bool complex) {
  Payload payload;
  payload.real = in.pattern();
  if (complex) {
    payload.imaginary = in.pattern();
  }
  return payload;
}

// Writes raw bytes across both blocks, whatever the element type, so floating-point arrays can
// receive any bit pattern, NaN included. Each block starts its own pattern from the beginning.
void fillBlocks(mxArray *array, const Payload &payload) {
  const std::size_t bytes = mxGetNumberOfElements(array) * mxGetElementSize(array);
  if (bytes == 0) {
    return;
  }
  Cycler(payload.real).fill(mxGetData(array), bytes);
  if (mxIsComplex(array)) {
    Cycler(payload.imaginary).fill(mxGetImagData(array), bytes);
  }
}

mexhost::ArrayPtr numericArray(mxClassID id, const std::vector<mwSize> &dims, bool complex,
                               const Payload &payload) {
  mexhost::ArrayPtr array(
      mxCreateNumericArray(dims.size(), dims.data(), id, complex ? mxCOMPLEX : mxREAL));
  fillBlocks(array.get(), payload);
  return array;
}

// An int8 array [first, shape...]: a storage array when first is 10.
mexhost::ArrayPtr storageArray(Reader &in, mwSize first, bool complex) {
  // The cap applies to the shape before the leading dimension is added, so a storage array can
  // hold up to first times kMaxElements elements.
  std::vector<mwSize> dims = readShape(in, 1, kMaxElements);
  dims.insert(dims.begin(), first);
  const Payload payload = readPayload(in, complex);
  return numericArray(mxINT8_CLASS, dims, complex, payload);
}

// The fields start out unset. The cast is there because the MEX function takes a pointer to
// non-const names.
mexhost::ArrayPtr structWith(mwSize columns, const std::vector<const char *> &names) {
  return mexhost::ArrayPtr(mxCreateStructMatrix(1, columns, static_cast<int>(names.size()),
                                                const_cast<const char **>(names.data())));
}

// release() gives up ownership of the structure, so from here on it belongs to createObject.
mexhost::ArrayPtr objectOf(const char *className, mexhost::ArrayPtr structure) {
  return mexhost::ArrayPtr(mexhost::createObject(className, structure.release()));
}

// mxSetFieldByNumber stores the pointer without copying, so the storage is released into the
// structure, which then owns it.
mexhost::ArrayPtr extendedObject(mexhost::ArrayPtr storage) {
  mexhost::ArrayPtr structure = structWith(1, {kExtended});
  mxSetFieldByNumber(structure.get(), 0, 0, storage.release());
  return objectOf(kExtended, std::move(structure));
}

// Builds a near miss of an extended object, with one departure from the regular form per variant.
// The emptyObject case leaves the switch and is built by the last line.
mexhost::ArrayPtr malformedExtended(Reader &in, Malformed variant, bool complex) {
  switch (variant) {
    case Malformed::fieldUnset:
      return objectOf(kExtended, structWith(1, {kExtended}));
    case Malformed::fieldWrongClass: {
      const mxClassID id = kWrongStorageClasses[in.byte() % std::size(kWrongStorageClasses)];
      std::vector<mwSize> dims = readShape(in, 1, kMaxElements);
      dims.insert(dims.begin(), 10);
      // Character arrays have no imaginary part, so no second pattern is read for them even when
      // the complex flag is set.
      const bool imaginary = complex && id != mxCHAR_CLASS;
      const Payload payload = readPayload(in, imaginary);
      mexhost::ArrayPtr field = id == mxCHAR_CLASS
                                    ? mexhost::ArrayPtr(mxCreateCharArray(dims.size(), dims.data()))
                                    : numericArray(id, dims, imaginary, payload);
      // numericArray fills its own blocks, while a character array comes from mxCreateCharArray
      // and still needs its payload.
      if (id == mxCHAR_CLASS) {
        fillBlocks(field.get(), payload);
      }
      return extendedObject(std::move(field));
    }
    case Malformed::firstDimensionNot10: {
      // Gives 0 to 31 with 10 moved to 11, so the result is never the valid leading dimension.
      mwSize first = in.byte() % 32u;
      if (first == 10) {
        first = 11;
      }
      return extendedObject(storageArray(in, first, complex));
    }
    case Malformed::structNotObject: {
      // The field and storage are well formed, but the array stays a plain struct because it is
      // not passed to objectOf.
      mexhost::ArrayPtr structure = structWith(1, {kExtended});
      mxSetFieldByNumber(structure.get(), 0, 0, storageArray(in, 10, complex).release());
      return structure;
    }
    case Malformed::oneByTwoObject: {
      mexhost::ArrayPtr structure = structWith(2, {kExtended});
      mexhost::ArrayPtr storage = storageArray(in, 10, complex);
      // Each element owns its field, so the second one needs a deep copy. The copy must be made
      // before release(), after which storage.get() is null.
      mxSetFieldByNumber(structure.get(), 1, 0, mxDuplicateArray(storage.get()));
      mxSetFieldByNumber(structure.get(), 0, 0, storage.release());
      return objectOf(kExtended, std::move(structure));
    }
    case Malformed::otherFieldFirst: {
      // The storage sits in field 1, so code that reads field 0 by number finds a double scalar
      // instead.
      mexhost::ArrayPtr structure = structWith(1, {"other", kExtended});
      mxSetFieldByNumber(structure.get(), 0, 0, mxCreateDoubleScalar(1));
      mxSetFieldByNumber(structure.get(), 0, 1, storageArray(in, 10, complex).release());
      return objectOf(kExtended, std::move(structure));
    }
    case Malformed::nestedObject:
      return extendedObject(extendedObject(storageArray(in, 10, complex)));
    case Malformed::emptyObject:
      break;
  }
  // A 1-by-0 object has the right class and field name but no element that could hold a storage
  // array.
  return objectOf(kExtended, structWith(0, {kExtended}));
}

// Walks a dense grid column by column and lets the pattern decide which elements are stored. Only
// the first two dimensions read are used; the others still consume input.
mexhost::ArrayPtr sparseArray(Reader &in, bool complex) {
  const std::vector<mwSize> dims = readShape(in, 2, kMaxElements);
  const Payload payload = readPayload(in, complex);
  const mwSize rows = dims[0];
  const mwSize columns = dims[1];
  // Which elements are stored, and their values, come from the real pattern.
  Cycler real(payload.real);
  Cycler imaginary(payload.imaginary);
  std::vector<mwIndex> rowIndex;
  // Holds the running count of stored elements at each column boundary, as mxGetJc expects:
  // columns + 1 entries, the first 0 and the last the total. In a 2-by-2 array where only row 1 of
  // column 0 is stored, rowIndex is {1} and columnStart is {0, 1, 1}.
  std::vector<mwIndex> columnStart{0};
  std::vector<double> realValues;
  std::vector<double> imaginaryValues;
  for (mwSize column = 0; column < columns; ++column) {
    for (mwSize row = 0; row < rows; ++row) {
      // One byte per element decides by its lowest bit, and a stored element then takes the next
      // eight bytes as its value. An empty pattern yields zeros and stores nothing.
      if ((real.next() & 1u) == 0) {
        continue;
      }
      double value;
      real.fill(&value, sizeof value);
      realValues.push_back(value);
      // This runs for real arrays too, where the empty imaginary pattern gives zeros that are not
      // copied below. The real value was pushed already, so reusing the variable is fine.
      imaginary.fill(&value, sizeof value);
      imaginaryValues.push_back(value);
      rowIndex.push_back(row);
    }
    columnStart.push_back(rowIndex.size());
  }
  const std::size_t stored = rowIndex.size();
  // Room for at least one element is requested even when nothing is stored.
  mexhost::ArrayPtr array(mxCreateSparse(rows, columns, std::max<std::size_t>(stored, 1),
                                         complex ? mxCOMPLEX : mxREAL));
  // The inner loop visits rows in ascending order, so the indices are sorted within each column,
  // as the sparse format requires.
  std::copy(rowIndex.begin(), rowIndex.end(), mxGetIr(array.get()));
  std::copy(columnStart.begin(), columnStart.end(), mxGetJc(array.get()));
  std::copy(realValues.begin(), realValues.end(), mxGetPr(array.get()));
  if (complex) {
    std::copy(imaginaryValues.begin(), imaginaryValues.end(), mxGetPi(array.get()));
  }
  return array;
}

// Reads a kind byte and a flags byte, then whatever that kind needs. The lowest flag bit asks for
// complex data and the other seven form the variant: flags of 7 mean complex with variant 3.
Argument readArgument(Reader &in) {
  Argument arg;
  arg.kind = static_cast<ArgKind>(in.byte() % kKindCount);
  const std::uint8_t flags = in.byte();
  arg.complex = (flags & 1u) != 0;
  arg.variant = flags >> 1;
  const auto kind = static_cast<int>(arg.kind);
  // The numeric kinds index kNumericClasses directly, so they must be the first values of ArgKind,
  // in the order of that table.
  if (kind < static_cast<int>(std::size(kNumericClasses))) {
    const std::vector<mwSize> dims = readShape(in, 2, kMaxElements);
    const Payload payload = readPayload(in, arg.complex);
    arg.array = numericArray(kNumericClasses[kind], dims, arg.complex, payload);
    return arg;
  }
  switch (arg.kind) {
    case ArgKind::logical: {
      const std::vector<mwSize> dims = readShape(in, 2, kMaxElements);
      const Payload payload = readPayload(in, false);
      arg.array.reset(mxCreateLogicalArray(dims.size(), dims.data()));
      // A logical element is a bool: only 0 and 1 are values.
      Cycler bits(payload.real);
      // Values are written one at a time instead of through fillBlocks, which would copy whole
      // pattern bytes into the bools.
      mxLogical *values = mxGetLogicals(arg.array.get());
      for (std::size_t i = 0; i < mxGetNumberOfElements(arg.array.get()); ++i) {
        values[i] = (bits.next() & 1u) != 0;
      }
      break;
    }
    case ArgKind::character: {
      const std::vector<mwSize> dims = readShape(in, 2, kMaxElements);
      const Payload payload = readPayload(in, false);
      arg.array.reset(mxCreateCharArray(dims.size(), dims.data()));
      // fillBlocks multiplies by the element size, so both bytes of each mxChar come from the
      // pattern.
      fillBlocks(arg.array.get(), payload);
      break;
    }
    case ArgKind::cell: {
      const std::vector<mwSize> dims = readShape(in, 2, kMaxContainerElements);
      const Payload payload = readPayload(in, false);
      arg.array.reset(mxCreateCellArray(dims.size(), dims.data()));
      Cycler set(payload.real);
      for (std::size_t i = 0; i < product(dims); ++i) {
        // The lowest bit decides whether a cell is set, so unset cells occur too, and an empty
        // pattern leaves all of them unset. A set cell holds its own index as a double.
        if ((set.next() & 1u) != 0) {
          mxSetCell(arg.array.get(), i, mxCreateDoubleScalar(static_cast<double>(i)));
        }
      }
      break;
    }
    case ArgKind::structure: {
      // A plain struct array whose field looks like an extended object's.
      const std::vector<mwSize> dims = readShape(in, 2, kMaxContainerElements);
      const Payload payload = readPayload(in, arg.complex);
      const char *names[] = {kExtended};
      arg.array.reset(mxCreateStructArray(dims.size(), dims.data(), 1, names));
      Cycler set(payload.real);
      const mwSize storageDims[] = {10, 3, 1};
      for (std::size_t i = 0; i < product(dims); ++i) {
        if ((set.next() & 1u) != 0) {
          mxArray *storage =
              mxCreateNumericArray(3, storageDims, mxINT8_CLASS, arg.complex ? mxCOMPLEX : mxREAL);
          // The pattern restarts for each element, so every storage array set here has the same
          // contents in its own blocks.
          fillBlocks(storage, payload);
          mxSetFieldByNumber(arg.array.get(), i, 0, storage);
        }
      }
      break;
    }
    case ArgKind::functionHandle:
      arg.array.reset(mexhost::createFunctionHandle("sin"));
      break;
    case ArgKind::sparse:
      arg.array = sparseArray(in, arg.complex);
      break;
    case ArgKind::extended:
      arg.array = extendedObject(storageArray(in, 10, arg.complex));
      break;
    case ArgKind::malformedExtended:
      // The reduced variant is written back, so the cast below gets a valid value and describe()
      // prints the variant that was built.
      arg.variant %= kMalformedCount;
      arg.array = malformedExtended(in, static_cast<Malformed>(arg.variant), arg.complex);
      break;
    case ArgKind::otherObject: {
      arg.variant %= kOtherClassCount;
      // The storage is well formed; only the class name differs from that of a regular extended
      // object.
      mexhost::ArrayPtr structure = structWith(1, {kExtended});
      mxSetFieldByNumber(structure.get(), 0, 0, storageArray(in, 10, arg.complex).release());
      arg.array = objectOf(kOtherClassNames[arg.variant], std::move(structure));
      break;
    }
  }
  return arg;
}

// A null block is written as a word, so it can be told apart from a block of zero length. Other
// blocks go in as raw bytes, which makes the comparison exact for NaN and negative zero.
void appendBytes(std::ostringstream &out, const void *block, std::size_t bytes) {
  if (block == nullptr) {
    out << "null";
    return;
  }
  out.write(static_cast<const char *>(block), static_cast<std::streamsize>(bytes));
}

// Writes class, dimensions and contents recursively, with no addresses, so equal text before and
// after a call means the recorded contents are the same. A function handle contributes only its
// class and dimensions.
void snapshotInto(std::ostringstream &out, const mxArray *array) {
  if (array == nullptr) {
    out << "{unset}";
    return;
  }
  out << '{' << mxGetClassName(array) << ':' << mxGetClassID(array) << " dims";
  const mwSize ndim = mxGetNumberOfDimensions(array);
  for (mwSize i = 0; i < ndim; ++i) {
    out << ' ' << mxGetDimensions(array)[i];
  }
  const std::size_t n = mxGetNumberOfElements(array);
  const mxClassID id = mxGetClassID(array);
  if (id == mxCELL_CLASS) {
    for (std::size_t i = 0; i < n; ++i) {
      snapshotInto(out, mxGetCell(array, i));
    }
  } else if (id == mxFUNCTION_CLASS) {
  } else if (mxGetNumberOfFields(array) > 0 || id == mxSTRUCT_CLASS) {
    // Covers objects as well as structs, because the branch is chosen by field count. A struct
    // without fields adds nothing after its dimensions.
    const int fields = mxGetNumberOfFields(array);
    for (int f = 0; f < fields; ++f) {
      out << " field " << mxGetFieldNameByNumber(array, f);
      for (std::size_t i = 0; i < n; ++i) {
        snapshotInto(out, mxGetFieldByNumber(array, i, f));
      }
    }
  } else {
    const std::size_t size = mxGetElementSize(array);
    std::size_t values = n;
    // A sparse array has blocks only for its stored elements, so the number of values comes from
    // the last column start, not from rows times columns. A 3-by-4 array with 2 stored elements
    // has n = 12 but values = 2, and 5 column starts.
    if (mxIsSparse(array)) {
      const std::size_t columns = mxGetN(array);
      values = mxGetJc(array)[columns];
      appendBytes(out, mxGetJc(array), (columns + 1) * sizeof(mwIndex));
      appendBytes(out, mxGetIr(array), values * sizeof(mwIndex));
    }
    out << (mxIsComplex(array) ? " complex " : " real ");
    appendBytes(out, mxGetData(array), values * size);
    if (mxIsComplex(array)) {
      appendBytes(out, mxGetImagData(array), values * size);
    }
  }
  out << '}';
}

// Every data block an input holds, at any depth.
void collectBlocks(const mxArray *array, std::set<const void *> &blocks,
                   std::set<const mxArray *> &arrays) {
  if (array == nullptr) {
    return;
  }
  // The array itself goes in before its contents, so a shared container or an array without data
  // can also be recognised in an output.
  arrays.insert(array);
  const mxClassID id = mxGetClassID(array);
  const std::size_t n = mxGetNumberOfElements(array);
  if (id == mxCELL_CLASS) {
    for (std::size_t i = 0; i < n; ++i) {
      collectBlocks(mxGetCell(array, i), blocks, arrays);
    }
  } else if (mxGetNumberOfFields(array) > 0) {
    for (int f = 0; f < mxGetNumberOfFields(array); ++f) {
      for (std::size_t i = 0; i < n; ++i) {
        collectBlocks(mxGetFieldByNumber(array, i, f), blocks, arrays);
      }
    }
  } else if (id != mxFUNCTION_CLASS && id != mxSTRUCT_CLASS) {
    for (const void *block : {mxGetData(array), mxGetImagData(array)}) {
      // A null entry would match the missing imaginary block of any real output in runAndCheck and
      // raise a false report.
      if (block != nullptr) {
        blocks.insert(block);
      }
    }
  }
}

std::string dimsText(const std::vector<mwSize> &dims) {
  std::ostringstream out;
  out << '[';
  for (std::size_t i = 0; i < dims.size(); ++i) {
    out << (i == 0 ? "" : ", ") << dims[i];
  }
  out << ']';
  return out.str();
}

std::string bannerOf(const PluginInfo &info) {
  return std::string("\n") + info.title + "\n\n\t" + kCreditLine + "\n\n";
}

// XV_MEX_DIR has to be defined as a string by the build. The suffix is that of 64-bit Linux MEX
// files.
std::string pluginPath(const PluginInfo &info) {
  return std::string(XV_MEX_DIR) + "/" + info.name + ".mexa64";
}

// An extended object holding a storage array whose blocks are exactly as large
// as its storage count; empty results are the storage [10, 0, 0].
void checkExtendedResult(const mxArray *output, std::ostringstream &broken) {
  if (!mxIsClass(output, kExtended) || std::strcmp(mxGetClassName(output), kExtended) != 0) {
    broken << "output is of class " << mxGetClassName(output) << ", not extended\n";
    return;
  }
  // With exactly one element confirmed, reading element 0 of field 0 below is within bounds.
  if (mxGetNumberOfElements(output) != 1) {
    broken << "output object has " << mxGetNumberOfElements(output) << " elements\n";
    return;
  }
  const mxArray *storage = mxGetFieldByNumber(output, 0, 0);
  if (storage == nullptr) {
    broken << "output object's field 0 is unset\n";
    return;
  }
  if (mxGetClassID(storage) != mxINT8_CLASS) {
    broken << "output storage is of class " << mxGetClassName(storage) << "\n";
    return;
  }
  const mwSize ndim = mxGetNumberOfDimensions(storage);
  const mwSize *dims = mxGetDimensions(storage);
  // Requires a leading 10 and at least two dimensions; the checks that follow build on the leading
  // 10 and are skipped without it.
  if (ndim < 2 || dims[0] != 10) {
    broken << "output storage's first dimension is " << (ndim > 0 ? dims[0] : 0) << "\n";
    return;
  }
  const std::vector<mwSize> list(dims, dims + ndim);
  const std::size_t count = mxGetNumberOfElements(storage);
  if (product(list) != count) {
    broken << "output storage count " << count << " is not the product of its dimensions\n";
  }
  if (count == 0) {
    // The shape must match exactly: [10, 3, 0] holds no values either, yet it is reported.
    if (list != std::vector<mwSize>{10, 0, 0} || mxIsComplex(storage)) {
      broken << "an output without values is not the real storage [10, 0, 0]\n";
    }
    return;
  }
  const void *real = mxGetData(storage);
  const void *imaginary = mxGetImagData(storage);
  // Storage is int8, one byte per element, so the block size in bytes must equal the element
  // count: 120 for [10, 3, 4]. A block the host gives no size for is reported as 0 bytes.
  const std::optional<std::size_t> realSize = mexhost::blockSize(real);
  if (!realSize || *realSize != count) {
    broken << "output real block holds " << (realSize ? *realSize : 0) << " bytes, count is "
           << count << "\n";
  }
  if (mxIsComplex(storage) != (imaginary != nullptr)) {
    broken << "output complexity disagrees with its imaginary block\n";
  }
  if (imaginary != nullptr) {
    const std::optional<std::size_t> imaginarySize = mexhost::blockSize(imaginary);
    if (!imaginarySize || *imaginarySize != count) {
      broken << "output imaginary block holds " << (imaginarySize ? *imaginarySize : 0)
             << " bytes, count is " << count << "\n";
    }
  }
}

// Sorts a result into the error text, "banner", "values" or "empty". The error is tested first, so
// an output set by a failed call does not affect the kind.
std::string outcomeKind(const mexhost::CallResult &result) {
  if (result.error) {
    return *result.error;
  }
  if (result.output == nullptr) {
    return "banner";
  }
  const mxArray *storage = mxGetFieldByNumber(result.output.get(), 0, 0);
  return storage != nullptr && mxGetNumberOfElements(storage) > 0 ? "values" : "empty";
}

// The model of a call past the frame, written from the rules, not from the
// gateways: what each argument's storage is, then the plug-in's shape cases.
struct Storage {
  // Dimensions in storage form: 10 first, then the axis whose width the rules test, then the
  // trailing dimensions.
  std::vector<mwSize> dims;
  bool complex = false;
  std::size_t count() const { return product(dims); }
};

// Returns the expected error text, or null on success with storage filled in. Only field 0 of
// element 0 is examined, so a 1-by-2 object is judged by its first element, and an object whose
// first field is a double is rejected.
const char *unwrapped(const mxArray *argument, Storage &storage) {
  const mxArray *field = mxGetNumberOfFields(argument) > 0 && mxGetNumberOfElements(argument) > 0
                             ? mxGetFieldByNumber(argument, 0, 0)
                             : nullptr;
  if (field == nullptr || mxGetClassID(field) != mxINT8_CLASS || mxGetDimensions(field)[0] != 10) {
    return kWrongDataType;
  }
  const mwSize *dims = mxGetDimensions(field);
  storage.dims.assign(dims, dims + mxGetNumberOfDimensions(field));
  storage.complex = mxIsComplex(field);
  return nullptr;
}

const char *operandOf(const mxArray *argument, Storage &storage) {
  if (mxIsClass(argument, kExtended)) {
    return unwrapped(argument, storage);
  }
  const mwSize *dims = mxGetDimensions(argument);
  storage.dims.assign(dims, dims + mxGetNumberOfDimensions(argument));
  // A plain array is described as the storage it would widen to: a 3-by-4 double becomes {10, 3,
  // 4}.
  storage.dims.insert(storage.dims.begin(), 10);
  // Emptiness is tested before the class, so an empty cell or logical array is accepted while a
  // non-empty one is a wrong data type.
  if (mxGetNumberOfElements(argument) == 0) {
    return nullptr;
  }
  const mxClassID id = mxGetClassID(argument);
  // The range relies on the order of mxClassID, where int8 to uint32 are adjacent and the 64-bit
  // integers follow. Those two are therefore not widened, and neither are logicals.
  const bool widened = id == mxCHAR_CLASS || id == mxDOUBLE_CLASS || id == mxSINGLE_CLASS ||
                       (id >= mxINT8_CLASS && id <= mxUINT32_CLASS);
  storage.complex = mxIsComplex(argument);
  return widened ? nullptr : kWrongDataType;
}

// The shape rules of a two-operand plug-in, from its family's widths: a second
// operand of vectors or of scalars, a result of vectors or of one value each.
void predictTwoOperand(const families::Family &family, const Call &call, Expectation &expected) {
  Storage a;
  Storage b;
  // Operands are judged in order, so when both are bad the first one's error is expected.
  const char *error = operandOf(call.arguments[0].array.get(), a);
  if (error == nullptr) {
    error = operandOf(call.arguments[1].array.get(), b);
  }
  if (error != nullptr) {
    expected.error = error;
    return;
  }
  expected.dims = {10, 0, 0};
  // An empty operand settles the result before any width is compared, so a mismatched axis is no
  // error in that case.
  if (a.count() == 0 || b.count() == 0) {
    return;
  }
  const bool scaling = family.secondWidth == 1;
  const mwSize secondAxis = family.secondWidth;
  if (a.dims[1] != 3 || b.dims[1] != secondAxis) {
    expected.error = kIncompatibleDimensions;
    return;
  }
  expected.complex = a.complex || b.complex;
  // Counted in values of one vector (or one scalar): 3 per vector of a.
  const std::size_t vectorsA = a.count() / 30;
  // b {10, 3, 4} with a width of 3 gives 120 / 30 = 4 vectors; b {10, 1, 4} with a width of 1
  // gives 40 / 10 = 4 scalars.
  const std::size_t unitsB = b.count() / (10 * family.secondWidth);
  // When scaling, axis 1 is 3 in a and 1 in b, so only the dimensions after it can be compared.
  // Otherwise the full shapes must agree.
  const bool trailingSame =
      scaling ? std::equal(a.dims.begin() + 2, a.dims.end(), b.dims.begin() + 2, b.dims.end())
              : a.dims == b.dims;
  // A single vector or scalar is spread over the other operand, and if both are single, b's shape
  // is used. Otherwise counts and shapes must both match: {10, 3, 2, 3} and {10, 3, 6} hold six
  // vectors each but are incompatible.
  if (vectorsA == 1) {
    expected.dims = b.dims;
  } else if (unitsB == 1) {
    expected.dims = a.dims;
  } else if (vectorsA == unitsB && trailingSame) {
    expected.dims = a.dims;
  } else {
    expected.error = kIncompatibleDimensions;
    return;
  }
  // The chosen shape still carries an operand's width. With a {10, 3}, b {10, 3, 5} and a result
  // width of 1, the result is {10, 1, 5}.
  expected.dims[1] = family.resultWidth;
}

// Calls unwrapped directly instead of operandOf, so a plain numeric array is a wrong data type
// here, though a two-operand plug-in would widen it.
void predictMeasure(const Call &call, Expectation &expected) {
  Storage storage;
  if (const char *error = unwrapped(call.arguments[0].array.get(), storage)) {
    expected.error = error;
    return;
  }
  // The width is tested before emptiness, the reverse of predictTwoOperand: {10, 0, 0} is
  // incompatible, while {10, 3, 0} gives the empty result.
  if (storage.dims[1] != 3) {
    expected.error = kIncompatibleDimensions;
    return;
  }
  expected.dims = {10, 0, 0};
  if (storage.count() > 0) {
    // Axis 1 collapses to one value per vector, so {10, 3, 4} becomes {10, 1, 4}. The complex flag
    // is not set here, even for complex storage.
    expected.dims = storage.dims;
    expected.dims[1] = 1;
  }
}

}  // namespace

std::optional<Call> decodeCall(const std::uint8_t *data, std::size_t size) {
  Reader in(data, size);
  Call call;
  // The plug-in byte is not reduced by a modulus, so a value beyond the table rejects the whole
  // input. Adding an entry to kPlugins makes one more value valid.
  call.plugin = in.byte();
  if (call.plugin >= std::size(kPlugins)) {
    return std::nullopt;
  }
  // The ranges, 0 to 2 outputs and 0 to 3 arguments, go past what the frame accepts, so its errors
  // are exercised as well.
  call.nlhs = in.byte() % 3;
  const int nrhs = in.byte() % 4;
  for (int i = 0; i < nrhs; ++i) {
    call.arguments.push_back(readArgument(in));
  }
  // Zero means no limit, which is also what an exhausted input gives. Other values are squared
  // after subtracting one, so small budgets are finely spaced: 1 gives 0 bytes, 11 gives 100 and
  // 255 gives 64516.
  if (const std::size_t budget = in.byte(); budget > 0) {
    call.memoryBudget = (budget - 1) * (budget - 1);
  }
  return call;
}

// Both vectors follow the order of kPlugins, so the decoded plug-in index is valid for each of
// them.
Plugins::Plugins() : templateBuilt_(std::size(kPlugins), false) {
  for (const PluginInfo &info : kPlugins) {
    loaded_.push_back(mexhost::Plugin::load(pluginPath(info)));
  }
}

// Derives the expectation from the call alone, without running it. Too many outputs takes
// precedence over a wrong argument count, and a call with no arguments and at most one output has
// no frame error but expects the banner.
Expectation expectationOf(const Call &call) {
  const PluginInfo &info = kPlugins[call.plugin];
  const auto nrhs = static_cast<int>(call.arguments.size());
  Expectation expected;
  expected.banner = bannerOf(info);
  expected.frameOnly = call.nlhs > 1 || nrhs != info.operands;
  expected.memoryLimited = call.memoryBudget.has_value();
  if (call.nlhs > 1) {
    expected.frameError = kTooManyOutputs;
  } else if (nrhs != 0 && nrhs != info.operands) {
    expected.frameError = kIncorrectArgumentCount;
  }
  // The argument count equals info.operands from here on, which is what lets the predictors index
  // call.arguments without checking its size.
  if (!expected.frameOnly) {
    expected.predicted = true;
    if (info.operands == 2) {
      predictTwoOperand(families::familyOf(info.name), call, expected);
    } else {
      predictMeasure(call, expected);
    }
  }
  return expected;
}

// Compares in stages and returns early once later stages no longer apply: the frame, stray
// printing, running out of memory, the predicted error, then the output itself.
std::string checkResult(const Expectation &expected, const mexhost::CallResult &result) {
  std::ostringstream broken;
  // An empty string stands for no error, matching the convention of frameError and error in the
  // expectation, so success and failure are compared alike.
  const std::string error = result.error ? *result.error : std::string();
  if (result.error && result.output != nullptr) {
    broken << "the call raised \"" << error << "\" and still set an output\n";
  }
  if (expected.frameOnly) {
    if (error != expected.frameError) {
      broken << "the frame should have "
             << (expected.frameError.empty() ? "printed the banner"
                                             : "raised \"" + expected.frameError + "\"")
             << ", the call " << (result.error ? "raised \"" + error + "\"" : "returned") << "\n";
    }
    // The banner is due only when the frame raises nothing; with a frame error the call must print
    // nothing.
    const std::string printed = expected.frameError.empty() ? expected.banner : "";
    if (result.printed != printed) {
      broken << "printed \"" << result.printed << "\", expected \"" << printed << "\"\n";
    }
    if (!result.error && result.output != nullptr) {
      broken << "the banner call set an output\n";
    }
    return broken.str();
  }
  if (!result.printed.empty()) {
    broken << "a call with arguments printed \"" << result.printed << "\"\n";
  }
  // Under a budget an allocation may fail before or after the shape rules apply, so this error is
  // accepted whatever was predicted. Without a budget it is reported.
  if (error == mexhost::kOutOfMemory) {
    if (!expected.memoryLimited) {
      broken << "ran out of memory without a limit\n";
    }
    return broken.str();
  }
  if (expected.predicted && error != expected.error) {
    broken << (result.error ? "raised \"" + error + "\"" : std::string("returned")) << ", expected "
           << (expected.error.empty() ? std::string("a result") : "\"" + expected.error + "\"")
           << "\n";
  }
  // An error ends the check even if it was the predicted one, since there is no output to inspect.
  // Only the two argument errors are allowed at this point.
  if (result.error) {
    if (error != kIncompatibleDimensions && error != kWrongDataType) {
      broken << "raised \"" << error << "\", which no call past the frame may raise\n";
    }
    return broken.str();
  }
  if (result.output == nullptr) {
    broken << "no error and no output\n";
    return broken.str();
  }
  checkExtendedResult(result.output.get(), broken);
  if (expected.predicted && expected.error.empty()) {
    const mxArray *storage = mxGetFieldByNumber(result.output.get(), 0, 0);
    // checkExtendedResult has already reported an unset field, so here it only has to be skipped.
    if (storage != nullptr) {
      const mwSize *dims = mxGetDimensions(storage);
      const std::vector<mwSize> list(dims, dims + mxGetNumberOfDimensions(storage));
      if (list != expected.dims || mxIsComplex(storage) != expected.complex) {
        broken << "result storage " << dimsText(list) << (mxIsComplex(storage) ? " complex" : "")
               << ", expected " << dimsText(expected.dims) << (expected.complex ? " complex" : "")
               << "\n";
      }
    }
  }
  return broken.str();
}

std::string runAndCheck(Plugins &plugins, const Call &call, Outcome *outcome) {
  std::vector<const mxArray *> inputs;
  std::vector<std::string> before;
  std::set<const void *> inputBlocks;
  std::set<const mxArray *> inputArrays;
  // Everything about the inputs is recorded before the call, because afterwards a change or a
  // shared block could not be told from the original state.
  for (const Argument &arg : call.arguments) {
    inputs.push_back(arg.array.get());
    before.push_back(snapshot(arg.array.get()));
    collectBlocks(arg.array.get(), inputBlocks, inputArrays);
  }

  const mexhost::LiveCounts live = mexhost::liveCounts();
  if (call.memoryBudget) {
    // The limit is on the host's total live bytes, so what the inputs and templates already occupy
    // is added to the budget.
    mexhost::setMemoryLimit(live.bytes + *call.memoryBudget);
  }
  mexhost::CallResult result = plugins.at(call.plugin).call(call.nlhs, inputs);
  // Lifted straight after the call, so the limit does not carry over into the next one.
  mexhost::setMemoryLimit(std::nullopt);
  std::ostringstream broken;
  broken << checkResult(expectationOf(call), result);

  for (std::size_t i = 0; i < inputs.size(); ++i) {
    if (snapshot(inputs[i]) != before[i]) {
      broken << "argument " << i + 1 << " changed\n";
    }
  }
  if (result.output != nullptr && !result.error) {
    const mxArray *storage = mxGetFieldByNumber(result.output.get(), 0, 0);
    // Null is never inserted into inputArrays, so an unset field is not taken for sharing, and the
    // null test guards the two block lookups.
    if (inputArrays.count(storage) != 0 ||
        (storage != nullptr && (inputBlocks.count(mxGetData(storage)) != 0 ||
                                inputBlocks.count(mxGetImagData(storage)) != 0))) {
      broken << "the output shares an input's storage\n";
    }
  }
  // outcomeKind reads the output, so the classification must precede its release below.
  if (outcome != nullptr) {
    outcome->plugin = kPlugins[call.plugin].name;
    outcome->kind = outcomeKind(result);
  }

  // With the output released, the host holds what it held before the call,
  // plus the template a plug-in builds once per load.
  result.output.reset();
  const mexhost::LiveCounts after = mexhost::liveCounts();
  std::size_t templateArrays = 0;
  // Growth by exactly one persistent array is taken for the template, once per plug-in. Any other
  // growth, or a second one, gets no allowance and is reported.
  if (after.persistent == live.persistent + 1 && !plugins.templateBuilt(call.plugin)) {
    plugins.markTemplateBuilt(call.plugin);
    templateArrays = 1;
  }
  // The template counts both as an array and as a persistent array, so both totals may rise by
  // one. The block total gets no such allowance and must return to its earlier value.
  if (after.persistent != live.persistent + templateArrays ||
      after.arrays != live.arrays + templateArrays || after.blocks != live.blocks) {
    broken << "the call left " << after.arrays - live.arrays << " arrays, "
           << after.blocks - live.blocks << " blocks, " << after.persistent - live.persistent
           << " persistent arrays behind\n";
  }
  return broken.str();
}

std::string snapshot(const mxArray *array) {
  std::ostringstream out;
  snapshotInto(out, array);
  return out.str();
}

// Gives a readable line for a call, for example a 3-by-4 complex double as "kind 0 variant 3
// complex double 3x4" if its kind is 0. The real or complex word comes from the decoded flag, not
// from the array.
std::string describe(const Call &call) {
  std::ostringstream out;
  out << kPlugins[call.plugin].name << " with " << call.nlhs << " output(s) (";
  for (std::size_t i = 0; i < call.arguments.size(); ++i) {
    const Argument &arg = call.arguments[i];
    out << (i == 0 ? "" : ", ") << "kind " << static_cast<int>(arg.kind) << " variant "
        << arg.variant << (arg.complex ? " complex " : " real ") << mxGetClassName(arg.array.get());
    for (mwSize d = 0; d < mxGetNumberOfDimensions(arg.array.get()); ++d) {
      out << (d == 0 ? " " : "x") << mxGetDimensions(arg.array.get())[d];
    }
    // Field 0 of element 0 exists only with at least one field and one element, so plain arrays
    // and the 1-by-0 object skip this part.
    const bool holds =
        mxGetNumberOfFields(arg.array.get()) > 0 && mxGetNumberOfElements(arg.array.get()) > 0;
    const mxArray *field = holds ? mxGetFieldByNumber(arg.array.get(), 0, 0) : nullptr;
    if (field != nullptr) {
      out << " holding " << mxGetClassName(field);
      for (mwSize d = 0; d < mxGetNumberOfDimensions(field); ++d) {
        out << (d == 0 ? " " : "x") << mxGetDimensions(field)[d];
      }
    }
  }
  out << ")";
  if (call.memoryBudget) {
    out << " within " << *call.memoryBudget << " bytes of host blocks";
  }
  return out.str();
}

}  // namespace xvfuzz
