#include "operand_intake.hpp"

#include <cstring>

#include "messages.hpp"
#include "storage.hpp"

namespace {

const void *realData(const mxArray *argument, const WideningRow &row) {
  return row.doubleAccessors ? static_cast<const void *>(mxGetPr(argument)) : mxGetData(argument);
}

const void *imaginaryData(const mxArray *argument, const WideningRow &row) {
  return row.doubleAccessors ? static_cast<const void *>(mxGetPi(argument))
                             : mxGetImagData(argument);
}

// A sparse array stores only its nonzero values, so it is widened as its full
// equivalent: +0 (all ten bytes zero) everywhere, then each stored value put
// at its row and column. Nothing beyond the stored data is read.
void widenSparse(unsigned char *destination, const void *stored, const mxArray *argument,
                 Widener widen) {
  const Count rows = static_cast<Count>(mxGetM(argument));
  const Count columns = static_cast<Count>(mxGetN(argument));
  std::memset(destination, 0, static_cast<std::size_t>(rows * columns * kValueBytes));
  const mwIndex *rowIndex = mxGetIr(argument);
  const mwIndex *columnStart = mxGetJc(argument);
  const auto *values = static_cast<const unsigned char *>(stored);
  const std::size_t valueSize = mxGetElementSize(argument);
  for (Count column = 0; column < columns; ++column) {
    const auto first = static_cast<Count>(columnStart[column]);
    const auto last = static_cast<Count>(columnStart[column + 1]);
    for (Count k = first; k < last; ++k) {
      const Count element = column * rows + static_cast<Count>(rowIndex[k]);
      widen(destination + element * kValueBytes, values + static_cast<std::size_t>(k) * valueSize,
            1);
    }
  }
}

void widenBlock(unsigned char *destination, const void *source, const mxArray *argument,
                const WideningRow &row, Count n) {
  if (mxIsSparse(argument)) {
    widenSparse(destination, source, argument, row.widen);
  } else {
    row.widen(destination, source, n);
  }
}

// A new list [10, list...] of k + 1 entries from the host allocator.
mwSize *storageDims(const mwSize *list, mwSize k) {
  auto *dims = static_cast<mwSize *>(mxMalloc(sizeof(mwSize) * static_cast<std::size_t>(k + 1)));
  dims[0] = 10;
  for (mwSize j = k; j >= 1; --j) {
    dims[j] = list[j - 1];
  }
  return dims;
}

// A new storage array holding the argument's elements widened exactly.
// Raises "Wrong data type." for a non-empty array of a class without a row.
mxArray *toExtendedStorage(const mxArray *argument) {
  mxArray *storage = createEmptyStorage();
  const mwSize k = mxGetNumberOfDimensions(argument);
  const mwSize *list = mxGetDimensions(argument);
  mxSetDimensions(storage, storageDims(list, k), k + 1);
  const auto n = static_cast<Count>(mxGetNumberOfElements(argument));
  if (n < 1) {
    return storage;
  }
  const bool complex = mxIsComplex(argument);
  const auto bytes = static_cast<std::size_t>(n * kValueBytes);
  auto *real = static_cast<unsigned char *>(mxMalloc(bytes));
  mxSetData(storage, real);
  const WideningRow *row = wideningRow(mxGetClassID(argument));
  if (row == nullptr) {
    raiseError(kWrongDataType);
  }
  widenBlock(real, realData(argument, *row), argument, *row, n);
  if (complex) {
    auto *imaginary = static_cast<unsigned char *>(mxMalloc(bytes));
    mxSetImagData(storage, imaginary);
    widenBlock(imaginary, imaginaryData(argument, *row), argument, *row, n);
  }
  return storage;
}

}  // namespace

const WideningRow *wideningRow(mxClassID id) {
  for (const WideningRow &row : kWideningTable) {
    if (row.id == id) {
      return &row;
    }
  }
  return nullptr;
}

const mxArray *operandStorage(const mxArray *argument) {
  if (mxIsClass(argument, kExtendedName)) {
    return unwrapStorage(argument);
  }
  return toExtendedStorage(argument);
}
