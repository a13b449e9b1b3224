// Multiplication (fmul): the 128-bit product of the significands, rounded once.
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
XV_SOFT_INLINE SoftExtended mulMagnitudes(bool sign, std::int32_t expA, std::uint64_t sigA,
                                          std::int32_t expB, std::uint64_t sigB) {
  // The product lies in [2^126, 2^128): its top 64 bits, taken from bit 127
  // or, one binade lower, from bit 126, are the significand and the next 64
  // the extra bits. Nothing is dropped, so no sticky bit is needed.
  const Wide p = mulWide(sigA, sigB);
  const std::uint64_t top = p.hi >> 63;
  const std::uint64_t shift = 1 - top;
  return roundPack<Rules>(sign, expA + expB - kBias + static_cast<std::int32_t>(top),
                          (p.hi << shift) | ((p.lo >> 63) & shift), p.lo << shift);
}

template <class Rules>
XV_SOFT_COLD SoftExtended mulSpecial(SoftExtended a, SoftExtended b) {
  const OperandClass ca = classify(a);
  const OperandClass cb = classify(b);
  SoftExtended result{};
  if (decidedByEncodings<Rules>(a, ca, b, cb, result)) return result;
  const bool sign = signOf(a) != signOf(b);
  if (ca == OperandClass::infinity || cb == OperandClass::infinity) {
    // Zero times infinity is invalid.
    if (ca == OperandClass::zero || cb == OperandClass::zero) return defaultNaN();
    return infinity(sign);
  }
  if (ca == OperandClass::zero || cb == OperandClass::zero) return pack(sign, 0, 0);
  const Unpacked x = normalized(a);
  const Unpacked y = normalized(b);
  return mulMagnitudes<Rules>(sign, x.exponent, x.sig, y.exponent, y.sig);
}

template <class Rules = X87Rules>
XV_SOFT_INLINE SoftExtended mul(SoftExtended a, SoftExtended b) {
  if (!isNormal(a) || !isNormal(b)) return mulSpecial<Rules>(a, b);
  return mulMagnitudes<Rules>(signOf(a) != signOf(b), exponentOf(a), a.signif, exponentOf(b),
                              b.signif);
}

}  // namespace softext
