// Cross product kernels: r = a x b for every vector pair, the first operand the
// left factor. Blocks are packed extended values; an imaginary pointer is null
// for a real operand or result. n is the result's byte count, lowered by 30 per
// vector; the first vector is always handled.
#pragma once

#include "../../common/arithmetic.hpp"
#include "../../common/pair_kernel.hpp"

// The three shape cases (PairKernels: firstFixed, secondFixed, each) on each arithmetic.
extern const KernelTable<PairKernels> kCrossKernels;
inline constexpr PairCaseNames kCrossCases = {"crossFirstFixed", "crossSecondFixed", "crossEach"};
