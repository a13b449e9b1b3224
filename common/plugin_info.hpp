// What the layer knows of the plug-in it is built into: its row of the
// catalog of plug-ins (plugins/catalog.txt, made into catalog.hpp by the build).
#pragma once

struct PluginInfo {
  const char *name;
  int operands;
  const char *title;  // the banner's title
  const char *fileVersion;
};
