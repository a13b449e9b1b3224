// The class's binary element-wise kernels: one per operation, over the blocks
// of the result and of both operands (an imaginary pointer null for a real
// one) and one run of the implicit expansion. Each real part is one operation
// rounded once; a real operand contributes no imaginary term.
#pragma once

#include "arithmetic.hpp"
#include "extended_value.hpp"
#include "implicit_expansion.hpp"
#include "pair_kernel.hpp"
#include "shape_cases.hpp"

using ElementKernel = void(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                           const unsigned char *ai, const unsigned char *br,
                           const unsigned char *bi, const ExpansionRun &run);

struct ElementwiseKernels {
  ElementKernel *add;       // a + b
  ElementKernel *subtract;  // a - b
  ElementKernel *multiply;  // (ar br - ai bi) + (ai br + ar bi) i
  ElementKernel *divide;    // a / b; complex b by the scaled form below
  // Real operands only: the exact truncated remainder (a's sign), and the
  // modulus (the remainder plus b where their signs differ; b zero gives a).
  ElementKernel *remainder;
  ElementKernel *modulus;
};

// Complex division, scaled as in Smith's form so that no square of a part is
// formed: with |br| >= |bi|, r = bi/br, d = br + bi r, the result is
// ((ar + ai r)/d, (ai - ar r)/d); otherwise r = br/bi, d = bi + br r and
// ((ar r + ai)/d, (ai r - ar)/d). Each step is rounded once.
extern const KernelTable<ElementwiseKernels> kElementwiseKernels;

// The kernel cases of the operations whose real runs have SIMD kernels, as the
// default path table (default_paths.hpp) and the SIMD benchmark name them: a
// run whose first operand is held (inner step 0), whose second is, or along
// which both move.
inline constexpr PairCaseNames kPlusCases{"plusFirstHeld", "plusSecondHeld", "plusEach"};
inline constexpr PairCaseNames kMinusCases{"minusFirstHeld", "minusSecondHeld", "minusEach"};
inline constexpr PairCaseNames kTimesCases{"timesFirstHeld", "timesSecondHeld", "timesEach"};

// The shape case of a run: an operand that stays put along the inner count is
// held (the first, where both do).
inline ShapeCase shapeCaseOf(const ExpansionRun &run) {
  if (run.innerStepA == 0) return ShapeCase::firstFixed;
  if (run.innerStepB == 0) return ShapeCase::secondFixed;
  return ShapeCase::each;
}
