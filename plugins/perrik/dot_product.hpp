// Conjugating dot product kernels: conj(a0) b0 + conj(a1) b1 + conj(a2) b2, one
// value per vector pair. Pointer and counter rules as for the cross product,
// except that n is the result's byte count, lowered by 10 per vector.
#pragma once

#include "../../common/arithmetic.hpp"
#include "../../common/pair_kernel.hpp"

// The three shape cases (PairKernels: firstFixed, secondFixed, each) on each arithmetic.
extern const KernelTable<PairKernels> kDotKernels;
inline constexpr PairCaseNames kDotCases = {"dotFirstFixed", "dotSecondFixed", "dotEach"};
// Its SIMD real variant (dot_product_simd.cpp): rr value j = the dot product of
// ar vector j and br vector j, the blocks moving stepA and stepB bytes per vector.
void dotRealSimd(unsigned char *rr, const unsigned char *ar, Count stepA, const unsigned char *br,
                 Count stepB, Count vectors);
