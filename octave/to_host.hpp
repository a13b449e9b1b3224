// Octave values as our host's arrays, for one call: blocks are borrowed from
// Octave wherever the layouts agree, and only converted where they do not
// (interleaved complex values, one-byte text).
#pragma once

#include <octave/ov.h>

#include <memory>
#include <string>
#include <vector>

#include "mexhost_embed.hpp"

namespace bridge {

// What the host arrays of a call point into: Octave's arrays themselves (which
// keeps their data alive) and the converted copies. Released after the call.
using Keep = std::vector<std::shared_ptr<const void>>;

// Raises an Octave error naming the command for a value the host has no form
// for (classdef objects, Java objects, ...).
mexhost::ArrayPtr toHost(const std::string &command, const octave_value &value, Keep &keep);

}  // namespace bridge
