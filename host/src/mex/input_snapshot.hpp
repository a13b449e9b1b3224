// A byte-for-byte record of an input, to show that a call left it as it was.
#pragma once

#include <string>

#include "matrix.h"

namespace mexhost::detail {

// Class, class name, dimensions, complexity, every byte of every block, and the
// same for every field and cell, recursively.
std::string snapshot(const mxArray *array);

}  // namespace mexhost::detail
