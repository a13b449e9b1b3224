#include "block_store.hpp"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <unordered_map>

#include "large_blocks.hpp"
#include "out_of_memory.hpp"

namespace mexhost::detail {

namespace {

constexpr std::size_t kCanaryBytes = 16;
constexpr unsigned char kCanary[kCanaryBytes] = {0xDE, 0xAD, 0xC0, 0xDE, 0x5A, 0xA5, 0x3C, 0xC3,
                                                 0x0F, 0xF0, 0x96, 0x69, 0xB1, 0x7E, 0x42, 0x24};

bool guardFromEnvironment() {
  const char *value = std::getenv("MEXHOST_GUARD_PAGES");
  return value != nullptr && std::strcmp(value, "1") == 0;
}

bool guardOn = guardFromEnvironment();
bool heapOnly = false;
bool releasedDamage = false;
std::size_t liveBytes = 0;
std::optional<std::size_t> limit;

// Every live host block. Reserved ahead, so that the first calls do not rehash.
struct BlockRegistry {
  BlockRegistry() { blocks.reserve(1024); }
  std::unordered_map<const void *, BlockRecord> blocks;
};
BlockRegistry blockRegistry MEXHOST_LIBRARY_LIFETIME;

std::unordered_map<const void *, BlockRecord> &registry() {
  return blockRegistry.blocks;
}

std::size_t pageSize() {
  static const auto size = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  return size;
}

bool canaryIntact(const void *block) {
  return std::memcmp(static_cast<const unsigned char *>(block) - kCanaryBytes, kCanary,
                     kCanaryBytes) == 0;
}

// The block ends exactly at the guard page, so a block of n elements of a
// power-of-two size is still aligned to that size. Null when the mapping is
// refused or the size cannot be mapped.
void *mapGuarded(std::size_t bytes, BlockRecord &record) {
  const std::size_t page = pageSize();
  if (bytes > SIZE_MAX - kCanaryBytes - 2 * page) {
    return nullptr;
  }
  const std::size_t body = (bytes + kCanaryBytes + page - 1) / page * page;
  const std::size_t total = body + page;
  void *mapping = mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapping == MAP_FAILED) {
    return nullptr;
  }
  unsigned char *guard = static_cast<unsigned char *>(mapping) + body;
  if (mprotect(guard, page, PROT_NONE) != 0) {
    munmap(mapping, total);
    return nullptr;
  }
  unsigned char *block = guard - bytes;
  std::memcpy(block - kCanaryBytes, kCanary, kCanaryBytes);
  record.backing = Backing::Guarded;
  record.mapping = mapping;
  record.mappingBytes = total;
  return block;
}

// One byte at least, so that every block has an address of its own. From
// operator new of exactly its size, so that releaseToCaller can hand it to an
// interpreter whose arrays free their data with operator delete.
void *heapBlock(std::size_t bytes, bool zeroed) {
  const std::size_t size = bytes == 0 ? 1 : bytes;
  void *block = ::operator new(size, std::nothrow);
  if (block != nullptr && zeroed) {
    std::memset(block, 0, size);
  }
  return block;
}

void *largeBlock(std::size_t bytes, bool zeroed, BlockRecord &record) {
  record.backing = Backing::Large;
  return takeLargeBlock(bytes, zeroed, record.mapping, record.mappingBytes);
}

void *newBlock(std::size_t bytes, bool zeroed, BlockRecord &record) {
  if (guardOn) {
    return mapGuarded(bytes, record);
  }
  return bytes >= kLargeBlockBytes && !heapOnly ? largeBlock(bytes, zeroed, record)
                                                : heapBlock(bytes, zeroed);
}

void freeBlock(void *block, const BlockRecord &record) {
  switch (record.backing) {
    case Backing::Heap:
      ::operator delete(block);
      break;
    case Backing::Guarded:
      munmap(record.mapping, record.mappingBytes);
      break;
    case Backing::Large:
      giveBackLargeBlock(record.mapping, record.mappingBytes);
      break;
  }
}

// No object may span more than PTRDIFF_MAX bytes (a difference of two pointers
// into it must fit), so no allocator grants more.
bool withinLimit(std::size_t bytes) {
  if (bytes > static_cast<std::size_t>(PTRDIFF_MAX)) {
    return false;
  }
  return !limit || (bytes <= *limit && liveBytes <= *limit - bytes);
}

}  // namespace

void *allocateBlock(std::size_t bytes, bool zeroed, Owner owner, BlockRecord **record) {
  if (!withinLimit(bytes)) {
    outOfMemory();
  }
  BlockRecord fresh{bytes, Backing::Heap, nullptr, 0, owner, 0};
  void *block = newBlock(bytes, zeroed, fresh);
  if (block == nullptr) {
    outOfMemory();
  }
  BlockRecord *stored = nullptr;
  try {
    stored = &registry().emplace(block, fresh).first->second;
  } catch (const std::bad_alloc &) {
    freeBlock(block, fresh);
    outOfMemory();
  }
  liveBytes += bytes;
  if (record != nullptr) {
    *record = stored;
  }
  return block;
}

void releaseBlock(void *block) {
  auto found = registry().find(block);
  if (found == registry().end()) {
    return;
  }
  const BlockRecord record = found->second;
  registry().erase(found);
  liveBytes -= record.bytes;
  if (record.backing == Backing::Guarded && !canaryIntact(block)) {
    releasedDamage = true;
  }
  freeBlock(block, record);
}

void *releaseToCaller(void *block) {
  auto found = registry().find(block);
  if (found == registry().end() || found->second.backing != Backing::Heap ||
      found->second.bytes == 0) {
    return nullptr;
  }
  liveBytes -= found->second.bytes;
  registry().erase(found);
  return block;
}

BlockRecord *findBlock(const void *block) {
  auto found = registry().find(block);
  return found == registry().end() ? nullptr : &found->second;
}

std::size_t liveBlockCount() {
  return registry().size();
}

std::size_t liveBlockBytes() {
  return liveBytes;
}

void setBlockLimit(std::optional<std::size_t> bytes) {
  limit = bytes;
}

std::optional<std::size_t> blockLimit() {
  return limit;
}

void setHeapOnly(bool on) {
  heapOnly = on;
}

void setGuardPagesOn(bool on) {
  guardOn = on;
}
bool guardPagesOn() {
  return guardOn;
}

bool canariesIntact() {
  for (const auto &[block, record] : registry()) {
    if (record.backing == Backing::Guarded && !canaryIntact(block)) {
      return false;
    }
  }
  return true;
}

bool takeReleasedDamage() {
  const bool damaged = releasedDamage;
  releasedDamage = false;
  return damaged;
}

}  // namespace mexhost::detail
