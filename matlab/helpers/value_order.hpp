// The order of extended values as the x87's compare gives it, in integer code
// on the ten bytes, so that it is the same on every arithmetic: +0 and -0
// equal, a pseudo-denormal equal to the number it stands for, NaNs and the
// unsupported encodings (unnormals, pseudo-infinities, pseudo-NaNs) unordered.
#pragma once

#include <cstdint>
#include <cstring>

namespace value_order {

// A value's magnitude as (exponent, significand), compared in that order: a
// denormal and a pseudo-denormal count at exponent 1, where the significand's
// integer bit gives the order against the normals.
struct Key {
  bool ordered;  // false for a NaN or an unsupported encoding
  bool negative;
  bool zero;
  std::uint32_t exponent;
  std::uint64_t signif;
};

inline Key keyOf(const unsigned char *at) {
  std::uint64_t signif;
  std::uint16_t signExp;
  std::memcpy(&signif, at, 8);
  std::memcpy(&signExp, at + 8, 2);
  const std::uint32_t exponent = signExp & 0x7FFFu;
  const bool integerBit = (signif >> 63) != 0;
  Key key{true, (signExp & 0x8000u) != 0, false, exponent == 0 ? 1u : exponent, signif};
  if (exponent == 0x7FFF) {
    key.ordered = signif == (std::uint64_t{1} << 63);  // only the infinities
  } else if (exponent != 0) {
    key.ordered = integerBit;  // an unnormal is unsupported
  } else {
    key.zero = signif == 0;
  }
  return key;
}

// -1, 0 or 1 as |x| is below, equal to or above |y|; both ordered.
inline int compareMagnitudes(const Key &x, const Key &y) {
  if (x.zero || y.zero) return x.zero == y.zero ? 0 : (x.zero ? -1 : 1);
  if (x.exponent != y.exponent) return x.exponent < y.exponent ? -1 : 1;
  if (x.signif != y.signif) return x.signif < y.signif ? -1 : 1;
  return 0;
}

inline constexpr int kUnordered = 2;

// -1, 0 or 1 as x is below, equal to or above y; kUnordered when either is a
// NaN or unsupported.
inline int compare(const Key &x, const Key &y) {
  if (!x.ordered || !y.ordered) return kUnordered;
  const bool xNegative = x.negative && !x.zero;
  const bool yNegative = y.negative && !y.zero;
  if (xNegative != yNegative) return xNegative ? -1 : 1;
  const int m = compareMagnitudes(x, y);
  return xNegative ? -m : m;
}

inline int compare(const unsigned char *x, const unsigned char *y) {
  return compare(keyOf(x), keyOf(y));
}

// Whether |x| >= |y|: false when either is unordered.
inline bool magnitudeAtLeast(const unsigned char *x, const unsigned char *y) {
  const Key kx = keyOf(x);
  const Key ky = keyOf(y);
  return kx.ordered && ky.ordered && compareMagnitudes(kx, ky) >= 0;
}

}  // namespace value_order
