// Length and squared norm of every 3-vector: one real value per vector. The
// imaginary pointer is null for a real operand; count is ten per vector (the
// destination's byte count), lowered by 10 per vector.
#pragma once

#include "../../common/arithmetic.hpp"
#include "../../common/extended_value.hpp"

using MeasureKernel = void(unsigned char *destination, const unsigned char *real,
                           const unsigned char *imaginary, Count count);

// The lengths (lirnet's) and the squared norms (gorlen's) on each arithmetic,
// and the names of the two kernel cases.
extern const KernelTable<MeasureKernel *> kLengthKernels;
extern const KernelTable<MeasureKernel *> kSquaredNormKernels;
inline constexpr const char *kLengthCase = "length";
inline constexpr const char *kSquaredNormCase = "squaredNorm";
