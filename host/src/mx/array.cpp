/*
 * Creates, copies, re-parents and destroys the arrays behind mxArray handles, and counts the live
 * and the persistent ones. New arrays come from make, which enters them in the running call's
 * pool, usually by way of build, which fills them and destroys them if filling throws. An array
 * that becomes persistent, or is stored in a parent, first has its pool slot cleared, so that the
 * end of the call does not destroy it as well.
 */
#include "array.hpp"

#include <cstring>
#include <new>

#include "call_context.hpp"
#include "class_table.hpp"

namespace mexhost::detail {

namespace {

std::size_t liveArrays = 0;
std::size_t persistentArrays = 0;

// A null source stays null, so the copy of a real array does not turn complex. The copy is owned
// even when the source is only borrowed.
Block copyBlock(const Block &source) {
  if (source.data == nullptr) {
    return Block{};
  }
  Block copy{allocateBlock(source.bytes, false, Owner::Parent), source.bytes, true};
  if (source.bytes != 0) {
    std::memcpy(copy.data, source.data, source.bytes);
  }
  return copy;
}

// A borrowed block is forgotten but not freed. Resetting the slot to null keeps a second release
// harmless.
void releaseOwned(Block &block) {
  if (block.owned && block.data != nullptr) {
    releaseBlock(block.data);
  }
  block = Block{};
}

}  // namespace

Block ownedBlock(std::size_t bytes) {
  return Block{allocateBlock(bytes, true, Owner::Parent), bytes, true};
}

std::size_t sizeProduct(std::size_t count, std::size_t size) {
  std::size_t product = 0;
  if (__builtin_mul_overflow(count, size, &product)) {
    outOfMemory();
  }
  return product;
}

std::size_t checkedElementCount(const std::vector<mwSize> &dims) {
  std::size_t count = 1;
  for (mwSize extent : dims) {
    count = sizeProduct(count, extent);
  }
  return count;
}

// Pads with ones: a single extent of 5 becomes 5-by-1, and ndim 0 gives 1-by-1.
std::vector<mwSize> dimensionList(mwSize ndim, const mwSize *dims) {
  std::vector<mwSize> list(dims, dims + ndim);
  while (list.size() < 2) {
    list.push_back(1);
  }
  return list;
}

std::size_t liveArrayCount() {
  return liveArrays;
}
std::size_t persistentArrayCount() {
  return persistentArrays;
}

// An array held by a parent stays as it is, since the parent destroys it; a persistent one must
// not be counted twice.
void makePersistent(Array &array) {
  if (array.owner == Owner::Persistent || array.owner == Owner::Parent) {
    return;
  }
  if (array.owner == Owner::Pool && CallContext::current() != nullptr) {
    // Has to come before the owner changes, because forget ignores arrays whose owner is not Pool.
    CallContext::current()->forget(array);
  }
  array.owner = Owner::Persistent;
  ++persistentArrays;
}

}  // namespace mexhost::detail

using mexhost::detail::CallContext;

std::size_t mxArray_tag::elementCount() const {
  std::size_t count = 1;
  for (mwSize extent : dims) {
    count *= extent;
  }
  return count;
}

mxArray_tag *mxArray_tag::make(Kind kind, mxClassID classId, std::vector<mwSize> dims) {
  auto *array = new (std::nothrow) mxArray_tag();
  if (array == nullptr) {
    mexhost::detail::outOfMemory();
  }
  array->kind = kind;
  array->classId = classId;
  array->dims = std::move(dims);
  // Counted before adoption, because destroy lowers the count again if adoption fails.
  ++mexhost::detail::liveArrays;
  if (CallContext *context = CallContext::current()) {
    try {
      context->adopt(*array);
    } catch (const std::bad_alloc &) {
      // The failed adopt has already set the owner to Pool and the slot to one past the list's
      // end; forget's bounds check makes that harmless here.
      destroy(array);
      mexhost::detail::outOfMemory();
    }
  }
  return array;
}

