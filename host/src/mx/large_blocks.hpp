// Blocks of a few megabytes and more, outside guard-page mode. Each is a
// mapping of its own that starts on a 2 MiB boundary and covers whole 2 MiB
// extents, advised for transparent huge pages, so that a fresh block faults in
// once per 2 MiB instead of once per 4 KiB page. Freed ones are kept a while and
// handed out again, which saves even those faults (and the kernel's zeroing)
// when calls of the same size follow each other.
#pragma once

#include <cstddef>

namespace mexhost::detail {

inline constexpr std::size_t kLargeBlockBytes = std::size_t{4} << 20;

// A block of `bytes` (kLargeBlockBytes or more, at most PTRDIFF_MAX), zeroed
// when asked, inside a mapping whose start and length go to `mapping` and
// `mappingBytes`. Null when refused. Blocks start at a different 64-byte
// multiple past the mapping's start in turn: blocks that agreed modulo 4 KiB
// would make a kernel's loads wait on its stores to another block (4K aliasing).
void *takeLargeBlock(std::size_t bytes, bool zeroed, void *&mapping, std::size_t &mappingBytes);
// Keeps the mapping for a later block, or unmaps it when the keep is full.
void giveBackLargeBlock(void *mapping, std::size_t mappingBytes);

}  // namespace mexhost::detail
