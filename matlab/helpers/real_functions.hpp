// abs, sign and eps of real extended values: exact work on the bits, the same
// on every arithmetic, so no kernel table. Each writes the ten bytes of its
// result for the value at x.
#pragma once

#include <cstdint>
#include <cstring>

#include "extended_value.hpp"
#include "value_order.hpp"

namespace real_functions {

inline constexpr unsigned char kSignBit = 0x80;
inline constexpr unsigned char kOne[kValueBytes] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F};
inline constexpr unsigned char kDefaultNaN[kValueBytes] = {0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0xFF};

// |x| by its sign bit, as the unit's fabs gives it for every pattern.
inline void magnitudeOf(unsigned char *destination, const unsigned char *x) {
  std::memcpy(destination, x, kValueBytes);
  destination[9] = static_cast<unsigned char>(destination[9] & ~kSignBit);
}

// The sign of a real value: +-1, a zero as it is, a NaN quieted (as an
// arithmetic operation passes it on), an unsupported encoding the default NaN.
inline void signOf(unsigned char *destination, const unsigned char *x) {
  const value_order::Key key = value_order::keyOf(x);
  if (key.ordered && !key.zero) {
    std::memcpy(destination, kOne, kValueBytes);
    destination[9] = static_cast<unsigned char>(destination[9] | (x[9] & kSignBit));
  } else if (key.ordered) {
    std::memcpy(destination, x, kValueBytes);
  } else if ((x[9] & 0x7F) == 0x7F && x[8] == 0xFF && (x[7] & 0x80) != 0) {
    std::memcpy(destination, x, kValueBytes);
    destination[7] = static_cast<unsigned char>(destination[7] | 0x40);
  } else {
    std::memcpy(destination, kDefaultNaN, kValueBytes);
  }
}

// The spacing of extended values at x: 2^(e - 16383 - 63) for exponent e,
// the smallest denormal below exponent 64 reached as a denormal, and NaN for
// what is not a finite number.
inline void spacingAt(unsigned char *destination, const unsigned char *x) {
  const value_order::Key key = value_order::keyOf(x);
  if (!key.ordered || key.exponent == 0x7FFF) {
    std::memcpy(destination, kDefaultNaN, kValueBytes);
    return;
  }
  // key.exponent is 1 for zeros and denormals, as for the smallest normals.
  std::uint64_t signif = std::uint64_t{1} << 63;
  std::uint32_t exponent = key.exponent - 63;
  if (key.exponent <= 63) {
    signif = std::uint64_t{1} << (key.exponent - 1);
    exponent = 0;
  }
  std::memcpy(destination, &signif, 8);
  destination[8] = static_cast<unsigned char>(exponent);
  destination[9] = static_cast<unsigned char>(exponent >> 8);
}

}  // namespace real_functions
