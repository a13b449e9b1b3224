// Data blocks and the index arrays of sparse arrays.
#include "array.hpp"

using mexhost::detail::Array;

// Goes through the block's data pointer, so an array with no data block and a null array need no
// separate treatment by callers.
void *mxGetData(const mxArray *array) {
  return array == nullptr ? nullptr : array->real.data;
}

void *mxGetImagData(const mxArray *array) {
  return array == nullptr ? nullptr : array->imag.data;
}

// The cast does not look at the class, so the caller must already know that the elements are
// doubles.
double *mxGetPr(const mxArray *array) {
  return static_cast<double *>(mxGetData(array));
}

double *mxGetPi(const mxArray *array) {
  return static_cast<double *>(mxGetImagData(array));
}

// mxIsChar answers false for a null array, so the dereference is reached only with a real one.
mxChar *mxGetChars(const mxArray *array) {
  return mxIsChar(array) ? static_cast<mxChar *>(array->real.data) : nullptr;
}

mxLogical *mxGetLogicals(const mxArray *array) {
  return array != nullptr && array->classId == mxLOGICAL_CLASS
             ? static_cast<mxLogical *>(array->real.data)
             : nullptr;
}

// Uses Array::attach rather than setting the pointer alone, because a Block also records its byte
// count and whether the array owns it.
void mxSetData(mxArray *array, void *block) {
  Array::attach(array->real, block);
}

void mxSetImagData(mxArray *array, void *block) {
  Array::attach(array->imag, block);
}

void mxSetPr(mxArray *array, double *block) {
  mxSetData(array, block);
}

void mxSetPi(mxArray *array, double *block) {
  mxSetImagData(array, block);
}

mwIndex *mxGetIr(const mxArray *array) {
  return mxIsSparse(array) ? static_cast<mwIndex *>(array->ir.data) : nullptr;
}

// One entry more than there are columns: the last one closes the last column.
mwIndex *mxGetJc(const mxArray *array) {
  return mxIsSparse(array) ? static_cast<mwIndex *>(array->jc.data) : nullptr;
}

// The room for stored elements, not how many are in use.
mwSize mxGetNzmax(const mxArray *array) {
  return mxIsSparse(array) ? array->nzmax : 0;
}
