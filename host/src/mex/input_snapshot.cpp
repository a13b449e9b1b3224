/*
 * Flattens an array and its children, depth first, into one byte string that holds a copy of every
 * block, so that two snapshots taken at different times can be compared for equality.
 */
#include "input_snapshot.hpp"

#include "mx/array.hpp"

namespace mexhost::detail {

namespace {

// Copies the object representation, so T must be a plain value without pointers or padding.
template <typename T>
void put(std::string &out, const T &value) {
  out.append(reinterpret_cast<const char *>(&value), sizeof value);
}

void putText(std::string &out, const std::string &text) {
  // Without the length in front, the names "ab", "c" and "a", "bc" would leave the same bytes.
  put(out, text.size());
  out += text;
}

void putBlock(std::string &out, const Block &block) {
  put(out, block.data != nullptr);
  put(out, block.bytes);
  if (block.data != nullptr) {
    out.append(static_cast<const char *>(block.data), block.bytes);
  }
}

void record(std::string &out, const Array *array) {
  put(out, array != nullptr);
  if (array == nullptr) {
    return;
  }
  put(out, array->kind);
  put(out, array->classId);
  putText(out, array->name);
  put(out, array->dims.size());
  for (mwSize extent : array->dims) {
    put(out, extent);
  }
  putBlock(out, array->real);
  putBlock(out, array->imag);
  putBlock(out, array->ir);
  putBlock(out, array->jc);
  put(out, array->nzmax);
  put(out, array->fieldNames.size());
  for (const std::string &field : array->fieldNames) {
    putText(out, field);
  }
  put(out, array->children.size());
  for (const Array *child : array->children) {
    record(out, child);
  }
}

}  // namespace

std::string snapshot(const mxArray *array) {
  std::string out;
  record(out, array);
  return out;
}

}  // namespace mexhost::detail
