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

// Medians of three runs of xvsimdbench at 9cfe81d (the scalings in the
// component layout, the dot product's paired chunks) and, for the sums and the
// class's sums and differences, three more at 79a24e2 (the lane sums as
// landed); AVX2 forced on an AVX-512 CPU. A case takes a row only where no run
// of the three passed 1.0 and no median 0.95. Each group of AVX-512 rows names
// the soak of its code.
inline constexpr SimdDefault kSimdDefaults[] = {
    // The sums, at 79a24e2, on its soak.
    {"addEach", "AVX3_DL", "0.42 / 0.43, signed 0.53 / 0.55"},
    {"addEach", "AVX3", "0.42 / 0.43, signed 0.53 / 0.54"},
    {"addEach", "AVX2", "0.65 / 0.66, signed 0.87 / 0.89"},
    {"addFixed", "AVX3_DL", "0.55 / 0.56, signed 0.72 / 0.73"},
    {"addFixed", "AVX3", "0.55 / 0.57, signed 0.72 / 0.74"},
    // The scalings, on the soak of d9518bd (their code at 9cfe81d).
    {"scaleEach", "AVX3_DL", "0.36 / 0.38, signed 0.36 / 0.39"},
    {"scaleEach", "AVX3", "0.36 / 0.38, signed 0.36 / 0.38"},
    {"scaleEach", "AVX2", "0.58 / 0.59, signed 0.58 / 0.59"},
    {"scaleVectorFixed", "AVX3_DL", "0.45 / 0.45, signed 0.42 / 0.45"},
    {"scaleVectorFixed", "AVX3", "0.45 / 0.45, signed 0.42 / 0.45"},
    {"scaleVectorFixed", "AVX2", "0.78 / 0.77, signed 0.78 / 0.76"},
    {"scaleScalarFixed", "AVX3_DL", "0.40 / 0.42, signed 0.40 / 0.41"},
    {"scaleScalarFixed", "AVX3", "0.40 / 0.41, signed 0.40 / 0.42"},
    {"scaleScalarFixed", "AVX2", "0.67 / 0.68, signed 0.67 / 0.67"},
    // The dot product of two walking blocks, at 9cfe81d, on its soak and that
    // of 79a24e2 (the same chunks on the lane sums as landed).
    {"dotEach", "AVX3_DL", "0.59 / 0.62, signed 0.76 / 0.78"},
    {"dotEach", "AVX3", "0.59 / 0.63, signed 0.76 / 0.77"},
    // The class's element-wise runs (elementwise_kernels.hpp), 10^3 / 10^6
    // values: the sums and differences at 79a24e2, on its soak; the products
    // at 9cfe81d, on the soak of d9518bd (their code the same).
    {"plusEach", "AVX3_DL", "0.43 / 0.43, signed 0.54 / 0.54"},
    {"plusEach", "AVX3", "0.43 / 0.43, signed 0.54 / 0.55"},
    {"plusEach", "AVX2", "0.66 / 0.66, signed 0.87 / 0.92"},
    {"plusFirstHeld", "AVX3_DL", "0.40 / 0.38, signed 0.52 / 0.50"},
    {"plusFirstHeld", "AVX3", "0.40 / 0.38, signed 0.52 / 0.50"},
    {"plusFirstHeld", "AVX2", "0.63 / 0.63, signed 0.85 / 0.87"},
    {"plusSecondHeld", "AVX3_DL", "0.40 / 0.39, signed 0.52 / 0.50"},
    {"plusSecondHeld", "AVX3", "0.40 / 0.39, signed 0.52 / 0.50"},
    {"plusSecondHeld", "AVX2", "0.64 / 0.63, signed 0.85 / 0.85"},
    {"minusEach", "AVX3_DL", "0.53 / 0.57, signed 0.53 / 0.55"},
    {"minusEach", "AVX3", "0.53 / 0.58, signed 0.53 / 0.55"},
    {"minusEach", "AVX2", "0.85 / 0.84, signed 0.83 / 0.88"},
    {"minusFirstHeld", "AVX3_DL", "0.54 / 0.51, signed 0.53 / 0.52"},
    {"minusFirstHeld", "AVX3", "0.54 / 0.48, signed 0.53 / 0.51"},
    {"minusFirstHeld", "AVX2", "0.90 / 0.84, signed 0.88 / 0.88"},
    {"minusSecondHeld", "AVX3_DL", "0.52 / 0.45, signed 0.52 / 0.47"},
    {"minusSecondHeld", "AVX3", "0.52 / 0.45, signed 0.52 / 0.48"},
    {"minusSecondHeld", "AVX2", "0.87 / 0.76, signed 0.85 / 0.82"},
    {"timesEach", "AVX3_DL", "0.37 / 0.37, signed 0.37 / 0.38"},
    {"timesEach", "AVX3", "0.37 / 0.37, signed 0.37 / 0.37"},
    {"timesEach", "AVX2", "0.55 / 0.55, signed 0.55 / 0.54"},
    {"timesFirstHeld", "AVX3_DL", "0.30 / 0.28, signed 0.29 / 0.28"},
    {"timesFirstHeld", "AVX3", "0.28 / 0.28, signed 0.30 / 0.29"},
    {"timesFirstHeld", "AVX2", "0.41 / 0.47, signed 0.48 / 0.46"},
    {"timesSecondHeld", "AVX3_DL", "0.29 / 0.28, signed 0.29 / 0.28"},
    {"timesSecondHeld", "AVX3", "0.29 / 0.28, signed 0.29 / 0.28"},
    {"timesSecondHeld", "AVX2", "0.48 / 0.47, signed 0.48 / 0.47"},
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
