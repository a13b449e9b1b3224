// Large blocks outside guard-page mode: mappings of their own, 2 MiB aligned
// and advised for transparent huge pages, at staggered offsets, kept for reuse
// within a bound. The kernel's own account of the process's mappings
// (/proc/self/smaps) is the reference.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "mexhost.hpp"
#include "probe.hpp"

namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;

struct Mapping {
  std::uintptr_t start = 0;
  std::uintptr_t end = 0;
  bool hugePagesAdvised = false;  // "hg" among the VmFlags
};

std::vector<Mapping> mappings() {
  std::vector<Mapping> found;
  std::ifstream smaps("/proc/self/smaps");
  for (std::string line; std::getline(smaps, line);) {
    const std::size_t dash = line.find('-');
    const std::size_t space = line.find(' ');
    if (dash != std::string::npos && space != std::string::npos && dash < space &&
        line.find_first_not_of("0123456789abcdef") == dash) {
      Mapping next;
      next.start = std::stoull(line.substr(0, dash), nullptr, 16);
      next.end = std::stoull(line.substr(dash + 1, space - dash - 1), nullptr, 16);
      found.push_back(next);
    } else if (line.rfind("VmFlags:", 0) == 0 && !found.empty()) {
      std::istringstream flags(line.substr(8));
      for (std::string flag; flags >> flag;) {
        found.back().hugePagesAdvised |= flag == "hg";
      }
    }
  }
  return found;
}

// The mapping holding [block, block + bytes), or an empty one.
Mapping mappingOf(const void *block, std::size_t bytes) {
  const auto at = reinterpret_cast<std::uintptr_t>(block);
  for (const Mapping &m : mappings()) {
    if (m.start <= at && at + bytes <= m.end) {
      return m;
    }
  }
  return {};
}

using LargeBlocks = hosttest::GuardPagesSet<false>;

TEST_F(LargeBlocks, FromFourMegabytesTheyGetHugePageAdvisedMappings) {
  struct Case {
    std::size_t bytes;
    bool large;
  };
  const Case cases[] = {
      {4 * kMiB - 1, false}, {4 * kMiB, true}, {4 * kMiB + 1, true}, {30000000, true}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.bytes);
    auto *block = static_cast<unsigned char *>(mxMalloc(c.bytes));
    // Every byte is there to be written.
    block[0] = 1;
    block[c.bytes - 1] = 2;
    EXPECT_EQ(mexhost::blockSize(block), c.bytes);
    const Mapping held = mappingOf(block, c.bytes);
    ASSERT_NE(held.end, 0u);
    EXPECT_EQ(held.hugePagesAdvised, c.large);
    if (c.large) {
      EXPECT_EQ(held.start % (2 * kMiB), 0u);
      EXPECT_EQ(held.end % (2 * kMiB), 0u);
    }
    mxFree(block);
  }
}

TEST_F(LargeBlocks, FreedOnesComeBackAndZeroedWhenAsked) {
  const std::size_t bytes = 8 * kMiB;
  void *first = mxMalloc(bytes);
  std::memset(first, 0xAB, bytes);
  const Mapping held = mappingOf(first, bytes);
  mxFree(first);
  auto *zeroed = static_cast<unsigned char *>(mxCalloc(bytes, 1));
  EXPECT_EQ(mappingOf(zeroed, bytes).start, held.start);
  EXPECT_EQ(std::count(zeroed, zeroed + bytes, 0), static_cast<std::ptrdiff_t>(bytes));
  mxFree(zeroed);
  mexhost::ArrayPtr array(mxCreateDoubleMatrix(1, bytes / sizeof(double), mxREAL));
  const auto *values = static_cast<const unsigned char *>(mxGetData(array.get()));
  EXPECT_EQ(mappingOf(values, bytes).start, held.start);
  EXPECT_EQ(std::count(values, values + bytes, 0), static_cast<std::ptrdiff_t>(bytes));
}

// Blocks that agree modulo 4 KiB slow a kernel's loads behind its stores.
TEST_F(LargeBlocks, BlocksMadeTogetherDifferModuloFourKilobytes) {
  std::vector<void *> blocks;
  for (int i = 0; i < 8; ++i) {
    blocks.push_back(mxMalloc(30000000));
  }
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      const auto a = reinterpret_cast<std::uintptr_t>(blocks[i]) % 4096;
      const auto b = reinterpret_cast<std::uintptr_t>(blocks[j]) % 4096;
      EXPECT_NE(a, b) << "blocks " << j << " and " << i;
      // Aligned for any element type.
      EXPECT_EQ(a % 64, 0u);
    }
  }
  for (void *block : blocks) {
    mxFree(block);
  }
}

TEST_F(LargeBlocks, WhatIsKeptAfterwardsIsBounded) {
  auto advisedBytes = [] {
    std::size_t total = 0;
    for (const Mapping &m : mappings()) {
      total += m.hugePagesAdvised ? m.end - m.start : 0;
    }
    return total;
  };
  std::vector<void *> blocks;
  for (int i = 0; i < 20; ++i) {
    blocks.push_back(mxMalloc(30000000));
  }
  // Only the host advises huge pages in this process: what is advised is the
  // live blocks and the kept ones.
  EXPECT_GE(advisedBytes(), 20 * 30000000u);
  for (void *block : blocks) {
    mxFree(block);
  }
  EXPECT_LE(advisedBytes(), 256 * kMiB);
}

}  // namespace
