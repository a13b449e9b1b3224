#include "simd_kernel_cases.hpp"

#include "dot_product.hpp"
#include "elementwise_kernels.hpp"
#include "shape_cases.hpp"
#include "vector_addition.hpp"
#include "vector_scaling.hpp"

namespace simdcases {
namespace {

Count counter(Count step, std::size_t n) {
  return step * static_cast<Count>(n);
}

// A real pair kernel of `table` for one shape case, under the case's name.
SimdKernelCase pairCase(const KernelTable<PairKernels> &table, const PairCaseNames &names,
                        ShapeCase shapeCase, std::size_t bWidth, std::size_t resultWidth) {
  const Count step = static_cast<Count>(resultWidth) * kValueBytes;
  return {forShapeCase(names, shapeCase),
          LaneOperation::multiply,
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

// A class kernel on one run of n single values, a held operand read for all.
SimdKernelCase classCase(const char *name, LaneOperation operation,
                         ElementKernel *ElementwiseKernels::*kernel, bool aHeld, bool bHeld) {
  return {name,
          operation,
          1,
          1,
          aHeld,
          bHeld,
          1,
          [kernel, aHeld, bHeld](Arithmetic arithmetic, unsigned char *out, const unsigned char *a,
                                 const unsigned char *b, std::size_t n) {
            const ExpansionRun run{
                static_cast<Count>(n), aHeld ? 0 : kValueBytes, bHeld ? 0 : kValueBytes, 1, 0, 0};
            (kElementwiseKernels[indexOf(arithmetic)].*kernel)(out, nullptr, a, nullptr, b, nullptr,
                                                               run);
          }};
}

}  // namespace

const std::vector<SimdKernelCase> &simdKernelCases() {
  static const std::vector<SimdKernelCase> cases = {
      {kAddEachCase, LaneOperation::add, 3, 3, false, false, 3,
       [](Arithmetic arithmetic, unsigned char *out, const unsigned char *a, const unsigned char *b,
          std::size_t n) {
         kAdditionKernels[indexOf(arithmetic)].addEach(out, a, b, counter(kValueBytes, n));
       }},
      {kAddFixedCase, LaneOperation::add, 3, 3, false, true, 3,
       [](Arithmetic arithmetic, unsigned char *out, const unsigned char *a, const unsigned char *b,
          std::size_t n) {
         kAdditionKernels[indexOf(arithmetic)].addFixed(out, b, a, counter(kValueBytes, n));
       }},
      pairCase(kScaleKernels, kScaleCases, ShapeCase::each, 1, 3),
      pairCase(kScaleKernels, kScaleCases, ShapeCase::firstFixed, 1, 3),
      pairCase(kScaleKernels, kScaleCases, ShapeCase::secondFixed, 1, 3),
      pairCase(kDotKernels, kDotCases, ShapeCase::each, 3, 1),
      pairCase(kDotKernels, kDotCases, ShapeCase::firstFixed, 3, 1),
      pairCase(kDotKernels, kDotCases, ShapeCase::secondFixed, 3, 1),
      classCase("plusEach", LaneOperation::add, &ElementwiseKernels::add, false, false),
      classCase("plusFirstHeld", LaneOperation::add, &ElementwiseKernels::add, true, false),
      classCase("plusSecondHeld", LaneOperation::add, &ElementwiseKernels::add, false, true),
      classCase("minusEach", LaneOperation::subtract, &ElementwiseKernels::subtract, false, false),
      classCase("minusFirstHeld", LaneOperation::subtract, &ElementwiseKernels::subtract, true,
                false),
      classCase("minusSecondHeld", LaneOperation::subtract, &ElementwiseKernels::subtract, false,
                true),
      classCase("timesEach", LaneOperation::multiply, &ElementwiseKernels::multiply, false, false),
      classCase("timesFirstHeld", LaneOperation::multiply, &ElementwiseKernels::multiply, true,
                false),
      classCase("timesSecondHeld", LaneOperation::multiply, &ElementwiseKernels::multiply, false,
                true),
  };
  return cases;
}

}  // namespace simdcases
