// What every command file of the bridge is made of: the plug-in's gateway,
// linked in, and one call of it through our host's call driver.
#pragma once

#include <octave/ovl.h>

#include "mexhost_embed.hpp"

// The plug-in's own entry point, compiled once for the .mexa64 and the .oct.
extern "C" void mexFunction(int nlhs, mxArray_tag *plhs[], int nrhs, const mxArray_tag *prhs[]);

namespace bridge {

// Octave's arguments in, the plug-in's first output (if it set one) out. A
// plug-in's error ends the call inside the host and is raised here with its
// text exactly, after whatever the call printed.
octave_value_list call(mexhost::Plugin &plugin, const octave_value_list &args, int nargout);

}  // namespace bridge
