// The system's four messages, and the arithmetic switch's three: the only
// texts any plug-in raises. Free of the MEX header, so that the Octave bridge,
// which names each message, can include it beside Octave's own headers.
#pragma once

inline constexpr const char *kTooManyOutputs = "Too many output arguments.";
inline constexpr const char *kIncorrectArgumentCount = "Incorrect number of arguments.";
inline constexpr const char *kIncompatibleDimensions = "Incompatible dimensions.";
inline constexpr const char *kWrongDataType = "Wrong data type.";

// Raised by every call of a load whose XV_ARITHMETIC cannot be honoured.
inline constexpr const char *kUnknownArithmetic = "XV_ARITHMETIC must be x87, software or simd.";
inline constexpr const char *kNoX87Arithmetic =
    "XV_ARITHMETIC is x87, but this machine has no x87 unit.";
inline constexpr const char *kUnknownSimdTarget =
    "XV_SIMD_TARGET names no SIMD target this machine runs.";
