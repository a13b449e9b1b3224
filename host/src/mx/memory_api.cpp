// The host allocator.
#include <cstdint>

#include "call_context.hpp"

void *mxMalloc(size_t bytes) {
  return mexhost::detail::allocatePooled(bytes, false);
}

void *mxCalloc(size_t count, size_t size) {
  if (size != 0 && count > SIZE_MAX / size) {
    mexhost::detail::raise("mexhost: mxCalloc: size overflows");
  }
  return mexhost::detail::allocatePooled(count * size, true);
}

void mxFree(void *block) {
  mexhost::detail::BlockRecord *record = mexhost::detail::findBlock(block);
  if (record == nullptr) {
    return;
  }
  if (mexhost::detail::CallContext *context = mexhost::detail::CallContext::current()) {
    context->forget(*record);
  }
  mexhost::detail::releaseBlock(block);
}
