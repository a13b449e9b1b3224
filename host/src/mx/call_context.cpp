/*
 * Keeps the pool of arrays and blocks made during a call, and picks the exception that reports an
 * error inside or outside one. Between begin and end, adopt records each new item's slot index in
 * the item itself, so forget can clear that slot without a search. What is left in the pool at end
 * is released.
 */
#include "call_context.hpp"

#include <new>
#include <stdexcept>

#include "mexhost.hpp"

namespace mexhost::detail {

CallContext *CallContext::active_ = nullptr;

void raise(const std::string &message) {
  if (CallContext::current() != nullptr) {
    throw CallError(message);
  }
  throw std::runtime_error(message);
}

void outOfMemory() {
  if (CallContext::current() != nullptr) {
    throw CallError(kOutOfMemory);
  }
  throw std::bad_alloc();
}

namespace {

CallContext callContext MEXHOST_LIBRARY_LIFETIME;

}  // namespace

CallContext &CallContext::instance() {
  return callContext;
}

void CallContext::begin(ExitHook *exitHook) {
  arrays_.clear();
  blocks_.clear();
  printed_.clear();
  exitHook_ = exitHook;
  active_ = this;
}

// The context stays active until both walks are done, because destroy reaches the pool through
// current().
void CallContext::end() {
  // Destroying an array only clears its own slot, so the walk stays valid.
  for (Array *array : arrays_) {
    if (array != nullptr) {
      Array::destroy(array);
    }
  }
  for (void *block : blocks_) {
    if (block != nullptr) {
      releaseBlock(block);
    }
  }
  arrays_.clear();
  blocks_.clear();
  exitHook_ = nullptr;
  active_ = nullptr;
}

void CallContext::adopt(Array &array) {
  array.owner = Owner::Pool;
  array.poolSlot = arrays_.size();
  arrays_.push_back(&array);
}

void CallContext::forget(Array &array) {
  if (array.owner == Owner::Pool && array.poolSlot < arrays_.size() &&
      arrays_[array.poolSlot] == &array) {
    // Cleared rather than erased, so that the slot indices stored in other arrays stay right.
    arrays_[array.poolSlot] = nullptr;
  }
}

void CallContext::adopt(void *block, BlockRecord &record) {
  record.owner = Owner::Pool;
  record.poolSlot = blocks_.size();
  blocks_.push_back(block);
}

void CallContext::forget(BlockRecord &record) {
  if (record.owner == Owner::Pool && record.poolSlot < blocks_.size()) {
    blocks_[record.poolSlot] = nullptr;
  }
}

void *allocatePooled(std::size_t bytes, bool zeroed) {
  CallContext *context = CallContext::current();
  BlockRecord *record = nullptr;
  void *block = allocateBlock(bytes, zeroed, Owner::Caller, &record);
  if (context != nullptr) {
    try {
      context->adopt(block, *record);
    } catch (const std::bad_alloc &) {
      // The pool did not take the block, so nothing else would release it.
      releaseBlock(block);
      outOfMemory();
    }
  }
  return block;
}

// The slot is cleared while the owner still says Pool; afterwards end no longer frees the block,
// and the array does.
void claimBlock(BlockRecord &record) {
  if (record.owner == Owner::Pool && CallContext::current() != nullptr) {
    CallContext::current()->forget(record);
  }
  record.owner = Owner::Parent;
}

}  // namespace mexhost::detail
