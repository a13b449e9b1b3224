// Every block the host hands out: where it came from, who owns it, and in
// guard-page mode the inaccessible page after it and the canary before it.
// Outside guard-page mode blocks of a few megabytes and more are large blocks
// (large_blocks.hpp), the rest heap blocks.
#pragma once

#include <cstddef>
#include <optional>

#include "mex_interface.hpp"

namespace mexhost::detail {

enum class Owner : unsigned char {
  Caller,      // made outside any call: whoever made it releases it
  Pool,        // made during the current call and released when it ends
  Persistent,  // taken out of the pool; lives until released by hand
  Parent,      // a block attached to an array, or an array held in a field or cell
};

// Where a block's memory comes from.
enum class Backing : unsigned char {
  Heap,     // ::operator new
  Guarded,  // a mapping of its own that ends in an inaccessible page
  Large,    // a large block's mapping (large_blocks.hpp)
};

struct BlockRecord {
  std::size_t bytes;
  Backing backing;
  void *mapping;             // start of the mapping, null for a heap block
  std::size_t mappingBytes;  // mapping length, a guard page included
  Owner owner;
  std::size_t poolSlot;  // index in the call's pool while owner is Pool
};

// A new block of `bytes` (zero allowed), registered, owned by `owner`; its
// record is stored in `*record` when asked for. A block the machine or the
// memory limit refuses ends the call with "Out of memory." (see outOfMemory).
void *allocateBlock(std::size_t bytes, bool zeroed, Owner owner, BlockRecord **record = nullptr);
// Unregisters and frees a host block; a damaged canary is remembered for the call driver.
void releaseBlock(void *block);
// Outside guard-page mode, every block from operator new, large ones too.
void setHeapOnly(bool on);
// Unregisters a heap block of one byte or more and gives it to the caller, who
// frees it with ::operator delete; null (the block stays) for a guard-page or
// a large block, an empty one or one the host does not know.
void *releaseToCaller(void *block);
MEXHOST_FOR_MEX BlockRecord *findBlock(const void *block);
std::size_t liveBlockCount();
// The sum of the live blocks' sizes.
std::size_t liveBlockBytes();

// No limit when nullopt.
void setBlockLimit(std::optional<std::size_t> bytes);
std::optional<std::size_t> blockLimit();

void setGuardPagesOn(bool on);
MEXHOST_FOR_MEX bool guardPagesOn();
// True when every live guarded block still has its canary intact.
MEXHOST_FOR_MEX bool canariesIntact();
// Whether a block released since the last question had a damaged canary.
MEXHOST_FOR_MEX bool takeReleasedDamage();

}  // namespace mexhost::detail
