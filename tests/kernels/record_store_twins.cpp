// The record store's AVX-512 form against its portable form and against the
// bytes the format defines, on the same lanes, on every target the machine
// runs: a lane group stored to consecutive ten-byte records writes each lane's
// significand and the low 16 bits of its field, and not one byte around them.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "record_store_twins.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include <cstddef>
#include <cstdint>

#include "simd/lane_records-inl.h"

HWY_BEFORE_NAMESPACE();
namespace kerneltest {
namespace HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;

// Lanes from sig and signExp (at least a lane group's values each) stored by the target's
// own store to twin and by the portable one to portable; the lane count.
std::size_t StoreBothWays(const std::uint64_t *sig, const std::uint64_t *signExp,
                          unsigned char *twin, unsigned char *portable) {
  const hn::ScalableTag<std::uint64_t> d;
  const auto s = hn::LoadU(d, sig);
  const auto e = hn::LoadU(d, signExp);
  xvsimd::HWY_NAMESPACE::storeRecords(d, s, e, twin);
  xvsimd::HWY_NAMESPACE::storeConsecutivePortable(d, s, e, portable);
  return hn::Lanes(d);
}

}  // namespace HWY_NAMESPACE
}  // namespace kerneltest
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "extended_value.hpp"
#include "simd/simd_targets.hpp"
#include "simd_target_loop.hpp"

namespace kerneltest {

HWY_EXPORT(StoreBothWays);

namespace {

// More lanes than the widest target's group (HWY_MAX_BYTES here is the last
// target's, not the widest).
constexpr std::size_t kMost = 32;
// Guard bytes on either side of the records.
constexpr std::size_t kGuard = 32;
constexpr unsigned char kUntouched = 0xA5;

struct Lanes {
  std::uint64_t sig[kMost];
  std::uint64_t signExp[kMost];
};

// Edge cases first (all bits clear, all set, fields with the sign and every
// exponent bit, and upper field bits that must not reach the records), then
// random lanes.
std::vector<Lanes> laneSets() {
  std::vector<Lanes> sets;
  const std::uint64_t sigs[] = {0, ~0ULL, 0x8000000000000000ULL, 1, 0x0123456789ABCDEFULL};
  const std::uint64_t fields[] = {
      0, 0xFFFF, 0x8000, 0x7FFF, ~0ULL, 0xFFFFFFFFFFFF0000ULL, 0x123456789ABC3FFFULL};
  for (std::uint64_t s : sigs) {
    for (std::uint64_t f : fields) {
      Lanes l;
      for (std::size_t k = 0; k < kMost; ++k) {
        l.sig[k] = s;
        l.signExp[k] = f;
      }
      sets.push_back(l);
    }
  }
  std::mt19937_64 random(0x5EC0DD);
  for (int i = 0; i < 2000; ++i) {
    Lanes l;
    for (std::size_t k = 0; k < kMost; ++k) {
      l.sig[k] = random();
      l.signExp[k] = random();
    }
    sets.push_back(l);
  }
  return sets;
}

TEST(RecordStoreTwins, BothFormsWriteTheRecordsBytesAndNoOthers) {
  const std::vector<Lanes> sets = laneSets();
  xvtest::forEachSimdTarget([&] {
    std::size_t lanes = 0;
    int wrong = 0;
    for (const Lanes &l : sets) {
      std::vector<unsigned char> twin(2 * kGuard + kMost * kValueBytes, kUntouched);
      std::vector<unsigned char> portable(twin);
      lanes = HWY_DYNAMIC_DISPATCH(StoreBothWays)(l.sig, l.signExp, twin.data() + kGuard,
                                                  portable.data() + kGuard);
      // The format: little-endian significand, then the field's low 16 bits.
      std::vector<unsigned char> expected(twin.size(), kUntouched);
      for (std::size_t k = 0; k < lanes; ++k) {
        unsigned char *at = expected.data() + kGuard + k * kValueBytes;
        for (std::size_t b = 0; b < 8; ++b) at[b] = static_cast<unsigned char>(l.sig[k] >> (8 * b));
        at[8] = static_cast<unsigned char>(l.signExp[k]);
        at[9] = static_cast<unsigned char>(l.signExp[k] >> 8);
      }
      EXPECT_EQ(portable, expected) << "portable store, " << simdTargetName(dispatchedSimdTarget());
      EXPECT_EQ(twin, portable) << simdTargetName(dispatchedSimdTarget());
      wrong += twin != expected;
    }
    std::printf("record store twins on %s (%zu lanes): %zu lane groups, %d wrong\n",
                simdTargetName(dispatchedSimdTarget()), lanes, sets.size(), wrong);
  });
}

}  // namespace
}  // namespace kerneltest
#endif
