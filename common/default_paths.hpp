// Where the SIMD kernels are the default: with XV_ARITHMETIC unset, a
// plug-in's kernels take the SIMD path on the targets a row below names, and
// the x87 (the software arithmetic where there is no x87) everywhere else.
// Each row carries the measurement that puts it there, from the run recorded
// in docs/performance.md (SIMD / x87, median, 10^3 / 10^6 vectors, positive
// and signed operands); a row for an AVX-512 target (AVX3, AVX3_DL) also needs
// a soak of that target recorded on an AVX-512 machine (docs/reliability.md).
// The real variant alone has SIMD kernels; a complex call takes the x87 there.
#pragma once

#include <cstring>

struct SimdDefault {
  const char *plugin;
  const char *target;  // Highway's name of the target
  const char *measured;
};

// tagsel's single-vector case (scaleVectorFixed) takes the row too: a row is
// per plug-in, and its each and single-scalar cases win.
inline constexpr SimdDefault kSimdDefaults[] = {
    {"tagsel", "AVX3_DL",
     "scaleEach 0.69 / 0.89, signed 0.62 / 0.71; scaleScalarFixed 0.57 / 0.82, signed 0.68 / "
     "0.84; scaleVectorFixed 0.85 / 0.78, signed 0.85 / 1.40"},
    {"tagsel", "AVX3",
     "scaleEach 0.73 / 0.67, signed 0.62 / 0.74; scaleScalarFixed 0.57 / 0.92, signed 0.68 / "
     "0.57; scaleVectorFixed 0.85 / 1.00, signed 0.85 / 1.31"},
};

// Whether the plug-in's kernels take the SIMD path by default on the target.
inline bool simdByDefault(const char *plugin, const char *target) {
  for (const SimdDefault &row : kSimdDefaults) {
    if (std::strcmp(row.plugin, plugin) == 0 && std::strcmp(row.target, target) == 0) return true;
  }
  return false;
}
