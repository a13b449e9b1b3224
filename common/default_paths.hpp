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

// Medians of three runs of xvsimdbench at bdc444f (main's final code: the
// lane sums, the lane product, the dot product's record stores), AVX2, SSE4
// and SCALAR forced on an AVX-512 CPU. A case takes a row only where no run of
// the three passed 1.0 and no median reached 0.95. Every AVX-512 row rests on
// the soak of that code (bdc444f) recorded in docs/reliability.md, and on the
// earlier soaks of its kernels named with its group.
inline constexpr SimdDefault kSimdDefaults[] = {
    // The sums, on the soak of the final code and that of 79a24e2.
    {"addEach", "AVX3_DL", "0.32 / 0.35, signed 0.40 / 0.42"},
    {"addEach", "AVX3", "0.33 / 0.35, signed 0.43 / 0.45"},
    {"addEach", "AVX2", "0.58 / 0.55, signed 0.78 / 0.83"},
    {"addFixed", "AVX3_DL", "0.43 / 0.40, signed 0.55 / 0.55"},
    {"addFixed", "AVX3", "0.44 / 0.43, signed 0.59 / 0.59"},
    // The scalings, on the soak of the final code and that of d9518bd.
    {"scaleEach", "AVX3_DL", "0.34 / 0.37, signed 0.34 / 0.40"},
    {"scaleEach", "AVX3", "0.34 / 0.36, signed 0.34 / 0.38"},
    {"scaleEach", "AVX2", "0.52 / 0.53, signed 0.52 / 0.52"},
    {"scaleVectorFixed", "AVX3_DL", "0.43 / 0.43, signed 0.43 / 0.44"},
    {"scaleVectorFixed", "AVX3", "0.43 / 0.43, signed 0.43 / 0.43"},
    {"scaleVectorFixed", "AVX2", "0.68 / 0.68, signed 0.68 / 0.68"},
    {"scaleScalarFixed", "AVX3_DL", "0.33 / 0.33, signed 0.33 / 0.33"},
    {"scaleScalarFixed", "AVX3", "0.32 / 0.33, signed 0.33 / 0.35"},
    {"scaleScalarFixed", "AVX2", "0.58 / 0.59, signed 0.58 / 0.58"},
    // The dot product of two walking blocks, on the soak of the final code and
    // those of 9cfe81d and 79a24e2.
    {"dotEach", "AVX3_DL", "0.56 / 0.59, signed 0.63 / 0.66"},
    {"dotEach", "AVX3", "0.57 / 0.60, signed 0.66 / 0.68"},
    // The class's element-wise runs (elementwise_kernels.hpp), 10^3 / 10^6
    // values: the sums and differences on the soak of the final code and that
    // of 79a24e2, the products on it and that of d9518bd. The products also
    // win where SSE4 or the scalar target is a machine's best (no soak needed
    // off AVX-512).
    {"plusEach", "AVX3_DL", "0.35 / 0.34, signed 0.43 / 0.42"},
    {"plusEach", "AVX3", "0.36 / 0.36, signed 0.46 / 0.45"},
    {"plusEach", "AVX2", "0.61 / 0.61, signed 0.79 / 0.83"},
    {"plusFirstHeld", "AVX3_DL", "0.32 / 0.29, signed 0.40 / 0.38"},
    {"plusFirstHeld", "AVX3", "0.32 / 0.30, signed 0.43 / 0.41"},
    {"plusFirstHeld", "AVX2", "0.55 / 0.54, signed 0.77 / 0.79"},
    {"plusSecondHeld", "AVX3_DL", "0.31 / 0.30, signed 0.40 / 0.38"},
    {"plusSecondHeld", "AVX3", "0.32 / 0.30, signed 0.43 / 0.39"},
    {"plusSecondHeld", "AVX2", "0.55 / 0.53, signed 0.77 / 0.77"},
    {"minusEach", "AVX3_DL", "0.45 / 0.42, signed 0.45 / 0.43"},
    {"minusEach", "AVX3", "0.48 / 0.45, signed 0.48 / 0.46"},
    {"minusEach", "AVX2", "0.85 / 0.83, signed 0.84 / 0.85"},
    {"minusFirstHeld", "AVX3_DL", "0.41 / 0.40, signed 0.41 / 0.40"},
    {"minusFirstHeld", "AVX3", "0.44 / 0.42, signed 0.44 / 0.42"},
    {"minusFirstHeld", "AVX2", "0.84 / 0.82, signed 0.82 / 0.83"},
    {"minusSecondHeld", "AVX3_DL", "0.40 / 0.38, signed 0.40 / 0.38"},
    {"minusSecondHeld", "AVX3", "0.43 / 0.41, signed 0.43 / 0.41"},
    {"minusSecondHeld", "AVX2", "0.79 / 0.77, signed 0.77 / 0.78"},
    {"timesEach", "AVX3_DL", "0.30 / 0.29, signed 0.30 / 0.30"},
    {"timesEach", "AVX3", "0.30 / 0.29, signed 0.30 / 0.30"},
    {"timesEach", "AVX2", "0.47 / 0.46, signed 0.47 / 0.47"},
    {"timesEach", "SSE4", "0.93 / 0.93, signed 0.93 / 0.93"},
    {"timesFirstHeld", "AVX3_DL", "0.24 / 0.22, signed 0.22 / 0.22"},
    {"timesFirstHeld", "AVX3", "0.24 / 0.22, signed 0.22 / 0.24"},
    {"timesFirstHeld", "AVX2", "0.39 / 0.37, signed 0.37 / 0.37"},
    {"timesFirstHeld", "SSE4", "0.81 / 0.78, signed 0.78 / 0.78"},
    {"timesFirstHeld", "SCALAR", "0.62 / 0.63, signed 0.72 / 0.69"},
    {"timesSecondHeld", "AVX3_DL", "0.24 / 0.26, signed 0.24 / 0.23"},
    {"timesSecondHeld", "AVX3", "0.24 / 0.23, signed 0.24 / 0.23"},
    {"timesSecondHeld", "AVX2", "0.41 / 0.40, signed 0.41 / 0.37"},
    {"timesSecondHeld", "SSE4", "0.82 / 0.82, signed 0.82 / 0.83"},
    {"timesSecondHeld", "SCALAR", "0.74 / 0.63, signed 0.74 / 0.65"},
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
