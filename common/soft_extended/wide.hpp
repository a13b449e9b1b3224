// 128-bit pieces for the operations: a two-word value, the 64 x 64-bit
// product, the 128 / 64-bit quotient, leading-zero counts and the sticky
// right shift. The compiler's 128-bit integer is used where it has one; the
// word-by-word fallback is what every other target runs, and the tests build
// the library on it too (XV_SOFT_PORTABLE).
#pragma once

#include <cstdint>

#include "inlining.hpp"

namespace softext {

struct Wide {
  std::uint64_t hi;
  std::uint64_t lo;
};

// Four 32 x 32-bit products; the middle column cannot overflow 64 bits
// (at most 3 x (2^32 - 1)).
XV_SOFT_INLINE Wide mulWidePortable(std::uint64_t a, std::uint64_t b) {
  constexpr std::uint64_t kLow = 0xFFFFFFFFULL;
  const std::uint64_t ll = (a & kLow) * (b & kLow);
  const std::uint64_t lh = (a & kLow) * (b >> 32);
  const std::uint64_t hl = (a >> 32) * (b & kLow);
  const std::uint64_t hh = (a >> 32) * (b >> 32);
  const std::uint64_t mid = (ll >> 32) + (lh & kLow) + (hl & kLow);
  return {hh + (lh >> 32) + (hl >> 32) + (mid >> 32), (mid << 32) | (ll & kLow)};
}

XV_SOFT_INLINE Wide mulWide(std::uint64_t a, std::uint64_t b) {
#if defined(__SIZEOF_INT128__) && !defined(XV_SOFT_PORTABLE)
  __extension__ typedef unsigned __int128 U128;
  const U128 p = static_cast<U128>(a) * b;
  return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
#else
  return mulWidePortable(a, b);
#endif
}

inline int leadingZerosPortable(std::uint64_t x) {
  int n = 0;
  for (int step = 32; step != 0; step >>= 1) {
    if ((x >> (64 - step)) == 0) {
      n += step;
      x <<= step;
    }
  }
  return n;
}

// x is not 0.
XV_SOFT_INLINE int leadingZeros(std::uint64_t x) {
#if defined(__GNUC__) && !defined(XV_SOFT_PORTABLE)
  return __builtin_clzll(x);
#else
  return leadingZerosPortable(x);
#endif
}

// (hi:lo) / d and its remainder, for d with its top bit set and hi < d, so
// that the quotient fits 64 bits. Two steps of schoolbook division in 32-bit
// digits (each estimate from the divisor's top digit, too large by at most
// two and corrected); the products wrap modulo 2^64 where the true values
// fit, as the method allows.
inline std::uint64_t divWidePortable(Wide n, std::uint64_t d, std::uint64_t &remainder) {
  constexpr std::uint64_t kDigit = 1ULL << 32;
  const std::uint64_t d1 = d >> 32, d0 = d & (kDigit - 1);
  const std::uint64_t n1 = n.lo >> 32, n0 = n.lo & (kDigit - 1);
  std::uint64_t q1 = n.hi / d1;
  std::uint64_t rhat = n.hi - q1 * d1;
  while (q1 >= kDigit || q1 * d0 > ((rhat << 32) | n1)) {
    --q1;
    rhat += d1;
    if (rhat >= kDigit) break;
  }
  const std::uint64_t mid = (n.hi << 32) + n1 - q1 * d;
  std::uint64_t q0 = mid / d1;
  rhat = mid - q0 * d1;
  while (q0 >= kDigit || q0 * d0 > ((rhat << 32) | n0)) {
    --q0;
    rhat += d1;
    if (rhat >= kDigit) break;
  }
  remainder = (mid << 32) + n0 - q0 * d;
  return (q1 << 32) + q0;
}

XV_SOFT_INLINE std::uint64_t divWide(Wide n, std::uint64_t d, std::uint64_t &remainder) {
#if defined(__SIZEOF_INT128__) && !defined(XV_SOFT_PORTABLE)
  __extension__ typedef unsigned __int128 U128;
  const U128 whole = (static_cast<U128>(n.hi) << 64) | n.lo;
  const auto q = static_cast<std::uint64_t>(whole / d);
  remainder = n.lo - q * d;
  return q;
#else
  return divWidePortable(n, d, remainder);
#endif
}

// (hi:lo) >> d for d >= 1; with the policy's sticky bit, whatever falls off
// the low word is ORed into its bit 0, so a nonzero remainder is never lost.
template <class Rules>
XV_SOFT_INLINE Wide shiftRightSticky(Wide x, std::uint32_t d) {
  std::uint64_t dropped = 0;
  Wide r{0, 0};
  if (d < 64) {
    dropped = x.lo << (64 - d);
    r = {x.hi >> d, (x.hi << (64 - d)) | (x.lo >> d)};
  } else if (d == 64) {
    dropped = x.lo;
    r = {0, x.hi};
  } else if (d < 128) {
    dropped = (x.hi << (128 - d)) | x.lo;
    r = {0, x.hi >> (d - 64)};
  } else {
    dropped = x.hi | x.lo;
  }
  if (Rules::kSticky) r.lo |= dropped != 0 ? 1U : 0U;
  return r;
}

}  // namespace softext
