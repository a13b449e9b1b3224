// Scaling kernels: 3-vectors (a) times scalars (b), complex values multiplied as
// complex numbers. n is the result's byte count, lowered by 30 per result vector.
#pragma once

#include "../../common/arithmetic.hpp"
#include "../../common/pair_kernel.hpp"

// scaleVectorFixed (the vector single), scaleScalarFixed (the scalar
// single) and scaleEach on each arithmetic.
extern const KernelTable<PairKernels> kScaleKernels;
