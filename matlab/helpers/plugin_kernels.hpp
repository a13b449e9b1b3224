// The runs that a plug-in's kernel computes in the very order of the class's
// element-wise kernels, handed to that kernel: a same-shape sum of 3-vector
// blocks to the addition plug-in's, 3-row blocks times a row of scalars (or
// one scalar) to the scaling plug-in's. Both give the bits the class's own
// kernels give; the plug-ins' loops are the ones tuned.
#pragma once

#include "implicit_expansion.hpp"

enum class PluginRun { none, add, multiply };

// True when the run was computed; false leaves it to the class's kernels.
bool runOnPluginKernel(PluginRun kind, unsigned char *rr, unsigned char *ri,
                       const unsigned char *ar, const unsigned char *ai, const unsigned char *br,
                       const unsigned char *bi, const ExpansionRun &run);
