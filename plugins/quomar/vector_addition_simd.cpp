// The SIMD sums, compiled once per target the build makes and dispatched at
// run time to the best one the machine runs.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "vector_addition_simd.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include "vector_addition-inl.h"

#if HWY_ONCE
#include "../../common/kernel_support.hpp"
#include "vector_addition.hpp"

// Dispatched by the unqualified name: a tree with a single target (built for
// its own machine) names that one instance from inside the namespace.
namespace xvsimd {
HWY_EXPORT(AddVectors);
}  // namespace xvsimd

namespace {

void addVectors(unsigned char *out, const unsigned char *a, Count stepA, const unsigned char *b,
                Count stepB, Count counter) {
  using namespace xvsimd;
  HWY_DYNAMIC_DISPATCH(AddVectors)
  (out, a, stepA, b, stepB, static_cast<std::size_t>(vectorsCovered<kValueBytes>(counter)));
}

}  // namespace

void addEachSimd(unsigned char *destination, const unsigned char *first,
                 const unsigned char *second, Count counter) {
  resetX87();
  addVectors(destination, first, kVectorBytes, second, kVectorBytes, counter);
}

void addFixedSimd(unsigned char *destination, const unsigned char *fixed,
                  const unsigned char *array, Count counter) {
  resetX87();
  addVectors(destination, array, kVectorBytes, fixed, 0, counter);
}
#endif
