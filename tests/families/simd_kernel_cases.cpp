#include "simd_kernel_cases.hpp"

#include "dot_product.hpp"
#include "shape_cases.hpp"
#include "vector_addition.hpp"
#include "vector_scaling.hpp"

namespace simdcases {
namespace {

Count counter(Count step, std::size_t n) {
  return step * static_cast<Count>(n);
}

// A real pair kernel of `table` for one shape case.
SimdKernelCase pairCase(const char *name, const KernelTable<PairKernels> &table,
                        ShapeCase shapeCase, std::size_t bWidth, std::size_t resultWidth) {
  const Count step = static_cast<Count>(resultWidth) * kValueBytes;
  return {name,
          3,
          bWidth,
          shapeCase == ShapeCase::firstFixed,
          shapeCase == ShapeCase::secondFixed,
          resultWidth,
          [&table, shapeCase, step](Arithmetic arithmetic, unsigned char *out,
                                    const unsigned char *a, const unsigned char *b, std::size_t n) {
            kernelFor(table[indexOf(arithmetic)], shapeCase)(out, nullptr, a, nullptr, b, nullptr,
                                                             counter(step, n));
          }};
}

}  // namespace

const std::vector<SimdKernelCase> &simdKernelCases() {
  static const std::vector<SimdKernelCase> cases = {
      {"addEach", 3, 3, false, false, 3,
       [](Arithmetic arithmetic, unsigned char *out, const unsigned char *a, const unsigned char *b,
          std::size_t n) {
         kAdditionKernels[indexOf(arithmetic)].addEach(out, a, b, counter(kValueBytes, n));
       }},
      {"addFixed", 3, 3, false, true, 3,
       [](Arithmetic arithmetic, unsigned char *out, const unsigned char *a, const unsigned char *b,
          std::size_t n) {
         kAdditionKernels[indexOf(arithmetic)].addFixed(out, b, a, counter(kValueBytes, n));
       }},
      pairCase("scaleEach", kScaleKernels, ShapeCase::each, 1, 3),
      pairCase("scaleVectorFixed", kScaleKernels, ShapeCase::firstFixed, 1, 3),
      pairCase("scaleScalarFixed", kScaleKernels, ShapeCase::secondFixed, 1, 3),
      pairCase("dotEach", kDotKernels, ShapeCase::each, 3, 1),
      pairCase("dotFirstFixed", kDotKernels, ShapeCase::firstFixed, 3, 1),
      pairCase("dotSecondFixed", kDotKernels, ShapeCase::secondFixed, 3, 1),
  };
  return cases;
}

}  // namespace simdcases
