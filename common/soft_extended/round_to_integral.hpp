// Rounding to an integer (frndint under a chosen rounding, and the half-away
// rounding the unit has no mode for): integer code on the format, exact, so
// the x87 and the software arithmetic share it.
#pragma once

#include <cstdint>

#include "format.hpp"
#include "operand_classes.hpp"

namespace softext {

enum class Direction { down, up, towardZero, nearestAway };

// Whether the magnitude goes up to the next integer, given the sign, whether
// any fraction bit is set and whether the fraction is at least one half.
inline bool magnitudeUp(Direction d, bool sign, bool fraction, bool half) {
  switch (d) {
    case Direction::down:
      return sign && fraction;
    case Direction::up:
      return !sign && fraction;
    case Direction::towardZero:
      return false;
    case Direction::nearestAway:
      return half;
  }
  return false;
}

// Zeros, infinities and integers stay as they are, NaNs come out quieted and
// unsupported encodings as the default NaN; the sign is always kept, so
// ceil(-0.5) is -0.
inline SoftExtended roundToIntegral(SoftExtended a, Direction d) {
  const OperandClass ca = classify(a);
  SoftExtended result{};
  if (decidedByEncoding(a, ca, result)) return result;
  if (ca != OperandClass::finite) return a;
  const bool sign = signOf(a);
  const Unpacked x = normalized(a);
  const std::int32_t e = x.exponent - kBias;
  if (e >= 63) return a;
  if (e < 0) {
    // Below one: zero or one. Half or more only when e is -1.
    return magnitudeUp(d, sign, true, e == -1) ? pack(sign, kBias, kIntegerBit) : pack(sign, 0, 0);
  }
  // The low 63 - e bits are the fraction; the one above them is worth one.
  const std::uint64_t one = 1ULL << (63 - e);
  const std::uint64_t fraction = x.sig & (one - 1);
  std::uint64_t sig = x.sig - fraction;
  std::int32_t exponent = x.exponent;
  if (magnitudeUp(d, sign, fraction != 0, fraction >= one / 2)) {
    sig += one;
    // All ones up to the integer bit plus one is the next power of two.
    if (sig == 0) {
      sig = kIntegerBit;
      ++exponent;
    }
  }
  return pack(sign, static_cast<std::uint32_t>(exponent), sig);
}

}  // namespace softext
