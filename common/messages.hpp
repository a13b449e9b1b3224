// The system's four messages: the only texts any plug-in raises.
#pragma once

inline constexpr const char *kTooManyOutputs = "Too many output arguments.";
inline constexpr const char *kIncorrectArgumentCount = "Incorrect number of arguments.";
inline constexpr const char *kIncompatibleDimensions = "Incompatible dimensions.";
inline constexpr const char *kWrongDataType = "Wrong data type.";
