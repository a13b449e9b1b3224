// Square root (fsqrt): the integer square root of the significand scaled to
// 128 bits, rounded once by its remainder.
#pragma once

#include <cstdint>

#include "format.hpp"
#include "round_pack.hpp"
#include "rules.hpp"
#include "special_operands.hpp"
#include "wide.hpp"

namespace softext {

// floor(sqrt(n)) for n in [2^126, 2^128), and n - root^2 (at most 2 root,
// 65 bits), two bits of n a step.
inline std::uint64_t integerSquareRoot(Wide n, Wide &remainder) {
  std::uint64_t root = 0;
  Wide rem{0, 0};
  for (int step = 0; step < 64; ++step) {
    // Brings down the next two bits of n: rem = 4 rem + those bits.
    rem = {(rem.hi << 2) | (rem.lo >> 62), (rem.lo << 2) | (n.hi >> 62)};
    n = {(n.hi << 2) | (n.lo >> 62), n.lo << 2};
    // The root gains a 1 bit when (2 root + 1)^2 - 4 root^2 = 4 root + 1 fits.
    const Wide trial{root >> 62, (root << 2) | 1};
    root <<= 1;
    if (rem.hi > trial.hi || (rem.hi == trial.hi && rem.lo >= trial.lo)) {
      rem = {rem.hi - trial.hi - (rem.lo < trial.lo ? 1U : 0U), rem.lo - trial.lo};
      root |= 1;
    }
  }
  remainder = rem;
  return root;
}

// A positive finite value with the integer bit set, any exponent; the result
// is always normal.
template <class Rules>
inline SoftExtended sqrtMagnitude(std::int32_t exponent, std::uint64_t sig) {
  // value = (sig / 2^63) 2^e. With e even, n = sig 2^63, else n = sig 2^64:
  // either way sqrt(n) lies in [2^63, 2^64) and the result's exponent is
  // floor(e / 2).
  const std::int32_t e = exponent - kBias;
  const bool odd = (e & 1) != 0;
  const Wide n = odd ? Wide{sig, 0} : Wide{sig >> 1, sig << 63};
  Wide rem{0, 0};
  const std::uint64_t root = integerSquareRoot(n, rem);
  // Keeps the 64 root bits. The exact root is above root + 1/2 exactly when
  // n > root^2 + root, that is rem > root; it is never halfway (n is an
  // integer), so extra is a half plus a sticky bit, or below the half with a
  // sticky bit when anything remains.
  const bool aboveHalf = rem.hi != 0 || rem.lo > root;
  const std::uint64_t extra = aboveHalf ? kIntegerBit | 1 : (rem.lo != 0 ? 1 : 0);
  return roundPack<Rules>(false, (e - (odd ? 1 : 0)) / 2 + kBias, root, extra);
}

template <class Rules>
XV_SOFT_COLD SoftExtended sqrtSpecial(SoftExtended a) {
  switch (classify(a)) {
    case OperandClass::unsupported:
      return defaultNaN();
    case OperandClass::nan:
      return quieted(a);
    case OperandClass::zero:
      // sqrt(-0) is -0.
      return a;
    case OperandClass::infinity:
      return signOf(a) ? defaultNaN() : a;
    case OperandClass::finite:
      break;
  }
  if (signOf(a)) return defaultNaN();
  const Unpacked x = normalized(a);
  return sqrtMagnitude<Rules>(x.exponent, x.sig);
}

template <class Rules = X87Rules>
inline SoftExtended squareRoot(SoftExtended a) {
  if (!isNormal(a) || signOf(a)) return sqrtSpecial<Rules>(a);
  return sqrtMagnitude<Rules>(exponentOf(a), a.signif);
}

}  // namespace softext
