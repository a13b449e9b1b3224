// The sums on SIMD lanes: every value of the result is the sum of the values
// at the same place, so the three components of a lane group's vectors are
// three lane groups of consecutive values.
//
// Included once per target by foreach_target.h; the guard toggles with it.
#if defined(XV_VECTOR_ADDITION_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef XV_VECTOR_ADDITION_INL_H_
#undef XV_VECTOR_ADDITION_INL_H_
#else
#define XV_VECTOR_ADDITION_INL_H_
#endif

#include "simd/lane_streams-inl.h"

HWY_BEFORE_NAMESPACE();
namespace xvsimd {
namespace HWY_NAMESPACE {

template <class Rules>
struct AddOp {
  // A fixed vector's phases, held for the sum.
  using Held = HeldAddend<Lanes64>;
  static HWY_INLINE Held hold(Lanes64 d, const LaneValues<Lanes64> &x) { return holdAddend(d, x); }

  template <class B>
  static HWY_INLINE LaneResults<Lanes64> lanes(Lanes64 d, const LaneValues<Lanes64> &a,
                                               const B &b) {
    return addLanes<Rules>(d, a, b);
  }
  static softext::SoftExtended scalar(softext::SoftExtended a, softext::SoftExtended b) {
    return a + b;
  }
};

// addEach's and addFixed's layouts: a walks, b walks or is one vector.
using AddLayouts = LayoutPairs<LayoutPair<Layout::packed, Layout::packed>,
                               LayoutPair<Layout::packed, Layout::vector>>;

// out vector j = a vector j + b vector j, b with step 0 being one vector that
// every vector of a meets; the steps are those of one pair of Pairs.
template <class Rules, class Pairs = AddLayouts>
void addVectorsWith(unsigned char *out, const unsigned char *a, Count stepA, const unsigned char *b,
                    Count stepB, std::size_t vectors) {
  valueWise<AddOp<Rules>, Pairs>(out, a, stepA, kValueBytes, b, stepB, kValueBytes, vectors);
}

inline void AddVectors(unsigned char *out, const unsigned char *a, Count stepA,
                       const unsigned char *b, Count stepB, std::size_t vectors) {
  addVectorsWith<LaneRules>(out, a, stepA, b, stepB, vectors);
}

}  // namespace HWY_NAMESPACE
}  // namespace xvsimd
HWY_AFTER_NAMESPACE();

#endif
