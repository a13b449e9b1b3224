// The host allocator.
#include "array.hpp"
#include "call_context.hpp"

void *mxMalloc(size_t bytes) {
  return mexhost::detail::allocatePooled(bytes, false);
}

// The product is formed by sizeProduct before allocating; the flag asks for zeroed memory.
void *mxCalloc(size_t count, size_t size) {
  return mexhost::detail::allocatePooled(mexhost::detail::sizeProduct(count, size), true);
}

// Pointers without a block record are ignored. The call context drops its record first, while the
// block still exists.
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
