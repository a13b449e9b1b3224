// The SIMD kernels built once more per target with faulty lane rules, for the
// test that shows the SIMD checks catch each fault on every target.
#pragma once

#include <cstddef>

#include "extended_value.hpp"

namespace kerneltest {

enum class LaneFault {
  none,             // the kernels' own rules
  tiesAway,         // ties rounded away from zero
  lostSticky,       // no sticky bit below an alignment shift of 64 and more
  leadingZerosOff,  // every leading-zero count one too high
  exponentRange,    // results with exponent 0 or 7FFF kept on the vector path
};
inline constexpr LaneFault kLaneFaults[] = {LaneFault::none, LaneFault::tiesAway,
                                            LaneFault::lostSticky, LaneFault::leadingZerosOff,
                                            LaneFault::exponentRange};
const char *nameOf(LaneFault fault);

// The sums and the real scaling: between them every lane operation and rule
// (the dot product only chains the same two operations); and the class's
// plus, minus and times on runs of single values.
enum class LaneKernel { add, scale, plus, minus, times };

// The kernel with the fault on the target dispatched now: out vector j from a
// vector j and b vector (or, for scale, scalar) j, the blocks moving stepA and
// stepB bytes per vector; for the class's runs, out value j from a value j and
// b value j, stepA and stepB bytes a value.
void runPlanted(LaneFault fault, LaneKernel kernel, unsigned char *out, const unsigned char *a,
                Count stepA, const unsigned char *b, Count stepB, std::size_t n);

}  // namespace kerneltest
