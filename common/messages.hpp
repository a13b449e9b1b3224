// The system's four messages: the only texts any plug-in raises.
#pragma once

#include <cstdlib>

#include "mex.h"

inline constexpr const char *kTooManyOutputs = "Too many output arguments.";
inline constexpr const char *kIncorrectArgumentCount = "Incorrect number of arguments.";
inline constexpr const char *kIncompatibleDimensions = "Incompatible dimensions.";
inline constexpr const char *kWrongDataType = "Wrong data type.";

// Ends the call with one of the messages. The host's error call never returns;
// not every MEX header says so, hence the abort the compiler can rely on.
[[noreturn]] inline void raiseError(const char *message) {
  mexErrMsgTxt(message);
  std::abort();
}
