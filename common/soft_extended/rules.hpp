// The three decisions where a software model most easily departs from the
// unit, gathered in one policy: when rounding goes up, whether bits shifted
// past the kept ones leave a sticky bit, and which of two NaNs wins. Every
// operation is a template over the policy; X87Rules is the only one the
// library uses, and the tests substitute faulty ones to show their tables
// catch each departure.
#pragma once

#include <cstdint>

#include "format.hpp"

namespace softext {

struct X87Rules {
  // Round to nearest, ties to even: extra holds the bits below the last kept
  // one, its top bit worth half of that last place.
  static bool roundsUp(std::uint64_t kept, std::uint64_t extra) {
    // The half bit, and below it any bit or else an odd last kept bit; in
    // bit operations, so the compiler need not branch on random data.
    return ((extra >> 63) & ((extra << 1 != 0 ? 1U : 0U) | (kept & 1))) != 0;
  }
  // A right shift ORs everything it drops below its 128 bits into bit 0, and
  // a quotient's remainder below its half bit leaves a mark there too.
  static constexpr bool kSticky = true;
  // Two NaN operands: the larger significand as stored (quiet bit included,
  // so a quiet NaN beats a signalling one); on equal significands the positive
  // one, in either operand order.
  static bool firstNaNWins(SoftExtended a, SoftExtended b) {
    if (a.signif != b.signif) return a.signif > b.signif;
    return (a.signExp & kSignBit) == 0;
  }
};

}  // namespace softext
