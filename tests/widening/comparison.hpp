// Runs a converter and the x87 reference over the same sources and compares
// the two blocks byte for byte, naming the first source that differs.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "widening.hpp"
#include "x87_reference.hpp"

namespace widening_test {

constexpr std::size_t kChunk = std::size_t{1} << 16;

template <typename Source>
std::uint64_t sourceBits(Source value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof value);
  return bits;
}

// Both blocks are reused from chunk to chunk, so a long sweep allocates once.
template <typename Source>
class Comparison {
 public:
  explicit Comparison(Widener widen) : widen_(widen), got_(kBlock), want_(kBlock) {}

  // At most kChunk sources at a time.
  testing::AssertionResult check(const Source *sources, std::size_t count) {
    for (std::size_t j = 0; j < count; ++j) {
      x87Of(want_.data() + j * kValueBytes, sources[j]);
    }
    widen_(got_.data(), sources, static_cast<Count>(count));
    const std::size_t bytes = count * kValueBytes;
    if (std::memcmp(got_.data(), want_.data(), bytes) == 0) {
      return testing::AssertionSuccess();
    }
    std::size_t j = 0;
    while (std::memcmp(got_.data() + j * kValueBytes, want_.data() + j * kValueBytes,
                       kValueBytes) == 0) {
      ++j;
    }
    char bits[32];
    std::snprintf(bits, sizeof bits, "0x%0*llX", static_cast<int>(2 * sizeof(Source)),
                  static_cast<unsigned long long>(sourceBits(sources[j])));
    return testing::AssertionFailure()
           << "source " << bits << " (element " << j << " of " << count << "): converter gives "
           << hexBytes(got_.data() + j * kValueBytes) << ", x87 load gives "
           << hexBytes(want_.data() + j * kValueBytes);
  }

  testing::AssertionResult checkAll(const std::vector<Source> &sources) {
    for (std::size_t start = 0; start < sources.size(); start += kChunk) {
      const std::size_t count = std::min(kChunk, sources.size() - start);
      testing::AssertionResult result = check(sources.data() + start, count);
      if (!result) {
        return result;
      }
    }
    return testing::AssertionSuccess();
  }

 private:
  static constexpr std::size_t kBlock = kChunk * kValueBytes;
  Widener widen_;
  std::vector<unsigned char> got_;
  std::vector<unsigned char> want_;
};

// The long sweeps run in full only in an optimized build without sanitizers;
// elsewhere a spread sample keeps the run short.
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
constexpr bool kFullSweep = true;
#else
constexpr bool kFullSweep = false;
#endif

}  // namespace widening_test
