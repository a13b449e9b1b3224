// The integer-built converters against the x87 load and 80-bit store: every
// single pattern, every 8- and 16-bit value, every double exponent with edge
// significands, and seeded doubles and 32-bit integers.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "comparison.hpp"

namespace widening_test {
namespace {

// Sixteen shards, so CTest can spread the 2^32 patterns over the cores.
constexpr unsigned kSingleShards = 16;
constexpr std::uint64_t kShardPatterns = (std::uint64_t{1} << 32) / kSingleShards;
// The sample elsewhere: 2^20 patterns a shard, spread with an odd stride so
// that every significand bit and every exponent is exercised.
constexpr std::uint64_t kSamplePatterns = std::uint64_t{1} << 20;
constexpr std::uint64_t kSampleStride = 251;
static_assert((kSamplePatterns - 1) * kSampleStride < kShardPatterns,
              "the sample stays in its shard");

class EverySinglePattern : public testing::TestWithParam<unsigned> {};

TEST_P(EverySinglePattern, MatchesTheX87Load) {
  const std::uint64_t first = GetParam() * kShardPatterns;
  const std::uint64_t stride = kFullSweep ? 1 : kSampleStride;
  const std::uint64_t total = kFullSweep ? kShardPatterns : kSamplePatterns;
  Comparison<float> comparison(widenSingle);
  std::vector<std::uint32_t> bits(kChunk);
  std::vector<float> sources(kChunk);
  for (std::uint64_t done = 0; done < total; done += kChunk) {
    for (std::size_t j = 0; j < kChunk; ++j) {
      bits[j] = static_cast<std::uint32_t>(first + (done + j) * stride);
    }
    std::memcpy(sources.data(), bits.data(), kChunk * sizeof(float));
    ASSERT_TRUE(comparison.check(sources.data(), kChunk));
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, EverySinglePattern, testing::Range(0u, kSingleShards));

// Fractions that sit on the edges of each case: zero (zeros, infinities), one
// (smallest denormal, smallest NaN payload), every single bit (the top one is
// the quiet bit), and every run of low ones (all ones among them).
std::vector<std::uint64_t> edgeFractions(unsigned fractionBits) {
  std::vector<std::uint64_t> fractions{0, 3, 0x5555555555555555u, 0xAAAAAAAAAAAAAAAAu};
  for (unsigned k = 0; k < fractionBits; ++k) {
    fractions.push_back(std::uint64_t{1} << k);
    fractions.push_back((std::uint64_t{1} << (k + 1)) - 1);
    fractions.push_back((std::uint64_t{1} << fractionBits) - (std::uint64_t{1} << k));
  }
  const std::uint64_t mask = (std::uint64_t{1} << fractionBits) - 1;
  for (std::uint64_t &fraction : fractions) {
    fraction &= mask;
  }
  return fractions;
}

template <typename Float, typename Bits>
std::vector<Float> everyExponentWithEdgeFractions() {
  constexpr unsigned kFractionBits = std::numeric_limits<Float>::digits - 1;
  constexpr unsigned kExponents = 8 * sizeof(Float) - 1 - kFractionBits;
  std::vector<Float> values;
  for (const std::uint64_t fraction : edgeFractions(kFractionBits)) {
    for (std::uint64_t exponent = 0; exponent < (std::uint64_t{1} << kExponents); ++exponent) {
      for (std::uint64_t sign = 0; sign < 2; ++sign) {
        const auto bits = static_cast<Bits>((sign << (kExponents + kFractionBits)) |
                                            (exponent << kFractionBits) | fraction);
        Float value;
        std::memcpy(&value, &bits, sizeof value);
        values.push_back(value);
      }
    }
  }
  return values;
}

TEST(EveryExponent, DoubleWithEdgeFractionsMatchesTheX87Load) {
  Comparison<double> comparison(widenDouble);
  EXPECT_TRUE(comparison.checkAll(everyExponentWithEdgeFractions<double, std::uint64_t>()));
}

TEST(EveryExponent, SingleWithEdgeFractionsMatchesTheX87Load) {
  Comparison<float> comparison(widenSingle);
  EXPECT_TRUE(comparison.checkAll(everyExponentWithEdgeFractions<float, std::uint32_t>()));
}

// Random 64-bit patterns are almost all normal, so one in four gets the
// exponent of the zeros and denormals or of the infinities and NaNs.
TEST(SeededPatterns, DoubleMatchesTheX87Load) {
  constexpr std::uint64_t kSeed = 0x5eed0d0b1e;
  constexpr std::uint64_t kExponentMask = 0x7FF0000000000000u;
  const std::uint64_t total = kFullSweep ? std::uint64_t{1} << 25 : std::uint64_t{1} << 21;
  std::mt19937_64 random(kSeed);
  Comparison<double> comparison(widenDouble);
  std::vector<double> sources(kChunk);
  for (std::uint64_t done = 0; done < total; done += kChunk) {
    for (std::size_t j = 0; j < kChunk; ++j) {
      std::uint64_t bits = random();
      switch (j % 8) {
        case 0:
          bits &= ~kExponentMask;
          break;
        case 4:
          bits |= kExponentMask;
          break;
        default:
          break;
      }
      std::memcpy(&sources[j], &bits, sizeof bits);
    }
    ASSERT_TRUE(comparison.check(sources.data(), kChunk)) << "seed " << kSeed;
  }
}

template <typename Integer>
testing::AssertionResult everyValueMatches(Widener widen) {
  std::vector<Integer> values;
  for (auto v = static_cast<std::int64_t>(std::numeric_limits<Integer>::min());
       v <= static_cast<std::int64_t>(std::numeric_limits<Integer>::max()); ++v) {
    values.push_back(static_cast<Integer>(v));
  }
  return Comparison<Integer>(widen).checkAll(values);
}

TEST(EveryValue, NarrowIntegersMatchTheX87Load) {
  EXPECT_TRUE(everyValueMatches<std::int16_t>(widenInt16)) << "int16";
  EXPECT_TRUE(everyValueMatches<std::uint16_t>(widenUint16)) << "uint16";
  EXPECT_TRUE(everyValueMatches<std::int8_t>(widenInt8)) << "int8";
  EXPECT_TRUE(everyValueMatches<std::uint8_t>(widenUint8)) << "uint8";
}

// Powers of two and their neighbours on both sides of zero, the extremes, and
// seeded patterns shifted right by a random amount so that every magnitude
// (every count of leading zeros) is common.
std::vector<std::uint32_t> thirtyTwoBitPatterns() {
  std::vector<std::uint32_t> patterns{0, 0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u, 0x80000001u};
  for (unsigned k = 0; k < 32; ++k) {
    for (const std::uint32_t p : {(1u << k) - 1, 1u << k, (1u << k) + 1}) {
      patterns.push_back(p);
      patterns.push_back(0u - p);
    }
  }
  constexpr std::uint64_t kSeed = 0x5eed32;
  const std::size_t total = kFullSweep ? std::size_t{1} << 24 : std::size_t{1} << 20;
  std::mt19937_64 random(kSeed);
  while (patterns.size() < total) {
    const std::uint64_t r = random();
    patterns.push_back(static_cast<std::uint32_t>(r) >> ((r >> 32) % 32));
  }
  return patterns;
}

TEST(SeededPatterns, ThirtyTwoBitIntegersMatchTheX87Load) {
  const std::vector<std::uint32_t> patterns = thirtyTwoBitPatterns();
  std::vector<std::int32_t> signedValues(patterns.size());
  std::memcpy(signedValues.data(), patterns.data(), patterns.size() * sizeof(std::int32_t));
  EXPECT_TRUE(Comparison<std::uint32_t>(widenUint32).checkAll(patterns)) << "uint32";
  EXPECT_TRUE(Comparison<std::int32_t>(widenInt32).checkAll(signedValues)) << "int32";
}

}  // namespace
}  // namespace widening_test
