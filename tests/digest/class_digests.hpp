// The digests of the extended class's compiled kernels, built into the digest
// tool and computed in its process: each family on a fixed seeded input set
// of every value class, on every arithmetic the build has (the SIMD one on
// every target the machine runs, or on XV_SIMD_TARGET's alone), every result
// checked bit for bit against the oracle's class formulas. One digest a
// family, the SHA-256 of its result bytes, given only when every path gave the
// expected bytes: so the same on every path, and equal across builds exactly
// when the plug-ins' are.
#pragma once

#include <vector>

#include "digest_lines.hpp"

namespace xvdigest {

// Named "extended.FAMILY".
std::vector<FamilyDigest> classKernelDigests();

}  // namespace xvdigest
