// The SIMD real scaling, compiled once per target the build makes and
// dispatched at run time to the best one the machine runs.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "vector_scaling_simd.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include "vector_scaling-inl.h"

#if HWY_ONCE
#include "vector_scaling.hpp"

// Dispatched by the unqualified name: a tree with a single target (built for
// its own machine) names that one instance from inside the namespace.
namespace xvsimd {
HWY_EXPORT(ScaleReal);
}  // namespace xvsimd

void scaleRealSimd(unsigned char *rr, const unsigned char *ar, Count stepA, const unsigned char *br,
                   Count stepB, Count vectors) {
  using namespace xvsimd;
  HWY_DYNAMIC_DISPATCH(ScaleReal)(rr, ar, stepA, br, stepB, static_cast<std::size_t>(vectors));
}
#endif
