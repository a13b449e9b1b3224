// Our host's arrays as Octave values: the blocks of a result are handed over
// to Octave without a copy where the block store lets go of them.
#pragma once

#include <octave/ov.h>

#include <string>

#include "mexhost_embed.hpp"

namespace bridge {

// Takes what it can out of `array`, which the caller destroys afterwards.
octave_value fromHost(const std::string &command, mxArray_tag *array);

}  // namespace bridge
