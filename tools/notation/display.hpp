// How a result is shown: MATLAB's look by default (21 significant digits per
// value, one value a line in column-major order), or exact bits with --hex.
#pragma once

#include <string>

#include "extended_bits.hpp"
#include "mex.h"

namespace notation {

// 21 significant digits ("-3.00000000000000000000e+00"), or Inf, -Inf, NaN.
// Encodings the x87 unit refuses as operands (unnormals, pseudo-NaNs and
// pseudo-infinities) show as NaN; pseudo-denormals show as the number they stand for.
std::string formatExtended(const Ext80 &value);
// "a + bi" or "a - bi"; a NaN imaginary part shows as "+ NaNi".
std::string formatComplex(const Ext80 &real, const Ext80 &imag);

// The text shown for a result: an extended object as `ans =` and its values (or,
// with hex, its storage dimensions and raw values); anything else as one line
// `class CLASS D1x...xDk`.
std::string displayResult(const mxArray *result, bool hex);

}  // namespace notation
