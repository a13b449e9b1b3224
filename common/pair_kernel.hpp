// The form of every kernel of the two-operand plug-ins: the result's real and
// imaginary blocks, then the first operand's, then the second's; an imaginary
// pointer is null for a real operand or result. n is the kernel counter. A
// function type, so that headers declare kernels with it and callers hold
// `PairKernel *`.
#pragma once

#include "extended_value.hpp"

using PairKernel = void(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                        const unsigned char *ai, const unsigned char *br, const unsigned char *bi,
                        Count n);

// A family's kernels for the three shape cases: the first operand a single
// vector, the second operand single (a single scalar, for scaling), both of the
// same shape.
struct PairKernels {
  PairKernel *firstFixed;
  PairKernel *secondFixed;
  PairKernel *each;
};

// The names of a family's three shape cases, as the default path table
// (default_paths.hpp) and the SIMD benchmark know them.
struct PairCaseNames {
  const char *firstFixed;
  const char *secondFixed;
  const char *each;
};
