// The class's kernels of one value that compute: n elements of the operand's
// blocks (an imaginary pointer null for a real one) into the result's.
#pragma once

#include "arithmetic.hpp"
#include "extended_value.hpp"

using UnaryKernel = void(unsigned char *rr, unsigned char *ri, const unsigned char *xr,
                         const unsigned char *xi, Count n);

struct UnaryKernels {
  // Real x: sqrt(x) rounded once; with ri, a negative x gives (+0, sqrt(-x))
  // and any other (sqrt(x), +0).
  UnaryKernel *sqrtReal;
  // Complex x: m = sqrt(xr*xr + xi*xi), t = sqrt((|xr| + m) * 0.5); for xr
  // >= 0 (t, xi / (t + t)), else (|xi| / (t + t), t with the sign of xi); t
  // zero gives (t, xi). Each step rounded once.
  UnaryKernel *sqrtComplex;
  // Complex x: sqrt(xr*xr + xi*xi), the length plug-in's order (real result).
  UnaryKernel *absComplex;
  // Complex x: (xr / m, xi / m) with m as absComplex's; m zero gives x.
  UnaryKernel *signComplex;
};

extern const KernelTable<UnaryKernels> kUnaryKernels;
