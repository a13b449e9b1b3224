#include "block_store.hpp"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <unordered_map>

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
bool releasedDamage = false;

// Never destroyed: plug-ins unloaded during static destruction still release blocks.
std::unordered_map<const void *, BlockRecord> &registry() {
  static auto *blocks = [] {
    auto *map = new std::unordered_map<const void *, BlockRecord>();
    map->reserve(1024);
    return map;
  }();
  return *blocks;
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
// power-of-two size is still aligned to that size.
void *mapGuarded(std::size_t bytes, BlockRecord &record) {
  const std::size_t page = pageSize();
  const std::size_t body = (bytes + kCanaryBytes + page - 1) / page * page;
  const std::size_t total = body + page;
  void *mapping = mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapping == MAP_FAILED) {
    throw std::bad_alloc();
  }
  unsigned char *guard = static_cast<unsigned char *>(mapping) + body;
  if (mprotect(guard, page, PROT_NONE) != 0) {
    munmap(mapping, total);
    throw std::bad_alloc();
  }
  unsigned char *block = guard - bytes;
  std::memcpy(block - kCanaryBytes, kCanary, kCanaryBytes);
  record.mapping = mapping;
  record.mappingBytes = total;
  return block;
}

}  // namespace

void *allocateBlock(std::size_t bytes, bool zeroed, Owner owner, BlockRecord **record) {
  BlockRecord fresh{bytes, nullptr, 0, owner, 0};
  void *block = nullptr;
  if (guardOn) {
    block = mapGuarded(bytes, fresh);
  } else {
    // One byte at least, so that every block has an address of its own.
    const std::size_t size = bytes == 0 ? 1 : bytes;
    block = zeroed ? std::calloc(size, 1) : std::malloc(size);
    if (block == nullptr) {
      throw std::bad_alloc();
    }
  }
  auto inserted = registry().emplace(block, fresh).first;
  if (record != nullptr) {
    *record = &inserted->second;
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
  if (record.mapping != nullptr) {
    if (!canaryIntact(block)) {
      releasedDamage = true;
    }
    munmap(record.mapping, record.mappingBytes);
  } else {
    std::free(block);
  }
}

BlockRecord *findBlock(const void *block) {
  auto found = registry().find(block);
  return found == registry().end() ? nullptr : &found->second;
}

std::size_t liveBlockCount() {
  return registry().size();
}

void setGuardPagesOn(bool on) {
  guardOn = on;
}
bool guardPagesOn() {
  return guardOn;
}

bool canariesIntact() {
  for (const auto &[block, record] : registry()) {
    if (record.mapping != nullptr && !canaryIntact(block)) {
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
