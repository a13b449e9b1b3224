/*
 * Wraps kernels of differing signatures in one call form, so that a caller needs only an
 * arithmetic, flat blocks and a vector count. Two helpers build the cases of the pair kernels and
 * of the class kernels; the two additions are written out in the list. Each wrapper picks its
 * kernel from the table at call time, by the arithmetic it is given. Imaginary pointers are null
 * throughout, so the real forms run.
 */
#include "simd_kernel_cases.hpp"

#include "dot_product.hpp"
#include "elementwise_kernels.hpp"
#include "shape_cases.hpp"
#include "vector_addition.hpp"
#include "vector_scaling.hpp"

namespace simdcases {
namespace {

// Converts a number of vectors to the counter a kernel takes; n is cast first so that the product
// is formed in Count.
Count counter(Count step, std::size_t n) {
  return step * static_cast<Count>(n);
}

// A real pair kernel of `table` for one shape case, under the case's name.
SimdKernelCase pairCase(const KernelTable<PairKernels> &table, const PairCaseNames &names,
                        ShapeCase shapeCase, std::size_t bWidth, std::size_t resultWidth) {
  // The step follows the result, not the operands: three values per vector for a scaling, one for
  // a dot product.
  const Count step = static_cast<Count>(resultWidth) * kValueBytes;
  // The stored function keeps a reference to `table`, which must therefore outlive the case. The
  // first operand is 3 wide in every pair case; only the second one's width varies.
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

// A class kernel on one run of n single values, a held operand read for all;
// named as its operation's kernel case for the shape.
SimdKernelCase classCase(const PairCaseNames &names, LaneOperation operation,
                         ElementKernel *ElementwiseKernels::*kernel, ShapeCase shapeCase) {
  // In ShapeCase::each neither is held and both operands move.
  const bool aHeld = shapeCase == ShapeCase::firstFixed;
  const bool bHeld = shapeCase == ShapeCase::secondFixed;
  return {forShapeCase(names, shapeCase),
          operation,
          1,
          1,
          aHeld,
          bHeld,
          1,
          [kernel, aHeld, bHeld](Arithmetic arithmetic, unsigned char *out, const unsigned char *a,
                                 const unsigned char *b, std::size_t n) {
            // A step of 0 bytes leaves a held operand on its one value for all n results, while a
            // moving one advances by kValueBytes. The count here is n itself, not a byte counter
            // as for the pair kernels.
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
         // The counter is one kValueBytes per vector although three values are added, unlike the
         // scalings' three.
         kAdditionKernels[indexOf(arithmetic)].addEach(out, a, b, counter(kValueBytes, n));
       }},
      {kAddFixedCase, LaneOperation::add, 3, 3, false, true, 3,
       [](Arithmetic arithmetic, unsigned char *out, const unsigned char *a, const unsigned char *b,
          std::size_t n) {
         // addFixed takes the fixed vector before the moving one, so b and a change places here;
         // in the given order the kernel would walk the block that holds a single vector.
         kAdditionKernels[indexOf(arithmetic)].addFixed(out, b, a, counter(kValueBytes, n));
       }},
      pairCase(kScaleKernels, kScaleCases, ShapeCase::each, 1, 3),
      pairCase(kScaleKernels, kScaleCases, ShapeCase::firstFixed, 1, 3),
      pairCase(kScaleKernels, kScaleCases, ShapeCase::secondFixed, 1, 3),
      pairCase(kDotKernels, kDotCases, ShapeCase::each, 3, 1),
      pairCase(kDotKernels, kDotCases, ShapeCase::firstFixed, 3, 1),
      pairCase(kDotKernels, kDotCases, ShapeCase::secondFixed, 3, 1),
      classCase(kPlusCases, LaneOperation::add, &ElementwiseKernels::add, ShapeCase::each),
      classCase(kPlusCases, LaneOperation::add, &ElementwiseKernels::add, ShapeCase::firstFixed),
      classCase(kPlusCases, LaneOperation::add, &ElementwiseKernels::add, ShapeCase::secondFixed),
      classCase(kMinusCases, LaneOperation::subtract, &ElementwiseKernels::subtract,
                ShapeCase::each),
      classCase(kMinusCases, LaneOperation::subtract, &ElementwiseKernels::subtract,
                ShapeCase::firstFixed),
      classCase(kMinusCases, LaneOperation::subtract, &ElementwiseKernels::subtract,
                ShapeCase::secondFixed),
      classCase(kTimesCases, LaneOperation::multiply, &ElementwiseKernels::multiply,
                ShapeCase::each),
      classCase(kTimesCases, LaneOperation::multiply, &ElementwiseKernels::multiply,
                ShapeCase::firstFixed),
      classCase(kTimesCases, LaneOperation::multiply, &ElementwiseKernels::multiply,
                ShapeCase::secondFixed),
  };
  return cases;
}

}  // namespace simdcases