mxArray_tag *mxArray_tag::makeDense(mxClassID classId, std::vector<mwSize> dims, bool complex) {
  // Worked out before dims is moved away: 3-by-4 doubles need 12 * 8 = 96 bytes.
  const std::size_t bytes =
      mexhost::detail::sizeProduct(mexhost::detail::checkedElementCount(dims),
                                   mexhost::detail::classTraits(classId).elementSize);
  return build(Kind::Dense, classId, std::move(dims), [&](mxArray_tag &array) {
    array.real = mexhost::detail::ownedBlock(bytes);
    if (complex) {
      // A non-null imaginary block is what marks an array complex. That holds for empty arrays
      // too, since a block of zero bytes still has an address.
      array.imag = mexhost::detail::ownedBlock(bytes);
    }
  });
}

// Copies the whole tree. During a call each nested copy starts in the pool, and adoptChild takes
// it out again as it is stored.
mxArray_tag *mxArray_tag::duplicate(const mxArray_tag &source) {
  return build(source.kind, source.classId, source.dims, [&](mxArray_tag &copy) {
    copy.real = mexhost::detail::copyBlock(source.real);
    copy.imag = mexhost::detail::copyBlock(source.imag);
    copy.ir = mexhost::detail::copyBlock(source.ir);
    copy.jc = mexhost::detail::copyBlock(source.jc);
    copy.nzmax = source.nzmax;
    copy.fieldNames = source.fieldNames;
    copy.name = source.name;
    copy.fieldReadRefusal = source.fieldReadRefusal;
    // All slots are null before the first child is copied, so a copy that fails halfway can be
    // destroyed.
    copy.children.assign(source.children.size(), nullptr);
    for (std::size_t i = 0; i < source.children.size(); ++i) {
      if (source.children[i] != nullptr) {
        copy.adoptChild(i, duplicate(*source.children[i]));
      }
    }
  });
}

// Clears the pool slot first, or the end of the call would destroy the array again. Children carry
// the owner Parent, so the recursion skips the pool and the persistent count for them.
void mxArray_tag::destroy(mxArray_tag *array) {
  if (array == nullptr) {
    return;
  }
  if (array->owner == Owner::Pool && CallContext::current() != nullptr) {
    CallContext::current()->forget(*array);
  }
  if (array->owner == Owner::Persistent) {
    --mexhost::detail::persistentArrays;
  }
  for (mxArray_tag *child : array->children) {
    destroy(child);
  }
  mexhost::detail::releaseOwned(array->real);
  mexhost::detail::releaseOwned(array->imag);
  mexhost::detail::releaseOwned(array->ir);
  mexhost::detail::releaseOwned(array->jc);
  --mexhost::detail::liveArrays;
  delete array;
}

void mxArray_tag::attach(Block &slot, void *data) {
  // Attaching the block already held must stop here, or the release below would free the data
  // being kept.
  if (slot.data == data) {
    return;
  }
  mexhost::detail::releaseOwned(slot);
  if (data == nullptr) {
    return;
  }
  if (mexhost::detail::BlockRecord *record = mexhost::detail::findBlock(data)) {
    mexhost::detail::claimBlock(*record);
    slot = Block{data, record->bytes, true};
  } else {
    // An address the registry does not know is borrowed, with its size recorded as 0.
    slot = Block{data, 0, false};
  }
}

void mxArray_tag::adoptChild(std::size_t index, mxArray_tag *child) {
  mxArray_tag *&held = children[index];
  if (held == child) {
    return;
  }
  destroy(held);
  held = child;
  if (child == nullptr) {
    return;
  }
  if (child->owner == Owner::Pool && CallContext::current() != nullptr) {
    CallContext::current()->forget(*child);
  } else if (child->owner == Owner::Persistent) {
    // The child now lives and dies with its parent, and destroy lowers this count only for arrays
    // still marked Persistent.
    --mexhost::detail::persistentArrays;
  }
  child->owner = Owner::Parent;
}
