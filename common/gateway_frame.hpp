// The first steps of every gateway: output count, banner, argument count.
#pragma once

#include "plugin_info.hpp"

// The last line of every banner.
inline constexpr const char *kCreditLine = "Extended-precision 3-vector toolbox, 2026.";

// Raises "Too many output arguments." for more than one output, prints the
// banner and returns false for a call without arguments, raises "Incorrect
// number of arguments." for any count other than the plug-in's, and the
// arithmetic switch's message where XV_ARITHMETIC cannot be honoured; otherwise
// true.
bool passFrame(const PluginInfo &self, int nlhs, int nrhs);
