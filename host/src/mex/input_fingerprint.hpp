// A fingerprint of an input, to show that a call left it as it was. It is
// folded as the input is read, so checking an input of any size takes no
// memory of its own: the check never makes a call run out.
#pragma once

#include <array>
#include <cstdint>

#include "matrix.h"

namespace mexhost::detail {

using Fingerprint = std::array<std::uint64_t, 4>;

// Class, class name, dimensions, complexity, every byte of every block, and the
// same for every field and cell, recursively. A change to any one 8-byte word
// of that record always changes the fingerprint; a wider change (this is no
// cryptographic hash) could leave it as it was only by coincidence.
Fingerprint fingerprint(const mxArray *array);

}  // namespace mexhost::detail
