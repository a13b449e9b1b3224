// What the layer knows of the plug-in it is built into: its row of the
// catalog of plug-ins (plugins/catalog.hpp, which sits above this layer).
#pragma once

struct PluginInfo {
  const char *name;
  int operands;
  const char *title;  // the banner's title
  const char *fileVersion;
};
