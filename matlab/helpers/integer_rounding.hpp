// floor, ceil, round (half away from zero) and fix of one extended value, in
// integer code on its ten bytes: each result is an integer the format holds
// exactly, so no arithmetic rounds and every arithmetic gives the same bits.
// A zero result keeps the operand's sign (as the x87's frndint does); a NaN
// comes back quieted, an infinity as it is, an unsupported encoding as the
// default NaN.
#pragma once

#include <cstdint>
#include <cstring>

#include "value_order.hpp"

namespace integer_rounding {

enum class Mode { floor, ceil, round, fix };

inline void toInteger(unsigned char *destination, const unsigned char *x, Mode mode) {
  std::uint64_t signif;
  std::uint16_t signExp;
  std::memcpy(&signif, x, 8);
  std::memcpy(&signExp, x + 8, 2);
  const value_order::Key key = value_order::keyOf(x);
  const bool negative = (signExp & 0x8000u) != 0;
  const std::uint16_t sign = signExp & 0x8000u;
  if (!key.ordered) {
    const bool nan = (signExp & 0x7FFF) == 0x7FFF && (signif >> 63) != 0;
    if (nan) {
      signif |= std::uint64_t{1} << 62;
    } else {
      signif = std::uint64_t{3} << 62;
      signExp = 0xFFFF;
    }
  } else if (key.zero || key.exponent == 0x7FFF) {
    // as it is
  } else {
    // Whether the magnitude goes up to the next integer, given the fraction
    // bits that are dropped (frac of `bits` bits, bits >= 1).
    auto up = [&](bool anyFraction, bool halfOrMore) {
      switch (mode) {
        case Mode::floor:
          return negative && anyFraction;
        case Mode::ceil:
          return !negative && anyFraction;
        case Mode::round:
          return halfOrMore;
        case Mode::fix:
          break;
      }
      return false;
    };
    const int unbiased = static_cast<int>(key.exponent) - 16383;
    if (unbiased >= 63) {
      // every significand bit is an integer bit
    } else if (unbiased < 0) {
      // |x| < 1: 0 or 1 with x's sign; a half exactly is exponent -1 with only the integer bit
      const bool half = unbiased == -1 && (signif >> 63) != 0;
      if (up(true, half)) {
        signif = std::uint64_t{1} << 63;
        signExp = static_cast<std::uint16_t>(sign | 16383u);
      } else {
        signif = 0;
        signExp = sign;
      }
    } else {
      const int bits = 63 - unbiased;
      const std::uint64_t unit = std::uint64_t{1} << bits;
      const std::uint64_t fraction = signif & (unit - 1);
      const bool half = (fraction >> (bits - 1)) != 0;
      signif &= ~(unit - 1);
      if (up(fraction != 0, half)) {
        signif += unit;
        if (signif == 0) {
          // carried out of the top: 2^64 of the old scale
          signif = std::uint64_t{1} << 63;
          signExp = static_cast<std::uint16_t>(signExp + 1);
        }
      }
    }
  }
  std::memcpy(destination, &signif, 8);
  std::memcpy(destination + 8, &signExp, 2);
}

}  // namespace integer_rounding
