// The exact decimal value of a binary number of the value format, and printf's
// %.*e form of it, in integer arithmetic: the text never depends on the C
// library's long double, which is another format on most machines.
#pragma once

#include <cstdint>
#include <string>

#include "extended_bits.hpp"

namespace notation {

// significand x 2^binaryExponent = d1.d2 d3 ... x 10^exponent, d1 not 0.
struct DecimalExpansion {
  std::string digits;    // trailing zeros dropped
  int exponent = 0;      // of the first digit
  bool inexact = false;  // nonzero digits follow those kept
};

// Every digit, for a significand other than 0.
DecimalExpansion expandDecimal(std::uint64_t significand, int binaryExponent);
// At least 24 leading digits and whether any other is nonzero: enough to round
// to 21 or fewer, and far cheaper where the exact value has thousands.
DecimalExpansion leadingDecimal(std::uint64_t significand, int binaryExponent);
// leadingDecimal of the magnitude of a finite value other than zero; a
// denormal's binary exponent is that of the smallest normals.
DecimalExpansion leadingDecimal(const ExtendedFields &fields);

// The value over the unit of its kept-th significant digit, rounded once to
// nearest, ties to even, as decimal digits: kept digits, one more after a carry
// ("999" kept 2 is "100"). With kept 0 or less the unit is above the first
// digit, and the text is "1" or "0".
std::string roundedDigits(const DecimalExpansion &exact, int kept);

// "d.ddde+XX" with `digits` significant digits (no point for one), rounded once
// to nearest, ties to even, and an exponent of at least two digits: what
// printf's "%.*e" with precision digits - 1 prints for the exact value.
std::string scientificText(const DecimalExpansion &exact, int digits);

// Every digit of a whole number from expandDecimal, as printf's "%.0f" prints it.
std::string wholeText(const DecimalExpansion &exact);

}  // namespace notation
