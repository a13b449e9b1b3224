// The SIMD real dot product, compiled once per target the build makes and
// dispatched at run time to the best one the machine runs.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "dot_product_simd.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include "dot_product-inl.h"

#if HWY_ONCE
#include "dot_product.hpp"

// Dispatched by the unqualified name: a tree with a single target (built for
// its own machine) names that one instance from inside the namespace.
namespace xvsimd {
HWY_EXPORT(DotReal);
}  // namespace xvsimd

void dotRealSimd(unsigned char *rr, const unsigned char *ar, Count stepA, const unsigned char *br,
                 Count stepB, Count vectors) {
  using namespace xvsimd;
  HWY_DYNAMIC_DISPATCH(DotReal)(rr, ar, stepA, br, stepB, static_cast<std::size_t>(vectors));
}
#endif
