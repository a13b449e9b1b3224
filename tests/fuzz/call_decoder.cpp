// The decoder: an input's bytes as a call of one plug-in, in the layout
// fuzz_call.hpp gives, and a call's description for reports.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>
#include <sstream>

#include "catalog.hpp"
#include "fuzz_call.hpp"

namespace xvfuzz {
namespace {

// Names a readArgument object can bear around a well-formed storage field, so that the class name
// alone sets it apart. kOtherClassCount must equal the length of this list, as it bounds the
// index.
const char *const kOtherClassNames[] = {"point", "Extended", "extendedArray", "double"};
constexpr int kOtherClassCount = 4;
// Classes a storage field can wrongly hold: every numeric class but int8, and char.
constexpr mxClassID kWrongStorageClasses[] = {
    mxDOUBLE_CLASS, mxSINGLE_CLASS, mxUINT8_CLASS, mxINT16_CLASS,  mxUINT16_CLASS,
    mxINT32_CLASS,  mxUINT32_CLASS, mxINT64_CLASS, mxUINT64_CLASS, mxCHAR_CLASS,
};

// Hands out the input front to back. Past the end it gives zeros instead of failing, so a
// truncated input still decodes. It borrows the data, which must outlive it.
class Reader {
 public:
  Reader(const std::uint8_t *data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t byte() { return position_ < size_ ? data_[position_++] : 0; }
  std::vector<std::uint8_t> pattern() {
    // The first byte is the length, 0 to 255, and that many bytes follow; an input that ends early
    // leaves zeros in the rest.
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
  // Only a reference is kept, so the pattern must outlive the Cycler.
  explicit Cycler(const std::vector<std::uint8_t> &pattern) : pattern_(pattern) {}
  std::uint8_t next() {
    if (pattern_.empty()) {
      return 0;
    }
    const std::uint8_t b = pattern_[index_];
    index_ = (index_ + 1) % pattern_.size();
    return b;
  }
  // Filling goes on where the last read stopped: the pattern 1 2 3 gives 1 2 3 1 2 for five bytes,
  // and the next read gives 3.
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

// Reads minEntries to minEntries + 14 dimensions of 0 to 7 each, with a product of at most `cap`.
std::vector<mwSize> readShape(Reader &in, std::size_t minEntries, std::size_t cap) {
  const std::size_t count = in.byte() % 15u + minEntries;
  std::vector<mwSize> dims;
  std::size_t elements = 1;
  for (std::size_t i = 0; i < count; ++i) {
    mwSize entry = in.byte() % 8u;
    // An entry that would pass the cap becomes 1, which keeps the number of dimensions. With a cap
    // of 64, entries 7, 7, 7 become 7, 7, 1, since 49 * 7 is 343. After a 0 the product stays 0
    // and later entries pass unchanged.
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

// The imaginary pattern is in the input only for a complex value, so the flag also decides where
// the next field starts.
Payload readPayload(Reader &in, bool complex) {
  Payload payload;
  payload.real = in.pattern();
  if (complex) {
    payload.imaginary = in.pattern();
  }
  return payload;
}

void fillBlocks(mxArray *array, const Payload &payload) {
  // The size of one part; real and imaginary parts are separate blocks, each filled from the start
  // of its own pattern.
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
  // The cap holds for the shape without `first`, so a storage array can have up to 10 *
  // kMaxElements bytes per part.
  std::vector<mwSize> dims = readShape(in, 1, kMaxElements);
  dims.insert(dims.begin(), first);
  const Payload payload = readPayload(in, complex);
  return numericArray(mxINT8_CLASS, dims, complex, payload);
}

// Fields start out unset, and columns may be 0 for an empty array. The const_cast only suits the C
// interface's parameter type.
mexhost::ArrayPtr structWith(mwSize columns, const std::vector<const char *> &names) {
  return mexhost::ArrayPtr(mxCreateStructMatrix(1, columns, static_cast<int>(names.size()),
                                                const_cast<const char **>(names.data())));
}

mexhost::ArrayPtr objectOf(const char *className, mexhost::ArrayPtr structure) {
  return mexhost::ArrayPtr(mexhost::createObject(className, structure.release()));
}

// The well-formed object: a 1x1 object of one field. The field takes over the storage array, hence
// the release.
mexhost::ArrayPtr extendedObject(mexhost::ArrayPtr storage) {
  mexhost::ArrayPtr structure = structWith(1, {kExtended});
  mxSetFieldByNumber(structure.get(), 0, 0, storage.release());
  return objectOf(kExtended, std::move(structure));
}

// Each variant departs from the well-formed object in one respect; how many input bytes it reads
// depends on the variant.
mexhost::ArrayPtr malformedExtended(Reader &in, Malformed variant, bool complex) {
  switch (variant) {
    case Malformed::fieldUnset:
      return objectOf(kExtended, structWith(1, {kExtended}));
    case Malformed::fieldWrongClass: {
      const mxClassID id = kWrongStorageClasses[in.byte() % std::size(kWrongStorageClasses)];
      std::vector<mwSize> dims = readShape(in, 1, kMaxElements);
      // The leading 10 is kept, so that only the class of the field is wrong.
      dims.insert(dims.begin(), 10);
      // Char arrays have no imaginary part, so the flag is dropped for them and no imaginary
      // pattern is read.
      const bool imaginary = complex && id != mxCHAR_CLASS;
      const Payload payload = readPayload(in, imaginary);
      mexhost::ArrayPtr field = id == mxCHAR_CLASS
                                    ? mexhost::ArrayPtr(mxCreateCharArray(dims.size(), dims.data()))
                                    : numericArray(id, dims, imaginary, payload);
      // numericArray has already filled the other classes.
      if (id == mxCHAR_CLASS) {
        fillBlocks(field.get(), payload);
      }
      return extendedObject(std::move(field));
    }
    case Malformed::firstDimensionNot10: {
      mwSize first = in.byte() % 32u;
      // 10 would make the storage well formed, so it is moved to 11.
      if (first == 10) {
        first = 11;
      }
      return extendedObject(storageArray(in, first, complex));
    }
    case Malformed::structNotObject: {
      mexhost::ArrayPtr structure = structWith(1, {kExtended});
      mxSetFieldByNumber(structure.get(), 0, 0, storageArray(in, 10, complex).release());
      return structure;
    }
    case Malformed::oneByTwoObject: {
      mexhost::ArrayPtr structure = structWith(2, {kExtended});
      mexhost::ArrayPtr storage = storageArray(in, 10, complex);
      // Two elements cannot own one array, so the second gets a copy, made before the storage is
      // released.
      mxSetFieldByNumber(structure.get(), 1, 0, mxDuplicateArray(storage.get()));
      mxSetFieldByNumber(structure.get(), 0, 0, storage.release());
      return objectOf(kExtended, std::move(structure));
    }
    case Malformed::otherFieldFirst: {
      mexhost::ArrayPtr structure = structWith(1, {"other", kExtended});
      // A double in field 0 pushes the storage to field 1, where a reader of the first field does
      // not find it.
      mxSetFieldByNumber(structure.get(), 0, 0, mxCreateDoubleScalar(1));
      mxSetFieldByNumber(structure.get(), 0, 1, storageArray(in, 10, complex).release());
      return objectOf(kExtended, std::move(structure));
    }
    case Malformed::nestedObject:
      return extendedObject(extendedObject(storageArray(in, 10, complex)));
    case Malformed::emptyObject:
      break;
  }
  // Reached by emptyObject: a 1x0 object, which has the field name but no element.
  return objectOf(kExtended, structWith(0, {kExtended}));
}

mexhost::ArrayPtr sparseArray(Reader &in, bool complex) {
  // At least two dimensions are read, so both indexes below exist; further ones are consumed but
  // unused.
  const std::vector<mwSize> dims = readShape(in, 2, kMaxElements);
  const Payload payload = readPayload(in, complex);
  const mwSize rows = dims[0];
  const mwSize columns = dims[1];
  // Which elements are stored, and their values, come from the real pattern.
  Cycler real(payload.real);
  Cycler imaginary(payload.imaginary);
  std::vector<mwIndex> rowIndex;
  std::vector<mwIndex> columnStart{0};
  std::vector<double> realValues;
  std::vector<double> imaginaryValues;
  for (mwSize column = 0; column < columns; ++column) {
    for (mwSize row = 0; row < rows; ++row) {
      // One pattern byte decides on an element, and a stored one takes the next eight as its
      // double. An empty pattern stores nothing.
      if ((real.next() & 1u) == 0) {
        continue;
      }
      double value;
      real.fill(&value, sizeof value);
      realValues.push_back(value);
      // Drawn for real arrays too, where the empty pattern gives zeros that are not copied.
      imaginary.fill(&value, sizeof value);
      imaginaryValues.push_back(value);
      rowIndex.push_back(row);
    }
    // Entry c + 1 is the number of elements stored up to column c. Rows 0 and 2 in column 0 and
    // row 1 in column 1 give rowIndex 0 2 1 and columnStart 0 2 3.
    columnStart.push_back(rowIndex.size());
  }
  const std::size_t stored = rowIndex.size();
  // Room for one element is requested even when none is stored.
  mexhost::ArrayPtr array(mxCreateSparse(rows, columns, std::max<std::size_t>(stored, 1),
                                         complex ? mxCOMPLEX : mxREAL));
  std::copy(rowIndex.begin(), rowIndex.end(), mxGetIr(array.get()));
  std::copy(columnStart.begin(), columnStart.end(), mxGetJc(array.get()));
  std::copy(realValues.begin(), realValues.end(), mxGetPr(array.get()));
  if (complex) {
    std::copy(imaginaryValues.begin(), imaginaryValues.end(), mxGetPi(array.get()));
  }
  return array;
}

Argument readArgument(Reader &in) {
  Argument arg;
  arg.kind = static_cast<ArgKind>(in.byte() % kKindCount);
  const std::uint8_t flags = in.byte();
  arg.complex = (flags & 1u) != 0;
  // The low bit is the complex flag and the other seven the variant: flags 5 means complex,
  // variant 2.
  arg.variant = flags >> 1;
  const auto kind = static_cast<int>(arg.kind);
  // The numeric kinds come first in ArgKind, so the kind's number indexes kNumericClasses
  // directly.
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
      fillBlocks(arg.array.get(), payload);
      break;
    }
    case ArgKind::cell: {
      const std::vector<mwSize> dims = readShape(in, 2, kMaxContainerElements);
      const Payload payload = readPayload(in, false);
      arg.array.reset(mxCreateCellArray(dims.size(), dims.data()));
      Cycler set(payload.real);
      for (std::size_t i = 0; i < product(dims); ++i) {
        // Cells whose bit is clear stay unset; the others hold their own index as a double.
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
        // The real pattern serves twice: its bits choose the elements that get storage, and its
        // bytes fill that storage.
        if ((set.next() & 1u) != 0) {
          mxArray *storage =
              mxCreateNumericArray(3, storageDims, mxINT8_CLASS, arg.complex ? mxCOMPLEX : mxREAL);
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
      // The reduced variant is stored back, so that describe() reports the one built.
      arg.variant %= kMalformedCount;
      arg.array = malformedExtended(in, static_cast<Malformed>(arg.variant), arg.complex);
      break;
    case ArgKind::otherObject: {
      arg.variant %= kOtherClassCount;
      mexhost::ArrayPtr structure = structWith(1, {kExtended});
      mxSetFieldByNumber(structure.get(), 0, 0, storageArray(in, 10, arg.complex).release());
      arg.array = objectOf(kOtherClassNames[arg.variant], std::move(structure));
      break;
    }
  }
  return arg;
}

}  // namespace

// Reads the plug-in, the output count (0 to 2), the argument count (0 to 3), the arguments and the
// memory budget, in that order. Only a plug-in number beyond the catalog is refused; an empty
// input reads as plug-in 0 without outputs or arguments.
std::optional<Call> decodeCall(const std::uint8_t *data, std::size_t size) {
  Reader in(data, size);
  Call call;
  call.plugin = in.byte();
  if (call.plugin >= std::size(kPlugins)) {
    return std::nullopt;
  }
  call.nlhs = in.byte() % 3;
  const int nrhs = in.byte() % 4;
  for (int i = 0; i < nrhs; ++i) {
    call.arguments.push_back(readArgument(in));
  }
  // 0 means no budget. Otherwise it is a square: 1 gives 0 bytes, 11 gives 100 and 255 gives
  // 64516, so one byte covers small budgets finely and still reaches large ones.
  if (const std::size_t budget = in.byte(); budget > 0) {
    call.memoryBudget = (budget - 1) * (budget - 1);
  }
  return call;
}

// The plug-in number must be within the catalog and every argument must have its array, as in a
// call from decodeCall.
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
    // An array without fields or elements has nothing to look into. Otherwise only field 0 of the
    // first element is described, so the second element of a 1x2 object is not shown.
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
