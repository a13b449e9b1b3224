// The one list of the plug-ins. The build (CMakeLists.txt reads the rows below),
// the gateways, the tests and the runner all take names, operand counts, banner
// titles and file versions from here. One row per plug-in, one line per row.
#pragma once

#include "../common/plugin_info.hpp"

inline constexpr PluginInfo kPlugins[] = {
    // clang-format off
    {"kelpin", 2, "Vector cross product.", "1.0.0.4"},
    {"perrik", 2, "Vector dot product.", "1.0.0.4"},
    {"tagsel", 2, "Vector multiplication.", "1.0.0.4"},
    {"quomar", 2, "Vector addition.", "1.0.0.6"},
    {"lirnet", 1, "Vector length.", "1.0.0.4"},
    {"gorlen", 1, "Vector norm.", "1.0.0.4"},
    // clang-format on
};

inline constexpr const char *kProductVersion = "1.0.0.2";
inline constexpr const char *kVersionComment = "MEX-function for MATLAB 6.0 or newer.";

// The row of `name`; a name missing from the list fails to compile where it is
// looked up in a constant expression.
constexpr const PluginInfo &pluginInfo(const char *name) {
  for (const PluginInfo &info : kPlugins) {
    const char *a = info.name;
    const char *b = name;
    while (*a != '\0' && *a == *b) {
      ++a;
      ++b;
    }
    if (*a == *b) {
      return info;
    }
  }
  throw "plug-in missing from the catalog";
}
