// The remainder of finite x by finite non-zero y with the quotient truncated,
// x - trunc(x/y)*y, exactly, as the x87's partial remainder leaves it: in
// integer code on the ten bytes. The result has x's sign (a zero too) and is
// a multiple of y's last place below |y|, so the format holds it exactly.
#pragma once

#include <cstdint>
#include <cstring>

#include "value_order.hpp"

namespace exact_remainder {

inline void remainder(unsigned char *destination, const unsigned char *x, const unsigned char *y) {
  const value_order::Key kx = value_order::keyOf(x);
  const value_order::Key ky = value_order::keyOf(y);
  std::memcpy(destination, x, 10);
  if (kx.zero) {
    return;
  }
  // |x| < |y| whenever x's exponent is the lower: y is then normal.
  if (kx.exponent < ky.exponent) {
    return;
  }
  // r = (Sx * 2^(Ex - Ey)) mod Sy, one doubling at a time without overflow.
  const std::uint64_t sy = ky.signif;
  std::uint64_t r = kx.signif % sy;
  for (std::uint32_t d = kx.exponent - ky.exponent; d > 0 && r != 0; --d) {
    r = r >= sy - r ? r - (sy - r) : r + r;
  }
  std::uint32_t exponent = ky.exponent;
  while (r != 0 && (r >> 63) == 0 && exponent > 1) {
    r <<= 1;
    --exponent;
  }
  if (r == 0 || (r >> 63) == 0) {
    exponent = 0;  // zero, or a denormal
  }
  const std::uint16_t signExp =
      static_cast<std::uint16_t>((kx.negative ? 0x8000u : 0u) | (r == 0 ? 0u : exponent));
  std::memcpy(destination, &r, 8);
  std::memcpy(destination + 8, &signExp, 2);
}

}  // namespace exact_remainder
