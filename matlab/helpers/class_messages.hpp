// The messages of the class's arithmetic helpers, each "extended: OP: ..."
// with the operation's name first, and the one call that raises them.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "mex.h"

// %s: the operation, then the two operands' sizes.
inline constexpr const char *kSizesDisagree = "extended: %s: sizes %s and %s do not agree";
// %s: the operation, then the operand's class.
inline constexpr const char *kCannotUseClass = "extended: %s: cannot use a %s operand";
// %s: the operation, then the first joined operand's size and the other's.
inline constexpr const char *kDimensionsMismatch = "extended: %s: dimensions mismatch (%s vs %s)";

// %s: the operation.
inline constexpr const char *kComplexUnordered =
    "extended: %s: complex values are not ordered; order abs(x) or real(x)";
inline constexpr const char *kRealOnly = "extended: %s: takes real values";
inline constexpr const char *kBadDimension = "extended: %s: DIM must be a positive integer";
inline constexpr const char *kTooManyResults = "extended: %s: too many output arguments";

// %s: the operation, then the two operands' sizes.
inline constexpr const char *kInnerDimensions =
    "extended: %s: inner dimensions of %s and %s do not agree";
// %s: the operation.
inline constexpr const char *kNoMatrixDivision =
    "extended: %s: matrix division of two non-scalars is not supported (no solvers); use ./ or .\\";

// Ends the call with the message built from format; the identifier is
// "extended:OP".
[[noreturn]] inline void raiseClassError(const char *op, const char *format, ...) {
  char text[512];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  char id[64];
  std::snprintf(id, sizeof id, "extended:%s", op);
  mexErrMsgIdAndTxt(id, "%s", text);
  std::abort();  // not every MEX header marks the error call as not returning
}
