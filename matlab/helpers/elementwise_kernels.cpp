#include "elementwise_kernels.hpp"

#include "element_operations.hpp"
#include "elementwise_simd.hpp"
#include "kernel_support.hpp"
#include "value_order.hpp"

namespace {

using element_operations::Add;
using element_operations::Divide;
using element_operations::Modulus;
using element_operations::Multiply;
using element_operations::Remainder;
using element_operations::Subtract;

template <class Op>
inline constexpr bool kScaled = std::is_same_v<Op, Divide>;

// One run: the outer count of inner walks, each operand moving by its steps,
// the result contiguous.
template <class Step>
inline void walkRun(const ExpansionRun &run, const unsigned char *a, const unsigned char *b,
                    Step step) {
  Count out = 0;
  for (Count o = 0; o < run.outer; ++o) {
    const unsigned char *pa = a + o * run.outerStepA;
    const unsigned char *pb = b + o * run.outerStepB;
    for (Count i = 0; i < run.inner; ++i) {
      step(out, pa - a, pb - b);
      out += kValueBytes;
      pa += run.innerStepA;
      pb += run.innerStepB;
    }
  }
}

template <class Real, class Op>
void elementKernel(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                   const unsigned char *ai, const unsigned char *br, const unsigned char *bi,
                   const ExpansionRun &run) {
  resetX87();
  if constexpr (Op::kRealOnly) {
    // The helper refuses complex operands of these before any kernel runs.
    walkRun(run, ar, br, [&](Count r, Count a, Count b) {
      storeExtended(rr + r, Op::real(loadValue<Real>(ar + a), loadValue<Real>(br + b)));
    });
    (void)ri;
    (void)ai;
    (void)bi;
  } else if (ai == nullptr && bi == nullptr) {
    walkRun(run, ar, br, [&](Count r, Count a, Count b) {
      storeExtended(rr + r, Op::real(loadValue<Real>(ar + a), loadValue<Real>(br + b)));
    });
  } else if (bi == nullptr) {
    walkRun(run, ar, br, [&](Count r, Count a, Count b) {
      Real cr, ci;
      Op::firstComplex(loadValue<Real>(ar + a), loadValue<Real>(ai + a), loadValue<Real>(br + b),
                       cr, ci);
      storeExtended(ri + r, ci);
      storeExtended(rr + r, cr);
    });
  } else if (ai == nullptr) {
    walkRun(run, ar, br, [&](Count r, Count a, Count b) {
      Real cr, ci;
      if constexpr (kScaled<Op>) {
        Op::secondComplex(loadValue<Real>(ar + a), loadValue<Real>(br + b), loadValue<Real>(bi + b),
                          cr, ci, value_order::magnitudeAtLeast(br + b, bi + b));
      } else {
        Op::secondComplex(loadValue<Real>(ar + a), loadValue<Real>(br + b), loadValue<Real>(bi + b),
                          cr, ci);
      }
      storeExtended(ri + r, ci);
      storeExtended(rr + r, cr);
    });
  } else {
    walkRun(run, ar, br, [&](Count r, Count a, Count b) {
      Real cr, ci;
      if constexpr (kScaled<Op>) {
        Op::bothComplex(loadValue<Real>(ar + a), loadValue<Real>(ai + a), loadValue<Real>(br + b),
                        loadValue<Real>(bi + b), cr, ci,
                        value_order::magnitudeAtLeast(br + b, bi + b));
      } else {
        Op::bothComplex(loadValue<Real>(ar + a), loadValue<Real>(ai + a), loadValue<Real>(br + b),
                        loadValue<Real>(bi + b), cr, ci);
      }
      storeExtended(ri + r, ci);
      storeExtended(rr + r, cr);
    });
  }
}

// Of many runs, those shorter than this take the fallback kernel on the SIMD
// path: each lane run's batch set-up costs more than its lanes save (measured
// on AVX-512 and AVX2 at 10^6 values). A lone run takes the lanes whatever its
// length, as one set-up is little beside a call.
constexpr Count kShortestLaneRun = 48;

// The SIMD entry of an operation with lane runs: real operands whose inner
// steps are 0 or one value, one lane run per outer step. Complex operands
// take the fallback kernel, and so do other steps (none comes from the
// expansion, whose inner steps are 0 or one element).
template <class Op, LaneRun *lanes>
void elementLanes(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                  const unsigned char *ai, const unsigned char *br, const unsigned char *bi,
                  const ExpansionRun &run) {
  auto laneStep = [](Count step) { return step == 0 || step == kValueBytes; };
  if (ai != nullptr || bi != nullptr || (run.outer > 1 && run.inner < kShortestLaneRun) ||
      !laneStep(run.innerStepA) || !laneStep(run.innerStepB)) {
    elementKernel<FallbackReal, Op>(rr, ri, ar, ai, br, bi, run);
    return;
  }
  resetX87();
  for (Count o = 0; o < run.outer; ++o) {
    lanes(rr + o * run.inner * kValueBytes, ar + o * run.outerStepA, run.innerStepA,
          br + o * run.outerStepB, run.innerStepB, run.inner);
  }
}

}  // namespace

const KernelTable<ElementwiseKernels> kElementwiseKernels = withSimd(
    kernelTable([](auto real) {
      using Real = decltype(real);
      return ElementwiseKernels{elementKernel<Real, Add>,       elementKernel<Real, Subtract>,
                                elementKernel<Real, Multiply>,  elementKernel<Real, Divide>,
                                elementKernel<Real, Remainder>, elementKernel<Real, Modulus>};
    }),
    ElementwiseKernels{elementLanes<Add, addRunSimd>, elementLanes<Subtract, subtractRunSimd>,
                       elementLanes<Multiply, multiplyRunSimd>, elementKernel<FallbackReal, Divide>,
                       elementKernel<FallbackReal, Remainder>,
                       elementKernel<FallbackReal, Modulus>});
