// What the unit does with operands other than normal numbers, in one place:
// the operand classes, the default NaN, quieting, the NaN choice, and
// denormal operands brought to the form of the inline paths.
#pragma once

#include <cstdint>

#include "format.hpp"
#include "wide.hpp"

namespace softext {

enum class OperandClass { zero, finite, infinity, nan, unsupported };

inline OperandClass classify(SoftExtended x) {
  const std::int32_t exponent = exponentOf(x);
  // Exponent 0: zero, a denormal, or a pseudo-denormal (integer bit set),
  // which the unit reads as the number it stands for.
  if (exponent == 0) return x.signif == 0 ? OperandClass::zero : OperandClass::finite;
  // Unnormals, pseudo-infinities and pseudo-NaNs: invalid operands.
  if ((x.signif & kIntegerBit) == 0) return OperandClass::unsupported;
  if (exponent != kMaxExponent) return OperandClass::finite;
  return x.signif == kIntegerBit ? OperandClass::infinity : OperandClass::nan;
}

// The "real indefinite" of invalid operations: FFFF C000000000000000.
inline SoftExtended defaultNaN() {
  return pack(true, kMaxExponent, kIntegerBit | kQuietBit);
}

inline SoftExtended infinity(bool sign) {
  return pack(sign, kMaxExponent, kIntegerBit);
}

inline SoftExtended quieted(SoftExtended nan) {
  return {nan.signif | kQuietBit, nan.signExp};
}

// The results decided by the operands' encodings alone. An unsupported
// encoding is an invalid operand even beside a NaN: the default NaN. Else a
// NaN operand gives itself quieted, and of two NaNs the policy's choice; the
// winner keeps its own sign, so a subtraction does not flip a NaN operand.
// False when neither operand is a NaN or unsupported.
template <class Rules>
bool decidedByEncodings(SoftExtended a, OperandClass ca, SoftExtended b, OperandClass cb,
                        SoftExtended &result) {
  if (ca == OperandClass::unsupported || cb == OperandClass::unsupported) {
    result = defaultNaN();
  } else if (ca == OperandClass::nan && cb == OperandClass::nan) {
    result = quieted(Rules::firstNaNWins(a, b) ? a : b);
  } else if (ca == OperandClass::nan || cb == OperandClass::nan) {
    result = quieted(ca == OperandClass::nan ? a : b);
  } else {
    return false;
  }
  return true;
}

// The same for one operand.
inline bool decidedByEncoding(SoftExtended a, OperandClass ca, SoftExtended &result) {
  if (ca == OperandClass::unsupported) {
    result = defaultNaN();
  } else if (ca == OperandClass::nan) {
    result = quieted(a);
  } else {
    return false;
  }
  return true;
}

// A finite operand as the inline paths take it: integer bit set, exponent
// lowered below 1 for a denormal. A pseudo-denormal keeps its significand and
// counts as exponent 1.
struct Unpacked {
  std::int32_t exponent;
  std::uint64_t sig;
};

inline Unpacked normalized(SoftExtended x) {
  if (exponentOf(x) != 0) return {exponentOf(x), x.signif};
  const int shift = leadingZeros(x.signif);
  return {1 - shift, x.signif << shift};
}

}  // namespace softext
