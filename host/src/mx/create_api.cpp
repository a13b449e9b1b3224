// Creation and destruction of arrays.
#include <cstdint>
#include <cstring>
#include <string>

#include "array.hpp"
#include "call_context.hpp"
#include "class_table.hpp"

using mexhost::detail::Array;
using mexhost::detail::dimensionList;
using mexhost::detail::Kind;

namespace {

// Copies the names, so the caller's strings need not outlive the call. With no fields, fieldnames
// is not read.
std::vector<std::string> fieldList(int nfields, const char **fieldnames) {
  if (nfields < 0) {
    mexhost::detail::raise("mexhost: a struct needs a non-negative number of fields");
  }
  std::vector<std::string> names;
  for (int i = 0; i < nfields; ++i) {
    names.emplace_back(fieldnames[i]);
  }
  return names;
}

Array *makeStruct(std::vector<mwSize> dims, int nfields, const char **fieldnames) {
  std::vector<std::string> names = fieldList(nfields, fieldnames);
  // One child slot per element and field: 2-by-3 with 4 fields gives 24. Computed before dims and
  // names are moved into the array.
  const std::size_t slots =
      mexhost::detail::sizeProduct(mexhost::detail::checkedElementCount(dims), names.size());
  return Array::build(Kind::Struct, mxSTRUCT_CLASS, std::move(dims), [&](Array &array) {
    array.children.assign(slots, nullptr);
    array.fieldNames = std::move(names);
  });
}

}  // namespace

// Numeric classes may be real or complex, logical and char only real. Cells, structs, function
// handles and unknown ids are refused, as they have no data block to size.
mxArray *mxCreateNumericArray(mwSize ndim, const mwSize *dims, mxClassID classid,
                              mxComplexity flag) {
  const bool numeric = mexhost::detail::classTraits(classid).numeric;
  if (!numeric && !(mexhost::detail::hasDataBlock(classid) && flag == mxREAL)) {
    mexhost::detail::raise("mexhost: mxCreateNumericArray cannot make arrays of class " +
                           std::string(mexhost::detail::classTraits(classid).name));
  }
  return Array::makeDense(classid, dimensionList(ndim, dims), flag == mxCOMPLEX);
}

mxArray *mxCreateNumericMatrix(mwSize m, mwSize n, mxClassID classid, mxComplexity flag) {
  const mwSize dims[] = {m, n};
  return mxCreateNumericArray(2, dims, classid, flag);
}

mxArray *mxCreateDoubleMatrix(mwSize m, mwSize n, mxComplexity flag) {
  return mxCreateNumericMatrix(m, n, mxDOUBLE_CLASS, flag);
}

mxArray *mxCreateDoubleScalar(double value) {
  Array *array = Array::makeDense(mxDOUBLE_CLASS, {1, 1}, false);
  // The block is exactly 8 bytes, the element size the class table gives for double.
  std::memcpy(array->real.data, &value, sizeof value);
  return array;
}

mxArray *mxCreateLogicalArray(mwSize ndim, const mwSize *dims) {
  return Array::makeDense(mxLOGICAL_CLASS, dimensionList(ndim, dims), false);
}

mxArray *mxCreateCharArray(mwSize ndim, const mwSize *dims) {
  return Array::makeDense(mxCHAR_CLASS, dimensionList(ndim, dims), false);
}

// Makes a row with one mxChar per byte and no terminator: "abc" becomes 1-by-3. Multi-byte
// characters are not decoded, so each of their bytes becomes an element.
mxArray *mxCreateString(const char *text) {
  const std::size_t length = std::strlen(text);
  // The empty text is a 0-by-0 char array.
  Array *array =
      Array::makeDense(mxCHAR_CLASS, {length == 0 ? mwSize{0} : mwSize{1}, length}, false);
  auto *chars = static_cast<mxChar *>(array->real.data);
  for (std::size_t i = 0; i < length; ++i) {
    // Going through unsigned char keeps bytes above 127 positive: 233 stays 233 where a signed
    // char would be sign-extended.
    chars[i] = static_cast<unsigned char>(text[i]);
  }
  return array;
}

mxArray *mxCreateCellArray(mwSize ndim, const mwSize *dims) {
  std::vector<mwSize> list = dimensionList(ndim, dims);
  // Counted before list is moved into the array. The slots start out null, which means unset
  // cells.
  const std::size_t slots = mexhost::detail::checkedElementCount(list);
  return Array::build(Kind::Cell, mxCELL_CLASS, std::move(list),
                      [&](Array &array) { array.children.assign(slots, nullptr); });
}

mxArray *mxCreateStructArray(mwSize ndim, const mwSize *dims, int nfields,
                             const char **fieldnames) {
  return makeStruct(dimensionList(ndim, dims), nfields, fieldnames);
}

mxArray *mxCreateStructMatrix(mwSize m, mwSize n, int nfields, const char **fieldnames) {
  return makeStruct({m, n}, nfields, fieldnames);
}

// Memory depends on nzmax and n, while m is only recorded as a dimension. With n = 3 and nzmax = 0
// there is room for one value and one row index, plus 4 column starts. The blocks are zeroed, so
// all column starts are 0 and the new matrix holds no values.
mxArray *mxCreateSparse(mwSize m, mwSize n, mwSize nzmax, mxComplexity flag) {
  // As in MATLAB, there is always room for one stored value.
  const mwSize stored = nzmax == 0 ? 1 : nzmax;
  const std::size_t valueBytes = mexhost::detail::sizeProduct(stored, sizeof(double));
  const std::size_t irBytes = mexhost::detail::sizeProduct(stored, sizeof(mwIndex));
  // n + 1 column starts; n * 8 fits, so only the last 8 can wrap.
  const std::size_t columnBytes = mexhost::detail::sizeProduct(n, sizeof(mwIndex));
  // For n = 2^61 - 1 the product is 2^64 - 8, which still fits, but adding 8 would wrap to 0 and
  // give a far too small block.
  if (columnBytes > SIZE_MAX - sizeof(mwIndex)) {
    mexhost::detail::outOfMemory();
  }
  const std::size_t jcBytes = columnBytes + sizeof(mwIndex);
  // If one of the later blocks cannot be had, build destroys the array along with the blocks it
  // already owns.
  return Array::build(Kind::Sparse, mxDOUBLE_CLASS, {m, n}, [&](Array &array) {
    array.nzmax = stored;
    array.real = mexhost::detail::ownedBlock(valueBytes);
    if (flag == mxCOMPLEX) {
      array.imag = mexhost::detail::ownedBlock(valueBytes);
    }
    array.ir = mexhost::detail::ownedBlock(irBytes);
    array.jc = mexhost::detail::ownedBlock(jcBytes);
  });
}

// The copy is deep, nested cells and fields included, and belongs to the running call's pool if
// there is one.
mxArray *mxDuplicateArray(const mxArray *array) {
  return array == nullptr ? nullptr : Array::duplicate(*array);
}

// Null is accepted. During a call a pooled array also leaves the pool, so a plug-in may destroy
// its temporaries early.
void mxDestroyArray(mxArray *array) {
  Array::destroy(array);
}
