// Class, shape and complexity of an array.
#include <cstring>

#include "array.hpp"
#include "class_table.hpp"

using mexhost::detail::Kind;

mxClassID mxGetClassID(const mxArray *array) {
  return array == nullptr ? mxUNKNOWN_CLASS : array->classId;
}

// An object carries mxUNKNOWN_CLASS, so the class table cannot name it; its own name is used
// instead. The text can belong to the array and must not outlive it.
const char *mxGetClassName(const mxArray *array) {
  if (array == nullptr) {
    return "unknown";
  }
  if (array->kind == Kind::Object) {
    return array->name.c_str();
  }
  return mexhost::detail::classTraits(array->classId).name;
}

// Compares names, so it also recognises the classes of objects.
bool mxIsClass(const mxArray *array, const char *name) {
  return array != nullptr && name != nullptr && std::strcmp(mxGetClassName(array), name) == 0;
}

bool mxIsComplex(const mxArray *array) {
  return array != nullptr && array->isComplex();
}

bool mxIsSparse(const mxArray *array) {
  return array != nullptr && array->kind == Kind::Sparse;
}

bool mxIsNumeric(const mxArray *array) {
  return array != nullptr && mexhost::detail::classTraits(array->classId).numeric;
}

// False for an object, though it has fields as a struct does.
bool mxIsStruct(const mxArray *array) {
  return array != nullptr && array->kind == Kind::Struct;
}

bool mxIsCell(const mxArray *array) {
  return array != nullptr && array->kind == Kind::Cell;
}

bool mxIsChar(const mxArray *array) {
  return array != nullptr && array->classId == mxCHAR_CLASS;
}

// A null array counts as empty, and so does one with any zero dimension, such as 0 by 3.
bool mxIsEmpty(const mxArray *array) {
  return array == nullptr || array->elementCount() == 0;
}

size_t mxGetNumberOfElements(const mxArray *array) {
  return array == nullptr ? 0 : array->elementCount();
}

mwSize mxGetNumberOfDimensions(const mxArray *array) {
  return array == nullptr ? 0 : array->dims.size();
}

// Points into the array's own list; mxSetDimensions replaces that list, so fetch the pointer again
// afterwards.
const mwSize *mxGetDimensions(const mxArray *array) {
  return array == nullptr ? nullptr : array->dims.data();
}

size_t mxGetM(const mxArray *array) {
  return array == nullptr ? 0 : array->dims[0];
}

// All dimensions after the first are folded into one: a 2 by 3 by 4 array has 12 columns, so M
// times N is still the element count.
size_t mxGetN(const mxArray *array) {
  if (array == nullptr) {
    return 0;
  }
  std::size_t columns = 1;
  for (std::size_t i = 1; i < array->dims.size(); ++i) {
    columns *= array->dims[i];
  }
  return columns;
}

size_t mxGetElementSize(const mxArray *array) {
  return array == nullptr ? 0 : mexhost::detail::classTraits(array->classId).elementSize;
}

// Changes the shape only: data blocks and children stay as they are, so the caller must keep them
// in step with the new element count.
int mxSetDimensions(mxArray *array, const mwSize *dims, mwSize ndim) {
  // Built apart first: the list given may be the array's own.
  array->dims = mexhost::detail::dimensionList(ndim, dims);
  return 0;
}
