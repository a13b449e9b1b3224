// Consecutive ten-byte records to lanes and back with 16-byte loads and stores
// and interleaves: a record's 16 bytes hold its significand in the low u64 and
// its sign and exponent in the low 16 bits of the high one. Wider vectors are
// made from and split into 128-bit halves. A load reads, and a store writes,
// 6 bytes past the last of its records: callers keep such a record off the
// block's end, and store a record whose next one is still unread by itself.
//
// Included once per target by foreach_target.h; the guard toggles with it.
#if defined(XV_SIMD_LANE_RECORDS_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef XV_SIMD_LANE_RECORDS_INL_H_
#undef XV_SIMD_LANE_RECORDS_INL_H_
#else
#define XV_SIMD_LANE_RECORDS_INL_H_
#endif

#include <hwy/highway.h>

#include <cstdint>
#include <cstring>

HWY_BEFORE_NAMESPACE();
namespace xvsimd {
namespace HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;

template <std::size_t N>
HWY_INLINE void loadRecords(hn::Simd<std::uint64_t, N, 0> d, const unsigned char *at,
                            hn::Vec<decltype(d)> &sig, hn::Vec<decltype(d)> &signExp) {
#if HWY_TARGET == HWY_SCALAR
  static_assert(N == 1, "the scalar target has one lane");
  {
    std::uint64_t s;
    std::uint16_t e;
    std::memcpy(&s, at, 8);
    std::memcpy(&e, at + 8, 2);
    sig = hn::Set(d, s);
    signExp = hn::Set(d, e);
  }
#else
  if constexpr (N == 2) {
    const hn::Repartition<std::uint8_t, decltype(d)> d8;
    const auto r0 = hn::BitCast(d, hn::LoadU(d8, at));
    const auto r1 = hn::BitCast(d, hn::LoadU(d8, at + 10));
    sig = hn::InterleaveLower(d, r0, r1);
    signExp = hn::And(hn::InterleaveUpper(d, r0, r1), hn::Set(d, 0xFFFF));
  } else {
    const hn::Half<decltype(d)> dh;
    hn::Vec<decltype(dh)> sigLo, expLo, sigHi, expHi;
    loadRecords(dh, at, sigLo, expLo);
    loadRecords(dh, at + 10 * (N / 2), sigHi, expHi);
    sig = hn::Combine(d, sigHi, sigLo);
    signExp = hn::Combine(d, expHi, expLo);
  }
#endif
}

template <std::size_t N>
HWY_INLINE void storeRecords(hn::Simd<std::uint64_t, N, 0> d, hn::Vec<decltype(d)> sig,
                             hn::Vec<decltype(d)> signExp, unsigned char *at) {
#if HWY_TARGET == HWY_SCALAR
  static_assert(N == 1, "the scalar target has one lane");
  {
    const std::uint64_t s = hn::GetLane(sig);
    const std::uint16_t e = static_cast<std::uint16_t>(hn::GetLane(signExp));
    std::memcpy(at, &s, 8);
    std::memcpy(at + 8, &e, 2);
  }
#else
  if constexpr (N == 2) {
    const hn::Repartition<std::uint8_t, decltype(d)> d8;
    // In address order, so each record's tail is overwritten by the next.
    hn::StoreU(hn::BitCast(d8, hn::InterleaveLower(d, sig, signExp)), d8, at);
    hn::StoreU(hn::BitCast(d8, hn::InterleaveUpper(d, sig, signExp)), d8, at + 10);
  } else {
    const hn::Half<decltype(d)> dh;
    storeRecords(dh, hn::LowerHalf(dh, sig), hn::LowerHalf(dh, signExp), at);
    storeRecords(dh, hn::UpperHalf(dh, sig), hn::UpperHalf(dh, signExp), at + 10 * (N / 2));
  }
#endif
}

}  // namespace HWY_NAMESPACE
}  // namespace xvsimd
HWY_AFTER_NAMESPACE();

#endif
