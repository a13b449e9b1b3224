// The remainder of a truncating division (fprem, repeated until the unit
// reports it complete): a - n b with n the integer part of a / b, exact, with
// a's sign.
#pragma once

#include <cstdint>

#include "format.hpp"
#include "inlining.hpp"
#include "operand_classes.hpp"
#include "round_pack.hpp"
#include "rules.hpp"
#include "wide.hpp"

namespace softext {

// Significands with the integer bit set, any exponents. The remainder is a
// multiple of the smaller operand's last place, so nothing is rounded.
template <class Rules>
SoftExtended remainderMagnitudes(bool sign, std::int32_t expA, std::uint64_t sigA,
                                 std::int32_t expB, std::uint64_t sigB) {
  // |a| below |b|: a itself (a pseudo-denormal comes out normal).
  if (expA < expB) return roundPack<Rules>(sign, expA, sigA, 0);
  // sigA 2^(expA - expB) mod sigB, in units of b's last place: first sigA mod
  // sigB (sigA < 2 sigB), then the remaining factor of two at most 64 places
  // a step, each step the remainder of a 128 / 64-bit division, whose
  // numerator stays below sigB 2^64.
  std::uint64_t r = sigA >= sigB ? sigA - sigB : sigA;
  for (std::int32_t left = expA - expB; left > 0 && r != 0;) {
    const std::int32_t step = left < 64 ? left : 64;
    const Wide n = step == 64 ? Wide{r, 0} : Wide{r >> (64 - step), r << step};
    divWide(n, sigB, r);
    left -= step;
  }
  // A zero remainder keeps a's sign.
  if (r == 0) return pack(sign, 0, 0);
  const int shift = leadingZeros(r);
  return roundPack<Rules>(sign, expB - shift, r << shift, 0);
}

template <class Rules = X87Rules>
SoftExtended truncatedRemainder(SoftExtended a, SoftExtended b) {
  const OperandClass ca = classify(a);
  const OperandClass cb = classify(b);
  SoftExtended result{};
  if (decidedByEncodings<Rules>(a, ca, b, cb, result)) return result;
  // An infinite dividend or a zero divisor is invalid; a zero dividend stays,
  // and so does any finite one beside an infinite divisor.
  if (ca == OperandClass::infinity || cb == OperandClass::zero) return defaultNaN();
  if (ca == OperandClass::zero) return a;
  const Unpacked x = normalized(a);
  if (cb == OperandClass::infinity) return roundPack<Rules>(signOf(a), x.exponent, x.sig, 0);
  const Unpacked y = normalized(b);
  return remainderMagnitudes<Rules>(signOf(a), x.exponent, x.sig, y.exponent, y.sig);
}

}  // namespace softext
