// Division (fdiv): the 64-bit quotient of the significands, rounded once by
// its remainder.
#pragma once

#include <cstdint>

#include "format.hpp"
#include "inlining.hpp"
#include "operand_classes.hpp"
#include "round_pack.hpp"
#include "rules.hpp"
#include "wide.hpp"

namespace softext {

// Significands with the integer bit set, any exponents.
template <class Rules>
XV_SOFT_INLINE SoftExtended divMagnitudes(bool sign, std::int32_t expA, std::uint64_t sigA,
                                          std::int32_t expB, std::uint64_t sigB) {
  // sigA / sigB lies in (1/2, 2). Scaled by 2^63 when sigA >= sigB and by
  // 2^64 one binade lower, its integer part lies in [2^63, 2^64): the
  // significand. The numerator's top word stays below sigB, so the quotient
  // fits one word.
  const std::uint64_t lower = sigA < sigB ? 1 : 0;
  const Wide n = lower != 0 ? Wide{sigA, 0} : Wide{sigA >> 1, sigA << 63};
  std::uint64_t rem = 0;
  const std::uint64_t q = divWide(n, sigB, rem);
  // The rest of the quotient is rem / sigB, below one last place: its half bit
  // is rem >= sigB - rem, exactly halfway when they are equal, and a sticky
  // bit stands for any other nonzero remainder.
  const bool half = rem >= sigB - rem;
  const bool sticky = Rules::kSticky && rem != 0 && rem != sigB - rem;
  const std::uint64_t extra = (half ? kIntegerBit : 0) | (sticky ? 1 : 0);
  return roundPack<Rules>(sign, expA - expB + kBias - static_cast<std::int32_t>(lower), q, extra);
}

template <class Rules>
XV_SOFT_COLD SoftExtended divSpecial(SoftExtended a, SoftExtended b) {
  const OperandClass ca = classify(a);
  const OperandClass cb = classify(b);
  SoftExtended result{};
  if (decidedByEncodings<Rules>(a, ca, b, cb, result)) return result;
  const bool sign = signOf(a) != signOf(b);
  // Infinity over infinity and zero over zero are invalid.
  if (ca == OperandClass::infinity) {
    return cb == OperandClass::infinity ? defaultNaN() : infinity(sign);
  }
  if (cb == OperandClass::infinity) return pack(sign, 0, 0);
  if (ca == OperandClass::zero) return cb == OperandClass::zero ? defaultNaN() : pack(sign, 0, 0);
  // A finite value over zero: the infinity, with zero-divide masked.
  if (cb == OperandClass::zero) return infinity(sign);
  const Unpacked x = normalized(a);
  const Unpacked y = normalized(b);
  return divMagnitudes<Rules>(sign, x.exponent, x.sig, y.exponent, y.sig);
}

// a / b, a the dividend (fdiv with a in st(0)).
template <class Rules = X87Rules>
XV_SOFT_INLINE SoftExtended div(SoftExtended a, SoftExtended b) {
  if (!isNormal(a) || !isNormal(b)) return divSpecial<Rules>(a, b);
  return divMagnitudes<Rules>(signOf(a) != signOf(b), exponentOf(a), a.signif, exponentOf(b),
                              b.signif);
}

}  // namespace softext
