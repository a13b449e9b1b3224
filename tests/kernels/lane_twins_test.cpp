// The steps the AVX-512 instances do with instructions of their own (the
// leading-zero count and the lanes it leaves out, the 128-bit pair shifts),
// each run in that form and in its portable twin on the same edge lanes, on
// every target, and checked against the compiler's 128-bit arithmetic: the
// two must agree with it on every lane the lane arithmetic keeps.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "lane_twins_test.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "simd/lane_arithmetic-inl.h"

#ifndef XV_LANE_TWINS_TEST_VALUES_
#define XV_LANE_TWINS_TEST_VALUES_
namespace lanetwins {

__extension__ typedef unsigned __int128 U128;

// Powers of two and their neighbours, all ones, alternating bits and a few
// drawn ones: the carries and the ends of every shift.
inline std::vector<std::uint64_t> edgeValues() {
  std::vector<std::uint64_t> v = {0, ~0ULL, 0x5555555555555555ULL, 0xAAAAAAAAAAAAAAAAULL};
  for (int k = 0; k < 64; ++k) {
    const std::uint64_t p = 1ULL << k;
    v.insert(v.end(), {p, p - 1, p + 1, ~p});
  }
  std::uint64_t x = 0x9E3779B97F4A7C15ULL;
  for (int k = 0; k < 64; ++k) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    v.push_back(x >> (k % 61));
  }
  return v;
}

// What each check counts, in the order of CountTwinMismatches' counts: for
// each helper, lanes its own form got wrong, then lanes its portable form got
// wrong.
enum Check { kCount, kCountPortable, kLeft, kLeftPortable, kOut, kOutPortable, kOne, kOnePortable };
inline constexpr int kChecks = 8;

}  // namespace lanetwins
#endif

