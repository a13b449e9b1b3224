// Scaling kernels: 3-vectors (a) times scalars (b), complex values multiplied as
// complex numbers. n is the result's byte count, lowered by 30 per result vector.
#pragma once

#include "../../common/arithmetic.hpp"
#include "../../common/pair_kernel.hpp"

// The three shape cases (PairKernels: firstFixed the vector single,
// secondFixed the scalar single, each) on each arithmetic.
extern const KernelTable<PairKernels> kScaleKernels;
inline constexpr PairCaseNames kScaleCases = {"scaleVectorFixed", "scaleScalarFixed", "scaleEach"};
// Its SIMD real variant (vector_scaling_simd.cpp): rr vector j = ar vector j
// times br scalar j, the blocks moving stepA and stepB bytes per vector.
void scaleRealSimd(unsigned char *rr, const unsigned char *ar, Count stepA, const unsigned char *br,
                   Count stepB, Count vectors);
