// The real dot product on SIMD lanes: a lane per vector pair, one lane group
// per component (loaded from every third record), the sum formed in the order
// of the scalar kernels, ((a0 b0) + (a1 b1)) + (a2 b2). A lane any of whose
// five operations leaves the common path is redone whole.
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

// The products' factors, each fixed component made once.
struct ProductFactors {
  using Operand = MulFactor<Lanes64>;
  static HWY_INLINE Operand prepare(Lanes64 d, const LaneValues<Lanes64> &x) {
    return mulFactor(d, x);
  }
};

// One chunk's dot products to the records at out.
template <class Rules, class A, class B>
HWY_INLINE void dotChunk(Lanes64 d, unsigned char *out, A &x, B &y, std::size_t first) {
  x.start(d, first);
  y.start(d, first);
  const LaneResults<Lanes64> p0 = mulFactors<Rules>(d, x.component(d, 0), y.component(d, 0));
  const LaneResults<Lanes64> p1 = mulFactors<Rules>(d, x.component(d, 1), y.component(d, 1));
  const LaneResults<Lanes64> p2 = mulFactors<Rules>(d, x.component(d, 2), y.component(d, 2));
  const LaneResults<Lanes64> s01 = addLanes<Rules>(d, p0.value, p1.value);
  LaneResults<Lanes64> sum = addLanes<Rules>(d, s01.value, p2.value);
  sum.redo = hn::Or(hn::Or(sum.redo, s01.redo), hn::Or(hn::Or(p0.redo, p1.redo), p2.redo));
  storeGroup(d, sum, out, [&](std::size_t i) {
    auto a = [&](std::size_t p) { return softext::load(x.value(i, p)); };
    auto b = [&](std::size_t p) { return softext::load(y.value(i, p)); };
    return ((a(0) * b(0)) + (a(1) * b(1))) + (a(2) * b(2));
  });
}

template <class Rules>
struct DotChunk {
  template <class A, class B>
  HWY_INLINE void operator()(Lanes64 d, unsigned char *out, A &x, B &y, std::size_t first) const {
    dotChunk<Rules>(d, out, x, y, first);
  }
};

template <class Rules, Layout kA, Layout kB>
void dotChunks(unsigned char *out, const unsigned char *aAt, Count stepA, const unsigned char *bAt,
               Count stepB, std::size_t vectors) {
  const Lanes64 d;
  ComponentLanes<kA, ProductFactors> a(d, aAt, stepA);
  ComponentLanes<kB, ProductFactors> b(d, bAt, stepB);
  walkChunks(d, out, kValueBytes, a, b, vectors, DotChunk<Rules>());
}

// The three shape cases: both walk, or one of them is held.
using DotLayouts = LayoutPairs<LayoutPair<Layout::packed, Layout::packed>,
                               LayoutPair<Layout::vector, Layout::packed>,
                               LayoutPair<Layout::packed, Layout::vector>>;

// A vector's components lie a value apart; a step of 0 is one vector that
// every vector of the other meets.
template <class Rules, class Pairs = DotLayouts>
void dotRealWith(unsigned char *out, const unsigned char *a, Count stepA, const unsigned char *b,
                 Count stepB, std::size_t vectors) {
  if (vectors == 0) return;
  withLayouts(Pairs(), layoutOf(stepA, kValueBytes), layoutOf(stepB, kValueBytes), [&](auto pair) {
    using Pair = decltype(pair);
    dotChunks<Rules, Pair::a, Pair::b>(out, a, stepA, b, stepB, vectors);
  });
}

inline void DotReal(unsigned char *out, const unsigned char *a, Count stepA, const unsigned char *b,
                    Count stepB, std::size_t vectors) {
  dotRealWith<LaneRules>(out, a, stepA, b, stepB, vectors);
}

}  // namespace HWY_NAMESPACE
}  // namespace xvsimd
HWY_AFTER_NAMESPACE();

#endif
