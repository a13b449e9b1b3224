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

// The plug-ins' cases: medians of three runs of xvsimdbench at 27ab5ce, AVX2
// forced on an AVX-512 CPU.
inline constexpr SimdDefault kSimdDefaults[] = {
    {"addEach", "AVX3_DL", "0.44 / 0.50, signed 0.63 / 0.68; the soak of 27ab5ce"},
    {"addEach", "AVX3", "0.48 / 0.49, signed 0.63 / 0.69; the soak of 27ab5ce"},
    {"addFixed", "AVX3_DL", "0.56 / 0.56, signed 0.81 / 0.82; the soak of 27ab5ce"},
    {"addFixed", "AVX3", "0.56 / 0.56, signed 0.81 / 0.82; the soak of 27ab5ce"},
    {"scaleEach", "AVX3_DL",
     "0.55 / 0.56, signed 0.54 / 0.56; the soak of 398cc45, the arithmetic and layout of 27ab5ce"},
    {"scaleEach", "AVX3",
     "0.55 / 0.56, signed 0.54 / 0.56; the soak of 398cc45, the arithmetic and layout of 27ab5ce"},
    {"scaleEach", "AVX2",
     "0.82 / 0.83, signed 0.82 / 0.84; the soak of 398cc45, the arithmetic and layout of 27ab5ce"},
    {"scaleVectorFixed", "AVX3_DL",
     "0.74 / 0.74, signed 0.74 / 0.74; the soak of 398cc45, the arithmetic and layout of 27ab5ce"},
    {"scaleVectorFixed", "AVX3",
     "0.74 / 0.74, signed 0.74 / 0.73; the soak of 398cc45, the arithmetic and layout of 27ab5ce"},
    {"scaleScalarFixed", "AVX3_DL",
     "0.49 / 0.49, signed 0.51 / 0.56; the soak of 398cc45, the arithmetic and layout of 27ab5ce"},
    {"scaleScalarFixed", "AVX3",
     "0.49 / 0.49, signed 0.53 / 0.52; the soak of 398cc45, the arithmetic and layout of 27ab5ce"},
    {"scaleScalarFixed", "AVX2",
     "0.81 / 0.81, signed 0.82 / 0.82; the soak of 398cc45, the arithmetic and layout of 27ab5ce"},
    // The class's element-wise runs (elementwise_kernels.hpp), 10^3 / 10^6 values.
    {"plusFirstHeld", "AVX3_DL", "0.44 / 0.45, signed 0.61 / 0.64; soak of 31998c2"},
    {"plusFirstHeld", "AVX3", "0.44 / 0.46, signed 0.61 / 0.62; soak of 31998c2"},
    {"plusSecondHeld", "AVX3_DL", "0.44 / 0.49, signed 0.62 / 0.62; soak of 31998c2"},
    {"plusSecondHeld", "AVX3", "0.45 / 0.46, signed 0.62 / 0.64; soak of 31998c2"},
    {"minusEach", "AVX3_DL", "0.68 / 0.84, signed 0.68 / 0.73; soak of 31998c2"},
    {"minusEach", "AVX3", "0.68 / 0.74, signed 0.68 / 0.74; soak of 31998c2"},
    {"minusFirstHeld", "AVX3_DL", "0.62 / 0.61, signed 0.62 / 0.61; soak of 31998c2"},
    {"minusFirstHeld", "AVX3", "0.62 / 0.61, signed 0.62 / 0.61; soak of 31998c2"},
    {"minusSecondHeld", "AVX3_DL", "0.63 / 0.61, signed 0.62 / 0.60; soak of 31998c2"},
    {"minusSecondHeld", "AVX3", "0.64 / 0.60, signed 0.62 / 0.60; soak of 31998c2"},
    {"timesEach", "AVX3_DL", "0.44 / 0.46, signed 0.44 / 0.49; soak of 31998c2"},
    {"timesEach", "AVX3", "0.44 / 0.47, signed 0.44 / 0.49; soak of 31998c2"},
    {"timesEach", "AVX2", "0.67 / 0.69, signed 0.67 / 0.70"},
    {"timesFirstHeld", "AVX3_DL", "0.39 / 0.42, signed 0.39 / 0.38; soak of 31998c2"},
    {"timesFirstHeld", "AVX3", "0.39 / 0.39, signed 0.39 / 0.38; soak of 31998c2"},
    {"timesFirstHeld", "AVX2", "0.62 / 0.63, signed 0.62 / 0.63"},
    {"timesSecondHeld", "AVX3_DL", "0.40 / 0.42, signed 0.39 / 0.67; soak of 31998c2"},
    {"timesSecondHeld", "AVX3", "0.38 / 0.37, signed 0.39 / 0.68; soak of 31998c2"},
    {"timesSecondHeld", "AVX2", "0.53 / 0.59, signed 0.54 / 0.87"},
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
