// .npy files on disk: the whole file read (its size checked against the
// budget before a byte of it is) and decoded by npy_format, and long double
// files written. Messages name the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "memory_budget.hpp"
#include "npy_format.hpp"

namespace notation {

// Throws NotationError "FILE: PROBLEM", FILE the path as given.
void readNpyFile(const std::string &path, MemoryBudget &budget, const NpyAllocate &allocate);

// Writes the array of these dimensions (10-byte values, column-major; imag
// null for a real array) as a Fortran-order <f16 or <c32 file.
void writeNpyFile(const std::string &path, const std::vector<std::size_t> &dims,
                  const std::uint8_t *real, const std::uint8_t *imag);

}  // namespace notation
