/*
 * Runs one kernel under one set of lane rules, both chosen at run time, on the target dispatched
 * when the call is made. runPlanted passes the two enums as ints through Highway's dispatch table
 * to that target's RunPlanted, which turns the fault into a rules type; runWith then turns the
 * kernel number into a template instance built with those rules. The part above HWY_ONCE is
 * compiled again for each target, the part below it a single time.
 */
#include "planted_lane_faults.hpp"

#undef HWY_TARGET_INCLUDE
// foreach_target.h includes the file of this name again for each further target, so the name has
// to follow the file if it is renamed.
#define HWY_TARGET_INCLUDE "planted_lane_faults.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include "elementwise_lanes-inl.h"

HWY_BEFORE_NAMESPACE();
namespace kerneltest {
namespace HWY_NAMESPACE {

// Each rules type redeclares only what it changes: the new constant hides the inherited one at
// compile time, and the other rules stay those of LaneRules.
struct TiesAway : xvsimd::LaneRules {
  static constexpr bool kTiesAway = true;
};
struct LostSticky : xvsimd::LaneRules {
  static constexpr bool kSticky = false;
};
struct LeadingZerosOff : xvsimd::LaneRules {
  static constexpr int kLeadingZerosOff = 1;
};
// Zero to 7FFF spans the whole 15-bit exponent field, so no exponent lies outside these bounds.
struct ExponentRange : xvsimd::LaneRules {
  static constexpr int kLowestExponent = 0;
  static constexpr int kHighestExponent = 0x7FFF;
};

namespace simd = xvsimd::HWY_NAMESPACE;

// Both operands walk in every planted stream: each kernel is built with the
// faulty rules for that layout pair alone.
template <simd::Layout kA, simd::Layout kB>
using Walking = simd::LayoutPairs<simd::LayoutPair<kA, kB>>;
using Vectors = Walking<simd::Layout::packed, simd::Layout::packed>;
using Scaled = Walking<simd::Layout::packed, simd::Layout::scalars>;

// A kernel number outside the enum matches no case and leaves out unwritten.
template <class Rules>
void runWith(int kernel, unsigned char *out, const unsigned char *a, Count stepA,
             const unsigned char *b, Count stepB, std::size_t n) {
  switch (static_cast<LaneKernel>(kernel)) {
    case LaneKernel::add:
      simd::addVectorsWith<Rules, Vectors>(out, a, stepA, b, stepB, n);
      break;
    case LaneKernel::scale:
      simd::scaleRealWith<Rules, Scaled>(out, a, stepA, b, stepB, n);
      break;
    case LaneKernel::plus:
      simd::valueRun<simd::AddOp<Rules>, Vectors>(out, a, stepA, b, stepB, n);
      break;
    case LaneKernel::minus:
      simd::valueRun<simd::SubtractOp<Rules>, Vectors>(out, a, stepA, b, stepB, n);
      break;
    case LaneKernel::times:
      simd::valueRun<simd::MulOp<Rules>, Vectors>(out, a, stepA, b, stepB, n);
      break;
  }
}

void RunPlanted(int fault, int kernel, unsigned char *out, const unsigned char *a, Count stepA,
                const unsigned char *b, Count stepB, std::size_t n) {
  switch (static_cast<LaneFault>(fault)) {
    case LaneFault::none:
      return runWith<xvsimd::LaneRules>(kernel, out, a, stepA, b, stepB, n);
    case LaneFault::tiesAway:
      return runWith<TiesAway>(kernel, out, a, stepA, b, stepB, n);
    case LaneFault::lostSticky:
      return runWith<LostSticky>(kernel, out, a, stepA, b, stepB, n);
    case LaneFault::leadingZerosOff:
      return runWith<LeadingZerosOff>(kernel, out, a, stepA, b, stepB, n);
    case LaneFault::exponentRange:
      return runWith<ExponentRange>(kernel, out, a, stepA, b, stepB, n);
  }
}

}  // namespace HWY_NAMESPACE
}  // namespace kerneltest
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace kerneltest {

// Needs RunPlanted compiled for every target first, since the table holds one pointer for each.
HWY_EXPORT(RunPlanted);

const char *nameOf(LaneFault fault) {
  switch (fault) {
    case LaneFault::none:
      return "none";
    case LaneFault::tiesAway:
      return "tiesAway";
    case LaneFault::lostSticky:
      return "lostSticky";
    case LaneFault::leadingZerosOff:
      return "leadingZerosOff";
    case LaneFault::exponentRange:
      return "exponentRange";
  }
  // Reached only by a value that is none of the enumerators.
  return "";
}

void runPlanted(LaneFault fault, LaneKernel kernel, unsigned char *out, const unsigned char *a,
                Count stepA, const unsigned char *b, Count stepB, std::size_t n) {
  HWY_DYNAMIC_DISPATCH(RunPlanted)
  (static_cast<int>(fault), static_cast<int>(kernel), out, a, stepA, b, stepB, n);
}

}  // namespace kerneltest
#endif
