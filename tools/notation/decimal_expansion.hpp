// The exact decimal value of a binary number of the value format, and printf's
// %.*e form of it, in integer arithmetic: the text never depends on the C
// library's long double, which is another format on most machines.
#pragma once

#include <cstdint>
#include <string>

#include "extended_bits.hpp"

namespace notation {

// significand x 2^binaryExponent = 0.d1 d2 d3 ... x 10^(exponent + 1), d1 not 0.
struct DecimalExpansion {
  std::string digits;  // every digit of the exact value, trailing zeros dropped
  int exponent = 0;    // of the first digit
};

// For a significand other than 0.
DecimalExpansion expandDecimal(std::uint64_t significand, int binaryExponent);
// The magnitude of a finite value other than zero; a denormal's binary
// exponent is that of the smallest normals.
DecimalExpansion expandDecimal(const ExtendedFields &fields);

// "d.ddde+XX" with `digits` significant digits (no point for one), rounded once
// to nearest, ties to even, and an exponent of at least two digits: what
// printf's "%.*e" with precision digits - 1 prints for the exact value.
std::string scientificText(const DecimalExpansion &exact, int digits);

// Every digit of a whole number, as printf's "%.0f" prints it.
std::string wholeText(const DecimalExpansion &exact);

}  // namespace notation
