// Where the SIMD kernels are the default: with XV_ARITHMETIC unset, a kernel
// case (a family's shape case, named as the benchmarks name it) takes the SIMD
// path on the targets a row below names, and the x87 (the software arithmetic
// where there is no x87) everywhere else. A case takes a row only where SIMD /
// x87 is at most 1.0 on the positive and on the signed stream at 10^3 and
// 10^6 vectors, in the run recorded in docs/performance.md; each row carries
// those figures (positive 10^3 / 10^6, signed 10^3 / 10^6). A row for an
// AVX-512 target (AVX3, AVX3_DL) also needs a soak of that target's code
// recorded on an AVX-512 machine (docs/reliability.md), which it names.
// The real variants alone have SIMD kernels; a complex call takes the x87.
#pragma once

#include <cstring>

struct SimdDefault {
  const char *kernelCase;
  const char *target;  // Highway's name of the target
  const char *measured;
};

inline constexpr SimdDefault kSimdDefaults[] = {
    {"scaleEach", "AVX3_DL", "0.69 / 0.89, signed 0.62 / 0.71; soak of 1e093d3"},
    {"scaleEach", "AVX3", "0.73 / 0.67, signed 0.62 / 0.74; soak of 1e093d3"},
    {"scaleScalarFixed", "AVX3_DL", "0.57 / 0.82, signed 0.68 / 0.84; soak of 1e093d3"},
    {"scaleScalarFixed", "AVX3", "0.57 / 0.92, signed 0.68 / 0.57; soak of 1e093d3"},
};

// Whether some row names the case, on any target.
inline bool hasSimdDefault(const char *kernelCase) {
  for (const SimdDefault &row : kSimdDefaults) {
    if (std::strcmp(row.kernelCase, kernelCase) == 0) return true;
  }
  return false;
}

// Whether the case takes the SIMD path by default on the target.
inline bool simdByDefault(const char *kernelCase, const char *target) {
  for (const SimdDefault &row : kSimdDefaults) {
    if (std::strcmp(row.kernelCase, kernelCase) == 0 && std::strcmp(row.target, target) == 0) {
      return true;
    }
  }
  return false;
}
