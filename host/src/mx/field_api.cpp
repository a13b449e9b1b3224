// Fields of structs and objects, elements of cells.
#include <cstring>
#include <string>

#include "array.hpp"
#include "call_context.hpp"

using mexhost::detail::Kind;

namespace {

// Slot of (index, field) in a struct or object, or -1 when there is none.
std::ptrdiff_t fieldSlot(const mxArray *array, mwIndex index, int field) {
  // The sign of the field is tested before the cast below, which would turn -1 into a huge number.
  if (array == nullptr || !array->hasFields() || field < 0) {
    return -1;
  }
  const std::size_t fields = array->fieldNames.size();
  const auto number = static_cast<std::size_t>(field);
  if (number >= fields || index >= array->elementCount()) {
    return -1;
  }
  // All fields of one element lie side by side: with 3 fields, field 1 of element 2 is slot 7.
  const std::size_t slot = index * fields + number;
  return slot < array->children.size() ? static_cast<std::ptrdiff_t>(slot) : -1;
}

// Checks the children as well as the element count, since the shape can be changed without
// touching the children.
std::ptrdiff_t cellSlot(const mxArray *array, mwIndex index) {
  if (!mxIsCell(array) || index >= array->elementCount() || index >= array->children.size()) {
    return -1;
  }
  return static_cast<std::ptrdiff_t>(index);
}

}  // namespace

// Returning 0 for null and for arrays without fields lets the two lookups below skip their own
// checks.
int mxGetNumberOfFields(const mxArray *array) {
  return array != nullptr && array->hasFields() ? static_cast<int>(array->fieldNames.size()) : 0;
}

// The text belongs to the array's field list, so the caller must not free it or use it after the
// array is gone.
const char *mxGetFieldNameByNumber(const mxArray *array, int field) {
  if (field < 0 || field >= mxGetNumberOfFields(array)) {
    return nullptr;
  }
  return array->fieldNames[static_cast<std::size_t>(field)].c_str();
}

// Compares exactly, case included; the first match wins.
int mxGetFieldNumber(const mxArray *array, const char *name) {
  const int fields = mxGetNumberOfFields(array);
  for (int field = 0; field < fields; ++field) {
    if (array->fieldNames[static_cast<std::size_t>(field)] == name) {
      return field;
    }
  }
  return -1;
}

// The refusal comes before the slot lookup, so a refusing array raises even for a field it does
// not have. Otherwise a missing field and an unset one both give null.
mxArray *mxGetFieldByNumber(const mxArray *array, mwIndex index, int field) {
  if (array != nullptr && !array->fieldReadRefusal.empty()) {
    mexhost::detail::raise(array->fieldReadRefusal);
  }
  const std::ptrdiff_t slot = fieldSlot(array, index, field);
  return slot < 0 ? nullptr : array->children[static_cast<std::size_t>(slot)];
}

// Unlike the getter, which answers null, a bad index or field is raised as an error here.
void mxSetFieldByNumber(mxArray *array, mwIndex index, int field, mxArray *value) {
  const std::ptrdiff_t slot = fieldSlot(array, index, field);
  if (slot < 0) {
    mexhost::detail::raise("mexhost: mxSetFieldByNumber: no field " + std::to_string(field) +
                           " at index " + std::to_string(index));
  }
  array->adoptChild(static_cast<std::size_t>(slot), value);
}

// An unknown name becomes field -1, which fieldSlot rejects, so the result is null unless the
// array refuses reads.
mxArray *mxGetField(const mxArray *array, mwIndex index, const char *name) {
  return mxGetFieldByNumber(array, index, mxGetFieldNumber(array, name));
}

mxArray *mxGetCell(const mxArray *array, mwIndex index) {
  const std::ptrdiff_t slot = cellSlot(array, index);
  return slot < 0 ? nullptr : array->children[static_cast<std::size_t>(slot)];
}

// A missing element is an error here, while mxGetCell answers it with null.
void mxSetCell(mxArray *array, mwIndex index, mxArray *value) {
  const std::ptrdiff_t slot = cellSlot(array, index);
  if (slot < 0) {
    mexhost::detail::raise("mexhost: mxSetCell: no element " + std::to_string(index));
  }
  array->adoptChild(static_cast<std::size_t>(slot), value);
}
