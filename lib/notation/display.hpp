// How extended values are shown, by the runner and by the class's display: each
// value as the shortest decimal that reads back to the same 80 bits, laid out as
// Octave shows a double matrix; or, with --hex, the exact bits one value a line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "extended_bits.hpp"
#include "mex.h"

namespace notation {

// The shortest decimal (at most 21 significant digits) that decimalToExtended
// reads back to the same bits, with a leading '-' for a set sign bit ("0.1",
// "-0", "1.5e+300"); "Inf", "-Inf"; for the quiet NaN without payload "NaN" with
// the sign set (the default NaN) and "-NaN" with it clear, as the reader takes
// those words. Every other NaN, pseudo-NaNs, pseudo-infinities, pseudo-denormals
// and unnormals show as '#' and their 20 hex digits, so no two encodings share a
// text.
std::string formatExtended(const Ext80 &value);

// The values of an extended array: logical dimensions, and its blocks of ten
// bytes a value in column-major order (imag null for a real array).
struct ExtendedArray {
  std::vector<std::size_t> dims;
  const std::uint8_t *real = nullptr;
  const std::uint8_t *imag = nullptr;
};

// The array as Octave shows a double matrix of that shape: "NAME = v" for one
// value, "NAME = [](0x3)" for none, else rows and columns, each column as wide
// as its widest entry with the decimal points of its numerals aligned, split
// into groups of columns that fit `width` characters and, past two dimensions, one
// "ans(:,:,k) =" page per 2-D slice. An empty name gives disp's form (no header).
std::string displayArray(const ExtendedArray &array, std::string_view name, std::size_t width);

// The storage array of a well-formed extended object (class "extended", field 0
// an int8 array with a leading 10), else null.
const mxArray *extendedStorage(const mxArray *result);

// The text shown for a result: an extended object as `ans` in 80 columns (or,
// with hex, its storage dimensions and raw values one a line); anything else as
// one line `class CLASS D1x...xDk`.
std::string displayResult(const mxArray *result, bool hex);

}  // namespace notation
