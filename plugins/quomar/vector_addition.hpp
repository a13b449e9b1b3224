// Addition kernels, one block (real or imaginary) per call. counter is ten per
// vector and lowered by 10 per vector; the first vector is always handled.
#pragma once

#include "../../common/arithmetic.hpp"
#include "../../common/extended_value.hpp"

using AddKernel = void(unsigned char *destination, const unsigned char *first,
                       const unsigned char *second, Count counter);

struct AdditionKernels {
  // destination vector j = first vector j + second vector j (first on the left).
  AddKernel *addEach;
  // addFixed(destination, fixed, array, counter): destination vector j =
  // array vector j + fixed (the array value on the left).
  AddKernel *addFixed;
};

// The sums on each arithmetic, and the names of their two kernel cases.
extern const KernelTable<AdditionKernels> kAdditionKernels;
inline constexpr const char *kAddEachCase = "addEach";
inline constexpr const char *kAddFixedCase = "addFixed";
// Its SIMD entry (vector_addition_simd.cpp).
AddKernel addEachSimd;
AddKernel addFixedSimd;
// destination vector j = source vector j, bit for bit.
void copyVectors(unsigned char *destination, const unsigned char *source, Count counter);
// destination vector j = the one source vector, bit for bit.
void replicateVector(unsigned char *destination, const unsigned char *source, Count counter);