HWY_BEFORE_NAMESPACE();
namespace lanetwins {
namespace HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;
namespace simd = xvsimd::HWY_NAMESPACE;

// wrong[c] for each Check; checked the lanes compared per check; ownForm
// whether this target has a form of its own for any helper.
void CountTwinMismatches(std::uint64_t *wrong, std::uint64_t *checked, bool *ownForm) {
  const hn::ScalableTag<std::uint64_t> d;
  const std::size_t lanes = hn::Lanes(d);
  *ownForm = simd::kFull512<hn::ScalableTag<std::uint64_t>>;
  const std::vector<std::uint64_t> values = edgeValues();
  std::vector<std::uint64_t> hiLanes(lanes), loLanes(lanes), sLanes(lanes);
  std::vector<std::uint64_t> got(lanes);
  *checked = 0;
  const auto tally = [&](int check, hn::Vec<decltype(d)> v, const auto &expected) {
    hn::StoreU(v, d, got.data());
    for (std::size_t l = 0; l < lanes; ++l) {
      if (got[l] != expected(l)) ++wrong[check];
    }
  };
  // Every value as hi against every value as lo, at every count 0 to 63, in
  // groups of `lanes` lo values.
  for (std::uint64_t hi : values) {
    for (std::size_t first = 0; first < values.size(); first += lanes) {
      for (std::size_t l = 0; l < lanes; ++l) {
        hiLanes[l] = hi;
        loLanes[l] = values[(first + l) % values.size()];
      }
      const auto vHi = hn::LoadU(d, hiLanes.data());
      const auto vLo = hn::LoadU(d, loLanes.data());
      for (std::uint64_t s = 0; s < 64; ++s) {
        for (std::size_t l = 0; l < lanes; ++l) sLanes[l] = (s + l) % 64;
        const auto vS = hn::LoadU(d, sLanes.data());
        const auto left = [&](std::size_t l) {
          const U128 pair = (static_cast<U128>(hiLanes[l]) << 64) | loLanes[l];
          return static_cast<std::uint64_t>((pair << sLanes[l]) >> 64);
        };
        tally(kLeft, simd::shiftLeftPair(d, vHi, vLo, vS), left);
        tally(kLeftPortable, simd::shiftLeftPairPortable(d, vHi, vLo, vS), left);
        const auto out = [&](std::size_t l) {
          return static_cast<std::uint64_t>((static_cast<U128>(loLanes[l]) << 64) >> sLanes[l]);
        };
        tally(kOut, simd::shiftedOut(d, vLo, vS), out);
        tally(kOutPortable, simd::shiftedOutPortable(d, vLo, vS), out);
        *checked += lanes;
      }
      const auto one = [&](std::size_t l) {
        return static_cast<std::uint64_t>(((static_cast<U128>(hiLanes[l]) << 64) | loLanes[l]) >>
                                          1);
      };
      tally(kOne, simd::shiftRightPairOne(d, vHi, vLo), one);
      tally(kOnePortable, simd::shiftRightPairOnePortable(d, vHi, vLo), one);
    }
  }
  // The count is exact on every lane `uncounted` does not mark; it marks 0
  // and no lane from 2^12 up. Every value, and each shifted right down to 0.
  std::vector<std::uint64_t> counted;
  for (std::uint64_t x : values) {
    for (; x != 0; x >>= 1) counted.push_back(x);
  }
  counted.push_back(0);
  std::vector<std::uint64_t> flags(lanes);
  const auto countChecks = [&](int check, hn::Vec<decltype(d)> count, hn::Mask<decltype(d)> marks) {
    hn::StoreU(count, d, got.data());
    hn::StoreU(hn::VecFromMask(d, marks), d, flags.data());
    for (std::size_t l = 0; l < lanes; ++l) {
      const std::uint64_t x = loLanes[l];
      const bool marked = flags[l] != 0;
      bool right;
      if (x == 0) {
        right = marked;
      } else if (marked) {
        right = x < (1ULL << 12);
      } else {
        right = got[l] == static_cast<std::uint64_t>(__builtin_clzll(x));
      }
      if (!right) ++wrong[check];
    }
  };
  for (std::size_t first = 0; first < counted.size(); first += lanes) {
    for (std::size_t l = 0; l < lanes; ++l) loLanes[l] = counted[(first + l) % counted.size()];
    const auto x = hn::LoadU(d, loLanes.data());
    countChecks(kCount, simd::leadingZeroCount(d, x), simd::uncounted(d, x));
    countChecks(kCountPortable, simd::leadingZeroCountPortable(d, x),
                simd::uncountedPortable(d, x));
  }
}

}  // namespace HWY_NAMESPACE
}  // namespace lanetwins
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
#include <gtest/gtest.h>

#include <cstdio>

#include "simd/simd_targets.hpp"
#include "simd_target_loop.hpp"

namespace lanetwins {

HWY_EXPORT(CountTwinMismatches);

namespace {

TEST(LaneTwins, EachStepAgreesWithItsPortableTwinAndTheWideArithmetic) {
  const char *names[kChecks] = {"leadingZeroCount and uncounted",
                                "leadingZeroCountPortable and uncountedPortable",
                                "shiftLeftPair",
                                "shiftLeftPairPortable",
                                "shiftedOut",
                                "shiftedOutPortable",
                                "shiftRightPairOne",
                                "shiftRightPairOnePortable"};
  xvtest::forEachSimdTarget([&] {
    std::uint64_t wrong[kChecks] = {};
    std::uint64_t checked = 0;
    bool ownForm = false;
    HWY_DYNAMIC_DISPATCH(CountTwinMismatches)(wrong, &checked, &ownForm);
    EXPECT_GT(checked, 0u);
    std::uint64_t differences = 0;
    for (int c = 0; c < kChecks; ++c) {
      EXPECT_EQ(wrong[c], 0u) << names[c];
      differences += wrong[c];
    }
    std::printf("lane twins on %s (%s), %llu shifted lanes a helper: %llu wrong\n",
                simdTargetName(dispatchedSimdTarget()),
                ownForm ? "AVX-512 forms against portable ones" : "portable forms only",
                static_cast<unsigned long long>(checked),
                static_cast<unsigned long long>(differences));
  });
}

}  // namespace
}  // namespace lanetwins
#endif
