// libmx is built with hidden visibility. It exports the MX functions
// (matrix.h), the host's C++ entry points (mexhost.hpp), and the few internals
// libmex calls, each marked MEXHOST_FOR_MEX where it is declared: the per-call
// context, the error that ends a call, persistence and the guard-page checks.
// The host tests check that libmx exports no internal that libmex does not use.
#pragma once

#define MEXHOST_FOR_MEX __attribute__((visibility("default")))

// For the host's few objects that outlive single calls (the block registry,
// the call context, the functions mexCallMATLAB reaches): built before any
// other object of the library and so destroyed after all of them, when the
// library is unloaded (dlclose of a command file, or exit). A plug-in's exit
// hook, run by a Plugin destroyed during static destruction, still releases
// its blocks and calls back; nothing the library made outlives its unloading.
#define MEXHOST_LIBRARY_LIFETIME __attribute__((init_priority(101)))
