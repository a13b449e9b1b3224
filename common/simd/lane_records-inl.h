// Ten-byte records to lanes and back with 16-byte loads and stores and one
// interleave within 128-bit blocks: record k's 16 bytes hold its significand
// in the low u64 and its sign and exponent in the low 16 bits of the high one.
// The even records fill the blocks of one vector and the odd ones those of
// another, so the lower halves of the blocks interleaved are the significands
// and the upper halves the fields. A load reads 6 bytes past the last of its
// records: callers keep such a record off the block's end. A store at a
// ten-byte stride writes its records' bytes and no others (the last one by an
// 8- and a 2-byte store), so the records after them, which a call in place has
// not read yet, stay; at a wider stride it also writes the 6 bytes after each
// record but the last.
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

#include "extended_value.hpp"

HWY_BEFORE_NAMESPACE();
namespace xvsimd {
namespace HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;

#if HWY_TARGET != HWY_SCALAR
// Block k of the vector: the 16 bytes at at + 2 k stride.
template <std::size_t N>
HWY_INLINE hn::Vec<hn::Simd<std::uint64_t, N, 0>> loadEveryOther(hn::Simd<std::uint64_t, N, 0> d,
                                                                 const unsigned char *at,
                                                                 Count stride) {
  if constexpr (N == 2) {
    const hn::Repartition<std::uint8_t, decltype(d)> d8;
    return hn::BitCast(d, hn::LoadU(d8, at));
  } else {
    const hn::Half<decltype(d)> dh;
    return hn::Combine(d, loadEveryOther(dh, at + static_cast<Count>(N / 2) * stride, stride),
                       loadEveryOther(dh, at, stride));
  }
}

// Blocks of `even` to records 0, 2, 4, ... and of `odd` to 1, 3, 5, ... at
// `stride` (10 or more) bytes, in address order, 16 bytes a record; the last
// record of the last pair by itself when `last`.
template <std::size_t N>
HWY_INLINE void storePairs(hn::Simd<std::uint64_t, N, 0> d, hn::Vec<decltype(d)> even,
                           hn::Vec<decltype(d)> odd, unsigned char *at, Count stride, bool last) {
  if constexpr (N == 2) {
    const hn::Repartition<std::uint8_t, decltype(d)> d8;
    hn::StoreU(hn::BitCast(d8, even), d8, at);
    if (last) {
      const std::uint64_t sig = hn::GetLane(odd);
      const std::uint16_t signExp = static_cast<std::uint16_t>(hn::ExtractLane(odd, 1));
      std::memcpy(at + stride, &sig, 8);
      std::memcpy(at + stride + 8, &signExp, 2);
    } else {
      hn::StoreU(hn::BitCast(d8, odd), d8, at + stride);
    }
  } else {
    const hn::Half<decltype(d)> dh;
    storePairs(dh, hn::LowerHalf(dh, even), hn::LowerHalf(dh, odd), at, stride, false);
    storePairs(dh, hn::UpperHalf(dh, even), hn::UpperHalf(dh, odd),
               at + static_cast<Count>(N / 2) * stride, stride, last);
  }
}
#endif

// Lane k from the record at at + k stride.
template <std::size_t N>
HWY_INLINE void loadRecords(hn::Simd<std::uint64_t, N, 0> d, const unsigned char *at, Count stride,
                            hn::Vec<decltype(d)> &sig, hn::Vec<decltype(d)> &signExp) {
#if HWY_TARGET == HWY_SCALAR
  static_assert(N == 1, "the scalar target has one lane");
  (void)stride;
  std::uint64_t s;
  std::uint16_t e;
  std::memcpy(&s, at, 8);
  std::memcpy(&e, at + 8, 2);
  sig = hn::Set(d, s);
  signExp = hn::Set(d, e);
#else
  const auto even = loadEveryOther(d, at, stride);
  const auto odd = loadEveryOther(d, at + stride, stride);
  sig = hn::InterleaveLower(d, even, odd);
  signExp = hn::And(hn::InterleaveUpper(d, even, odd), hn::Set(d, 0xFFFF));
#endif
}

// Lane k to the record at at + k stride, 16 bytes a record but the last,
// which is written by itself (10 bytes) when `last`: with a stride of 10 each
// record's tail is overwritten by the next, so only the records' own bytes
// are left; with a wider one the 6 bytes after each record but the last are
// the next 16-byte field's high word (bits 16 and up of `signExp`) and the
// caller writes what belongs there after this.
template <std::size_t N>
HWY_INLINE void storeRecords(hn::Simd<std::uint64_t, N, 0> d, hn::Vec<decltype(d)> sig,
                             hn::Vec<decltype(d)> signExp, unsigned char *at, Count stride,
                             bool last) {
#if HWY_TARGET == HWY_SCALAR
  static_assert(N == 1, "the scalar target has one lane");
  (void)stride;
  const std::uint64_t s = hn::GetLane(sig);
  const std::uint64_t e = hn::GetLane(signExp);
  std::memcpy(at, &s, 8);
  if (last) {
    const std::uint16_t field = static_cast<std::uint16_t>(e);
    std::memcpy(at + 8, &field, 2);
  } else {
    std::memcpy(at + 8, &e, 8);
  }
#else
  storePairs(d, hn::InterleaveLower(d, sig, signExp), hn::InterleaveUpper(d, sig, signExp), at,
             stride, last);
#endif
}

template <std::size_t N>
HWY_INLINE void storeConsecutivePortable(hn::Simd<std::uint64_t, N, 0> d, hn::Vec<decltype(d)> sig,
                                         hn::Vec<decltype(d)> signExp, unsigned char *at) {
  storeRecords(d, sig, signExp, at, kValueBytes, true);
}

// Lane k to the record at at + 10 k. The records of a full AVX-512 lane group
// are 80 bytes, words 5 k to 5 k + 3 lane k's significand and word 5 k + 4
// its field: two word permutations of the pair (AVX-512 BW) give them, stored
// as 64 and 16 bytes.
template <std::size_t N>
HWY_INLINE void storeRecords(hn::Simd<std::uint64_t, N, 0> d, hn::Vec<decltype(d)> sig,
                             hn::Vec<decltype(d)> signExp, unsigned char *at) {
#if HWY_TARGET == HWY_AVX3 || HWY_TARGET == HWY_AVX3_DL
  if constexpr (N == 8) {
    // Word w of the records: record w / 5, its word w % 5; from sig's words
    // 0 to 31 or signExp's (32 and up).
    alignas(64) static constexpr std::uint16_t kWords[64] = {
        0,  1,  2,  3,  32, 4,  5,  6,  7,  36, 8,  9,  10, 11, 40, 12, 13, 14, 15, 44, 16, 17,
        18, 19, 48, 20, 21, 22, 23, 52, 24, 25, 26, 27, 56, 28, 29, 30, 31, 60, 0,  0,  0,  0,
        0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0};
    const __m512i head = _mm512_permutex2var_epi16(
        sig.raw, _mm512_load_si512(reinterpret_cast<const void *>(kWords)), signExp.raw);
    const __m512i tail = _mm512_permutex2var_epi16(
        sig.raw, _mm512_loadu_si512(reinterpret_cast<const void *>(kWords + 32)), signExp.raw);
    _mm512_storeu_si512(reinterpret_cast<void *>(at), head);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(at + 64), _mm512_castsi512_si128(tail));
    return;
  }
#endif
  storeConsecutivePortable(d, sig, signExp, at);
}

}  // namespace HWY_NAMESPACE
}  // namespace xvsimd
HWY_AFTER_NAMESPACE();

#endif
