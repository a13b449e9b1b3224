// What tests and the runner get beyond the MEX set: objects, function handles
// and the host's bookkeeping.
#include "array.hpp"
#include "block_store.hpp"
#include "call_context.hpp"
#include "mexhost.hpp"

namespace mexhost {

mxArray *createObject(const char *className, mxArray *structure) {
  if (structure == nullptr || structure->kind != detail::Kind::Struct) {
    detail::raise("mexhost: an object is built on a struct array");
  }
  // The structure becomes the object in place: its fields never move.
  structure->kind = detail::Kind::Object;
  structure->classId = mxUNKNOWN_CLASS;
  structure->name = className;
  return structure;
}

mxArray *createFunctionHandle(const char *name) {
  detail::Array *handle =
      detail::Array::make(detail::Kind::FunctionHandle, mxFUNCTION_CLASS, {1, 1});
  handle->name = name;
  return handle;
}

LiveCounts liveCounts() {
  LiveCounts counts;
  counts.arrays = detail::liveArrayCount();
  counts.blocks = detail::liveBlockCount();
  counts.persistent = detail::persistentArrayCount();
  counts.bytes = detail::liveBlockBytes();
  return counts;
}

std::optional<std::size_t> blockSize(const void *block) {
  const detail::BlockRecord *record = detail::findBlock(block);
  if (record == nullptr) {
    return std::nullopt;
  }
  return record->bytes;
}

void setGuardPages(bool on) {
  detail::setGuardPagesOn(on);
}

bool guardPages() {
  return detail::guardPagesOn();
}

void setMemoryLimit(std::optional<std::size_t> bytes) {
  detail::setBlockLimit(bytes);
}

std::optional<std::size_t> memoryLimit() {
  return detail::blockLimit();
}

}  // namespace mexhost
