// The real scaling on SIMD lanes: value p of result vector j is value p of
// vector j times scalar j, so the three components of a lane group's vectors
// are three lane groups of consecutive values, each scalar read for all three
// of its vector's.
//
// Included once per target by foreach_target.h; the guard toggles with it.
#if defined(XV_VECTOR_SCALING_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef XV_VECTOR_SCALING_INL_H_
#undef XV_VECTOR_SCALING_INL_H_
#else
#define XV_VECTOR_SCALING_INL_H_
#endif

#include "simd/lane_streams-inl.h"

HWY_BEFORE_NAMESPACE();
namespace xvsimd {
namespace HWY_NAMESPACE {

template <class Rules>
struct MulOp {
  // A fixed vector's or scalar's factors are made once.
  using Operand = MulFactor<Lanes64>;
  static HWY_INLINE Operand prepare(Lanes64 d, const LaneValues<Lanes64> &x) {
    return mulFactor(d, x);
  }
  static HWY_INLINE LaneResults<Lanes64> lanes(Lanes64 d, const Operand &a, const Operand &b) {
    return mulFactors<Rules>(d, a, b);
  }
  static softext::SoftExtended scalar(softext::SoftExtended a, softext::SoftExtended b) {
    return a * b;
  }
};

// The layouts of the three shape cases: both walk, or one of them is held.
using ScaleLayouts = LayoutPairs<LayoutPair<Layout::packed, Layout::scalars>,
                                 LayoutPair<Layout::vector, Layout::scalars>,
                                 LayoutPair<Layout::packed, Layout::scalar>>;

// out vector j = a vector j times scalar j of b; a step of 0 is a single
// vector or scalar that every item of the other meets, the steps those of one
// pair of Pairs.
template <class Rules, class Pairs = ScaleLayouts>
void scaleRealWith(unsigned char *out, const unsigned char *a, Count stepA, const unsigned char *b,
                   Count stepB, std::size_t vectors) {
  valueWise<MulOp<Rules>, Pairs>(out, a, stepA, kValueBytes, b, stepB, 0, vectors);
}

inline void ScaleReal(unsigned char *out, const unsigned char *a, Count stepA,
                      const unsigned char *b, Count stepB, std::size_t vectors) {
  scaleRealWith<LaneRules>(out, a, stepA, b, stepB, vectors);
}

}  // namespace HWY_NAMESPACE
}  // namespace xvsimd
HWY_AFTER_NAMESPACE();

#endif
