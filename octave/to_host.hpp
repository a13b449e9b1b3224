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

// Argument `position` (1 for the first) of a command's call, as toHost makes
// it, except an object array of more than one element: a plug-in takes one
// object an operand and reads its element 0, so that array comes over without
// its fields, and the plug-in's first read of one ends the call with the
// message put in `refusal` (left empty for any other value). The frame's
// messages and an earlier operand's come first, as for any operand.
mexhost::ArrayPtr argumentToHost(const std::string &command, const octave_value &value,
                                 int position, Keep &keep, std::string &refusal);

}  // namespace bridge
