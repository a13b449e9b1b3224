// The real dot product on SIMD lanes: a lane per vector pair, one lane group
// per component (deinterleaved from the buffered records), the sum formed in the order of the
// scalar kernels,
// ((a0 b0) + (a1 b1)) + (a2 b2). A lane any of whose five operations leaves
// the common path is redone whole.
//
// Included once per target by foreach_target.h; the guard toggles with it.
#if defined(XV_DOT_PRODUCT_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef XV_DOT_PRODUCT_INL_H_
#undef XV_DOT_PRODUCT_INL_H_
#else
#define XV_DOT_PRODUCT_INL_H_
#endif

#include "simd/lane_streams-inl.h"

HWY_BEFORE_NAMESPACE();
namespace xvsimd {
namespace HWY_NAMESPACE {

template <class Rules>
void dotRealWith(unsigned char *out, const unsigned char *a, Count stepA, const unsigned char *b,
                 Count stepB, std::size_t vectors) {
  const Lanes64 d;
  const std::size_t lanes = hn::Lanes(d);
  Stream left(a, stepA, kValueBytes);
  Stream right(b, stepB, kValueBytes);
  BatchResults r;
  for (std::size_t done = 0; done < vectors; done += kBatch) {
    const std::size_t now = std::min(kBatch, vectors - done);
    const bool more = done + now < vectors;
    left.refill(now, more);
    right.refill(now, more);
    auto anyRedo = hn::MaskFromVec(hn::Zero(d));
    for (std::size_t i = 0; i < now; i += lanes) {
      const Stream::Components x = left.loadComponents(d, i);
      const Stream::Components y = right.loadComponents(d, i);
      const LaneResults<Lanes64> p0 = mulLanes<Rules>(d, x.c0, y.c0);
      const LaneResults<Lanes64> p1 = mulLanes<Rules>(d, x.c1, y.c1);
      const LaneResults<Lanes64> p2 = mulLanes<Rules>(d, x.c2, y.c2);
      const LaneResults<Lanes64> s01 = addLanes<Rules>(d, p0.value, p1.value);
      LaneResults<Lanes64> sum = addLanes<Rules>(d, s01.value, p2.value);
      sum.redo = hn::Or(hn::Or(sum.redo, s01.redo), hn::Or(hn::Or(p0.redo, p1.redo), p2.redo));
      anyRedo = hn::Or(anyRedo, sum.redo);
      r.store(d, i, sum);
    }
    if (!hn::AllFalse(d, anyRedo)) {
      r.writeRedoing(out, now, [&](std::size_t i) {
        auto x = [&](std::size_t p) { return left.value(3 * i + p); };
        auto y = [&](std::size_t p) { return right.value(3 * i + p); };
        return ((x(0) * y(0)) + (x(1) * y(1))) + (x(2) * y(2));
      });
    } else {
      r.writeAll(d, out, now);
    }
    out += static_cast<Count>(now) * kValueBytes;
    left.advance(now);
    right.advance(now);
  }
}

inline void DotReal(unsigned char *out, const unsigned char *a, Count stepA, const unsigned char *b,
                    Count stepB, std::size_t vectors) {
  dotRealWith<LaneRules>(out, a, stepA, b, stepB, vectors);
}

}  // namespace HWY_NAMESPACE
}  // namespace xvsimd
HWY_AFTER_NAMESPACE();

#endif
