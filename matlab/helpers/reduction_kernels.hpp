// The class's reduction kernels: runs of values folded in index order, each
// step rounded once. A run is n values (n >= 0) starting at a block address,
// `stride` bytes apart (negative to walk backwards); an imaginary pointer is
// null for a real operand, and the result is complex exactly when an operand
// is. With omitNaN, a value whose real or imaginary part is a NaN (exponent
// all ones, not an infinity) is left out as if absent. They allocate nothing;
// the helper lays the runs out.
#pragma once

#include "arithmetic.hpp"
#include "extended_value.hpp"

// sum and prod: one result per run, from the first value taken (+0 or 1 for
// none); returns how many values were taken. sum adds each part left to
// right; prod multiplies as times does, cr = (pr*xr) - (pi*xi),
// ci = (pi*xr) + (pr*xi).
using FoldKernel = Count(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                         const unsigned char *ai, Count n, Count stride, bool omitNaN);
// cumsum and cumprod: every partial result, written at the run's own offsets
// in the result blocks; the first value is copied. A value left out repeats
// the partial result before it (+0 or 1 before any value).
using ScanKernel = void(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                        const unsigned char *ai, Count n, Count stride, bool omitNaN);
// The dot product: conj(a) b summed as the dot plug-in does for three values.
// Both complex: each term (ar*br) + (ai*bi) and (ar*bi) - (ai*br), added to
// the sums; a real a: the sums of ar*br and ar*bi; a real b: the sum of ar*br
// and the sum of ai*br with its sign changed last. +0 for n = 0.
using DotKernel = void(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                       const unsigned char *ai, const unsigned char *br, const unsigned char *bi,
                       Count n, Count strideA, Count strideB);
// The 2-norm: the square root of the squares (real, then imaginary part of
// each value) added left to right, as the length plug-in does for three.
using NormKernel = void(unsigned char *r, const unsigned char *ar, const unsigned char *ai, Count n,
                        Count stride);
// The value at rr (and ri) divided in place by the value at divisor.
using DivideKernel = void(unsigned char *rr, unsigned char *ri, const unsigned char *divisor);

struct ReductionKernels {
  FoldKernel *sum;
  FoldKernel *prod;
  ScanKernel *cumsum;
  ScanKernel *cumprod;
  DotKernel *dot;
  NormKernel *norm;
  DivideKernel *divide;
};

extern const KernelTable<ReductionKernels> kReductionKernels;
