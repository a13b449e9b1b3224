// The x87's arithmetic on the ten-byte format in plain integer code, for
// machines without the unit: exactly the bits the unit gives after its reset
// (64-bit significand, round to nearest even, every exception masked).
//
// SoftExtended is used like a long double in formulas: load it from ten bytes,
// combine with + - * / and unary -, take sqrt(x), store it to ten bytes; the
// exact remainder and the roundings to an integer are functions of their own.
// The common case (normal operands, normal result) runs inline; zeros,
// denormals, infinities, NaNs, unsupported encodings, tiny and overflowing
// results leave through one out-of-line call each.
#pragma once

#include <cstdint>

#include "add.hpp"
#include "divide.hpp"
#include "format.hpp"
#include "inlining.hpp"
#include "mul.hpp"
#include "neg.hpp"
#include "remainder.hpp"
#include "round_to_integral.hpp"
#include "square_root.hpp"

namespace softext {

XV_SOFT_INLINE SoftExtended operator+(SoftExtended a, SoftExtended b) {
  return add(a, b);
}
XV_SOFT_INLINE SoftExtended operator-(SoftExtended a, SoftExtended b) {
  return sub(a, b);
}
XV_SOFT_INLINE SoftExtended operator*(SoftExtended a, SoftExtended b) {
  return mul(a, b);
}
XV_SOFT_INLINE SoftExtended operator/(SoftExtended a, SoftExtended b) {
  return div(a, b);
}
// The sign change touches the sign bit only, whatever the pattern (fchs).
XV_SOFT_INLINE SoftExtended operator-(SoftExtended a) {
  return neg(a);
}
// Found by argument-dependent lookup, like std::sqrt for a long double.
XV_SOFT_INLINE SoftExtended sqrt(SoftExtended a) {
  return squareRoot(a);
}

}  // namespace softext
