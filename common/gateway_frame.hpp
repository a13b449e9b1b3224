// The first steps of every gateway: output count, banner, argument count.
#pragma once

#include <string>

#include "../plugins/catalog.hpp"

// The help banner: an empty line, the title, an empty line, the tab-indented
// credit line, an empty line.
std::string bannerText(const PluginInfo &self);

// Raises "Too many output arguments." for more than one output, prints the
// banner and returns false for a call without arguments, raises "Incorrect
// number of arguments." for any count other than the plug-in's; otherwise true.
bool passFrame(const PluginInfo &self, int nlhs, int nrhs);
