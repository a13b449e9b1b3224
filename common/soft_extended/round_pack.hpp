// The one rounding of every operation: an exact (or sticky) result given as
// sign, exponent and 128 bits, rounded to 64 and packed. The normal range runs
// inline; tiny and overflowing exponents leave through roundPackEdge.
#pragma once

#include <cstdint>

#include "format.hpp"
#include "inlining.hpp"
#include "wide.hpp"

namespace softext {

// Results outside exponents 1 to 7FFE: an overflow gives the infinity (round to
// nearest with overflow masked); a tiny result is shifted to the denormal
// position first and rounded once there, as the unit does with underflow
// masked.
template <class Rules>
XV_SOFT_COLD SoftExtended roundPackEdge(bool sign, std::int32_t exponent, std::uint64_t sig,
                                        std::uint64_t extra) {
  if (exponent > 0) return pack(sign, kMaxExponent, kIntegerBit);
  // Keeps the bits at and above 2^-16445, the smallest denormal; the sticky
  // shift leaves in extra the half and a nonzero mark for all below it.
  const Wide shifted =
      shiftRightSticky<Rules>({sig, extra}, static_cast<std::uint32_t>(1 - exponent));
  // Below 2^63 here, so an increment cannot carry out; reaching 2^63 makes the
  // smallest normal value, whose exponent field is 1.
  const std::uint64_t rounded = shifted.hi + (Rules::roundsUp(shifted.hi, shifted.lo) ? 1U : 0U);
  return pack(sign, static_cast<std::uint32_t>(rounded >> 63), rounded);
}

// sig has its integer bit set and stands for sig x 2^(exponent - 0x3FFF - 63);
// extra is the 64 bits below sig's last (top bit worth half of it, a
// nonzero bit 0 standing for anything further down).
template <class Rules>
XV_SOFT_INLINE SoftExtended roundPack(bool sign, std::int32_t exponent, std::uint64_t sig,
                                      std::uint64_t extra) {
  if (static_cast<std::uint32_t>(exponent - 1) >= kMaxExponent - 1U) {
    return roundPackEdge<Rules>(sign, exponent, sig, extra);
  }
  // Keeps the 64 bits of sig, up by one last place where the policy says.
  sig += Rules::roundsUp(sig, extra) ? 1U : 0U;
  // All ones plus one is 2^64: kept as 2^63 one binade up, which from 7FFE is
  // the infinity's encoding.
  if (sig == 0) {
    sig = kIntegerBit;
    ++exponent;
  }
  return pack(sign, static_cast<std::uint32_t>(exponent), sig);
}

}  // namespace softext
