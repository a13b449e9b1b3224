// Addition and subtraction (fadd, fsub): signs compared, then the sum or the
// difference of the magnitudes, rounded once.
#pragma once

#include <cstdint>
#include <utility>

#include "format.hpp"
#include "inlining.hpp"
#include "operand_classes.hpp"
#include "round_pack.hpp"
#include "rules.hpp"
#include "wide.hpp"

namespace softext {

// |a| + |b| for significands with the integer bit set, any exponents.
template <class Rules>
XV_SOFT_INLINE SoftExtended addMagnitudes(bool sign, std::int32_t expA, std::uint64_t sigA,
                                          std::int32_t expB, std::uint64_t sigB) {
  if (expA < expB) {
    std::swap(expA, expB);
    std::swap(sigA, sigB);
  }
  std::uint64_t extra = 0;
  if (expA != expB) {
    // b aligned to a: the 64 bits shifted out of b go to extra, anything
    // further down into its sticky bit 0.
    const Wide aligned =
        shiftRightSticky<Rules>({sigB, 0}, static_cast<std::uint32_t>(expA - expB));
    sigB = aligned.hi;
    extra = aligned.lo;
  }
  std::uint64_t sum = sigA + sigB;
  if (sum < sigA) {
    // A carry out of bit 63: one binade up; the sum's bit 0 becomes the half
    // bit and the old extra, one place further down, stays sticky.
    extra = (extra >> 1) | (extra & 1) | (sum << 63);
    sum = (sum >> 1) | kIntegerBit;
    ++expA;
  }
  return roundPack<Rules>(sign, expA, sum, extra);
}

// |a| - |b| with a's sign (the opposite sign if |b| is larger), for
// significands with the integer bit set, any exponents. Equal magnitudes give
// +0, as in round to nearest.
template <class Rules>
XV_SOFT_INLINE SoftExtended subMagnitudes(bool sign, std::int32_t expA, std::uint64_t sigA,
                                          std::int32_t expB, std::uint64_t sigB) {
  if (expA < expB || (expA == expB && sigA < sigB)) {
    std::swap(expA, expB);
    std::swap(sigA, sigB);
    sign = !sign;
  }
  if (expA == expB) {
    // Same binade: the difference is exact and fits 64 bits.
    const std::uint64_t diff = sigA - sigB;
    if (diff == 0) return pack(false, 0, 0);
    const int shift = leadingZeros(diff);
    return roundPack<Rules>(sign, expA - shift, diff << shift, 0);
  }
  // b aligned to a over 128 bits, the rest sticky; the sticky bit stands for a
  // remainder below the low word, so the borrow it causes keeps the
  // difference on the right side of every rounding point.
  const Wide b = shiftRightSticky<Rules>({sigB, 0}, static_cast<std::uint32_t>(expA - expB));
  Wide r{sigA - b.hi - (b.lo != 0 ? 1U : 0U), 0 - b.lo};
  // Only a shift of one can cancel into the low word (exactly, no sticky);
  // a wider shift leaves the top bit or the one below it set.
  if (r.hi == 0) {
    r = {r.lo, 0};
    expA -= 64;
  }
  const int shift = leadingZeros(r.hi);
  if (shift != 0) {
    r = {(r.hi << shift) | (r.lo >> (64 - shift)), r.lo << shift};
    expA -= shift;
  }
  return roundPack<Rules>(sign, expA, r.hi, r.lo);
}

// Everything but two normal operands. negateB is the subtraction; a NaN b
// keeps its sign.
template <class Rules>
XV_SOFT_COLD SoftExtended addSpecial(SoftExtended a, SoftExtended b, bool negateB) {
  const OperandClass ca = classify(a);
  const OperandClass cb = classify(b);
  SoftExtended result{};
  if (decidedByEncodings<Rules>(a, ca, b, cb, result)) return result;
  const bool signA = signOf(a);
  const bool signB = signOf(b) != negateB;
  if (ca == OperandClass::infinity) {
    if (cb == OperandClass::infinity && signA != signB) return defaultNaN();
    return infinity(signA);
  }
  if (cb == OperandClass::infinity) return infinity(signB);
  if (ca == OperandClass::zero && cb == OperandClass::zero) return pack(signA && signB, 0, 0);
  // A zero beside a finite value gives that value, a pseudo-denormal made
  // normal on the way through the rounding.
  if (ca == OperandClass::zero || cb == OperandClass::zero) {
    const bool sign = ca == OperandClass::zero ? signB : signA;
    const Unpacked x = normalized(ca == OperandClass::zero ? b : a);
    return roundPack<Rules>(sign, x.exponent, x.sig, 0);
  }
  const Unpacked x = normalized(a);
  const Unpacked y = normalized(b);
  if (signA == signB) return addMagnitudes<Rules>(signA, x.exponent, x.sig, y.exponent, y.sig);
  return subMagnitudes<Rules>(signA, x.exponent, x.sig, y.exponent, y.sig);
}

template <class Rules>
XV_SOFT_INLINE SoftExtended addWith(SoftExtended a, SoftExtended b, bool negateB) {
  if (!isNormal(a) || !isNormal(b)) return addSpecial<Rules>(a, b, negateB);
  const bool signA = signOf(a);
  const bool signB = signOf(b) != negateB;
  if (signA == signB)
    return addMagnitudes<Rules>(signA, exponentOf(a), a.signif, exponentOf(b), b.signif);
  return subMagnitudes<Rules>(signA, exponentOf(a), a.signif, exponentOf(b), b.signif);
}

template <class Rules = X87Rules>
XV_SOFT_INLINE SoftExtended add(SoftExtended a, SoftExtended b) {
  return addWith<Rules>(a, b, false);
}

// a - b, a the minuend (fsub with a in st(0)).
template <class Rules = X87Rules>
XV_SOFT_INLINE SoftExtended sub(SoftExtended a, SoftExtended b) {
  return addWith<Rules>(a, b, true);
}

}  // namespace softext
