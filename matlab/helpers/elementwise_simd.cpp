// The class's SIMD runs, compiled once per target the build makes and
// dispatched at run time to the best one the machine runs.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "elementwise_simd.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include "elementwise_lanes-inl.h"

#if HWY_ONCE
#include "elementwise_simd.hpp"

// Dispatched by the unqualified name: a tree with a single target (built for
// its own machine) names that one instance from inside the namespace.
namespace xvsimd {
HWY_EXPORT(AddRun);
HWY_EXPORT(SubtractRun);
HWY_EXPORT(MultiplyRun);
}  // namespace xvsimd

void addRunSimd(unsigned char *out, const unsigned char *a, Count stepA, const unsigned char *b,
                Count stepB, Count count) {
  using namespace xvsimd;
  HWY_DYNAMIC_DISPATCH(AddRun)(out, a, stepA, b, stepB, static_cast<std::size_t>(count));
}

void subtractRunSimd(unsigned char *out, const unsigned char *a, Count stepA,
                     const unsigned char *b, Count stepB, Count count) {
  using namespace xvsimd;
  HWY_DYNAMIC_DISPATCH(SubtractRun)(out, a, stepA, b, stepB, static_cast<std::size_t>(count));
}

void multiplyRunSimd(unsigned char *out, const unsigned char *a, Count stepA,
                     const unsigned char *b, Count stepB, Count count) {
  using namespace xvsimd;
  HWY_DYNAMIC_DISPATCH(MultiplyRun)(out, a, stepA, b, stepB, static_cast<std::size_t>(count));
}
#endif
