// printf's numeric conversions of one extended value, from its exact decimal
// expansion in integer code: %e, %f and %g round the exact binary value once
// (to nearest, ties to even) at any precision, and %d, %i and %u print whole
// values exactly. Elsewhere the conversions follow what Octave prints for a
// double: a value %d cannot show exactly goes to %g with the same flags, width
// and precision, and infinities and NaNs are words padded with blanks.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "extended_bits.hpp"

namespace notation {

struct Conversion {
  bool leftAlign = false;  // '-'
  bool plus = false;       // '+'
  bool space = false;      // ' '
  bool zeroPad = false;    // '0'
  bool alternate = false;  // '#'
  int width = 0;
  int precision = -1;  // none given
  char type = 'g';     // one of d i u e E f F g G
};

// "%[flags][width][.precision][l|h|L]type" with one of the types above; null
// for any other text. Width and precision beyond a million are refused.
std::optional<Conversion> parseConversion(std::string_view text);

std::string formatConversion(const Ext80 &value, const Conversion &conversion);

}  // namespace notation
