#include "large_blocks.hpp"

#include <sys/mman.h>

#include <cstdint>
#include <cstring>

namespace mexhost::detail {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
// What the keep may hold: enough for the blocks of one large call (two complex
// operands widened and a complex result of 10^6 vectors take 180 MB), not so
// much that memory freed by the plug-ins stays away from the rest of the process
// for long.
constexpr std::size_t kKeptBytes = std::size_t{256} << 20;
constexpr std::size_t kKeptBlocks = 8;

struct Kept {
  void *mapping = nullptr;
  std::size_t bytes = 0;
  std::uint64_t age = 0;  // when it was given back; the oldest goes first
};

Kept kept[kKeptBlocks];
std::size_t keptBytes = 0;
std::uint64_t givenBack = 0;

// Offsets in steps of 7 x 64 bytes, modulo 4 KiB: any 64 blocks taken in a row
// all differ modulo 4 KiB, two in a row by 448 bytes. A multiple of 64 keeps
// every block aligned for any element type.
constexpr std::size_t kOffsetStep = 7 * 64;
constexpr std::size_t kPage = 4096;
std::size_t nextOffset = 0;

std::size_t takeOffset() {
  const std::size_t offset = nextOffset;
  nextOffset = (nextOffset + kOffsetStep) % kPage;
  return offset;
}

std::size_t wholeHugePages(std::size_t bytes) {
  return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

// The smallest kept mapping that fits, if it is less than twice the need: a
// much larger one would keep its backed pages out of use for nothing.
Kept *bestFit(std::size_t need) {
  Kept *best = nullptr;
  for (Kept &slot : kept) {
    if (slot.mapping != nullptr && slot.bytes >= need && slot.bytes / 2 < need &&
        (best == nullptr || slot.bytes < best->bytes)) {
      best = &slot;
    }
  }
  return best;
}

void drop(Kept &slot) {
  munmap(slot.mapping, slot.bytes);
  keptBytes -= slot.bytes;
  slot = Kept{};
}

// Fresh pages come zeroed from the kernel. Maps one huge page more than
// needed and trims both ends, so the mapping starts on a boundary.
void *mapAligned(std::size_t need) {
  void *raw =
      mmap(nullptr, need + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) {
    return nullptr;
  }
  const auto start = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
  const std::size_t head = aligned - start;
  if (head != 0) {
    munmap(raw, head);
  }
  if (kHugePage - head != 0) {
    munmap(reinterpret_cast<void *>(aligned + need), kHugePage - head);
  }
  void *mapping = reinterpret_cast<void *>(aligned);
  // Only advice: a kernel without transparent huge pages maps 4 KiB pages.
  madvise(mapping, need, MADV_HUGEPAGE);
  return mapping;
}

}  // namespace

void *takeLargeBlock(std::size_t bytes, bool zeroed, void *&mapping, std::size_t &mappingBytes) {
  // Room for any offset.
  const std::size_t need = wholeHugePages(bytes + kPage);
  if (Kept *slot = bestFit(need)) {
    mapping = slot->mapping;
    mappingBytes = slot->bytes;
    keptBytes -= slot->bytes;
    *slot = Kept{};
  } else {
    mapping = mapAligned(need);
    mappingBytes = need;
    zeroed = false;
    if (mapping == nullptr) {
      return nullptr;
    }
  }
  unsigned char *block = static_cast<unsigned char *>(mapping) + takeOffset();
  if (zeroed) {
    std::memset(block, 0, bytes);
  }
  return block;
}

void giveBackLargeBlock(void *mapping, std::size_t mappingBytes) {
  if (mappingBytes > kKeptBytes) {
    munmap(mapping, mappingBytes);
    return;
  }
  Kept *free = nullptr;
  for (;;) {
    Kept *oldest = nullptr;
    free = nullptr;
    for (Kept &slot : kept) {
      if (slot.mapping == nullptr) {
        free = &slot;
      } else if (oldest == nullptr || slot.age < oldest->age) {
        oldest = &slot;
      }
    }
    if (free != nullptr && keptBytes + mappingBytes <= kKeptBytes) {
      break;
    }
    drop(*oldest);
  }
  *free = Kept{mapping, mappingBytes, ++givenBack};
  keptBytes += mappingBytes;
}

}  // namespace mexhost::detail
