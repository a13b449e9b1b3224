// The class's real element-wise sums, differences and products on SIMD lanes:
// the runs of the implicit expansion (each operand moving 0 or one value a
// value) on the lane streams, with the plug-ins' lane operations. A
// difference is the sum with the second operand's sign changed, as the unit's
// subtraction is for normal operands; every other lane is redone by the
// scalar a - b, so NaN signs and payloads are those of the subtraction.
//
// Included once per target by foreach_target.h; the guard toggles with it.
#if defined(XV_ELEMENTWISE_LANES_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef XV_ELEMENTWISE_LANES_INL_H_
#undef XV_ELEMENTWISE_LANES_INL_H_
#else
#define XV_ELEMENTWISE_LANES_INL_H_
#endif

#include "simd/lane_runs-inl.h"
#include "vector_addition-inl.h"
#include "vector_scaling-inl.h"

HWY_BEFORE_NAMESPACE();
namespace xvsimd {
namespace HWY_NAMESPACE {

template <class Rules>
struct SubtractOp {
  static HWY_INLINE LaneResults<Lanes64> lanes(Lanes64 d, const LaneValues<Lanes64> &a,
                                               const LaneValues<Lanes64> &b) {
    const LaneValues<Lanes64> negated{b.sig, hn::Xor(b.signExp, hn::Set(d, 0x8000))};
    return addLanes<Rules>(d, a, negated);
  }
  static softext::SoftExtended scalar(softext::SoftExtended a, softext::SoftExtended b) {
    return a - b;
  }
};

// The runs the class's kernels dispatch to; the tests run valueRun with
// faulty lane rules.
inline void AddRun(unsigned char *out, const unsigned char *a, Count stepA, const unsigned char *b,
                   Count stepB, std::size_t count) {
  valueRun<AddOp<LaneRules>>(out, a, stepA, b, stepB, count);
}
inline void SubtractRun(unsigned char *out, const unsigned char *a, Count stepA,
                        const unsigned char *b, Count stepB, std::size_t count) {
  valueRun<SubtractOp<LaneRules>>(out, a, stepA, b, stepB, count);
}
inline void MultiplyRun(unsigned char *out, const unsigned char *a, Count stepA,
                        const unsigned char *b, Count stepB, std::size_t count) {
  valueRun<MulOp<LaneRules>>(out, a, stepA, b, stepB, count);
}

}  // namespace HWY_NAMESPACE
}  // namespace xvsimd
HWY_AFTER_NAMESPACE();

#endif
