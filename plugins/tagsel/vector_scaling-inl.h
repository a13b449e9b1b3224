// The real scaling on SIMD lanes: value p of result vector j is value p of
// vector j times scalar j. With a scalar per vector, a lane group is a chunk
// of vectors (lane l vector l's scalar, its components three lane groups
// loaded from every third record), so each scalar is used as loaded; with one
// scalar for all, the chunk's consecutive values are three lane groups as
// every value-wise kernel has them.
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

// A chunk of vectors times a scalar each, lane l vector l's (the component
// layout): the scalars' lanes as loaded meet each component, a fixed vector's
// prepared once, so no lane is moved between the two.
struct ScaledVectors {
  LaneResults<Lanes64> c0;
  LaneResults<Lanes64> c1;
  LaneResults<Lanes64> c2;
};

template <class Rules, class A, class S>
HWY_INLINE ScaledVectors scaledVectors(Lanes64 d, const A &a, const S &s) {
  const MulFactor<Lanes64> f = s.lanes(d);
  return {mulFactors<Rules>(d, a.component(d, 0), f), mulFactors<Rules>(d, a.component(d, 1), f),
          mulFactors<Rules>(d, a.component(d, 2), f)};
}

// Component p of vector l to out + 30 l + 10 p, each record 16 bytes: the 6
// after a record are the next one's first, which is stored after it, so
// component 2 goes first (its chunk's last record by itself) and component 1
// carries component 2's first 6 bytes.
HWY_INLINE void storeComponents(Lanes64 d, const ScaledVectors &r, unsigned char *out) {
  const Count stride = kVectorBytes;
  storeRecords(d, r.c2.value.sig, r.c2.value.signExp, out + 2 * kValueBytes, stride, true);
  storeRecords(d, r.c0.value.sig, r.c0.value.signExp, out, stride, false);
  storeRecords(d, r.c1.value.sig, hn::Or(r.c1.value.signExp, hn::ShiftLeft<16>(r.c2.value.sig)),
               out + kValueBytes, stride, false);
}

// A chunk with marked lanes, computed again out of line from its scalars'
// records (so that neither the lanes' results nor the loaded scalars need be
// kept in memory for it) and its marked records redone.
template <class Rules, class A, class S>
HWY_NOINLINE void scaledChunkRedoing(Lanes64 d, unsigned char *out, const A &a,
                                     const unsigned char *scalars, Count step) {
  S s(d, scalars, step, 0);
  s.start(d, 0);
  const ScaledVectors r = scaledVectors<Rules>(d, a, s);
  const hn::Mask<Lanes64> marks[3] = {r.c0.redo, r.c1.redo, r.c2.redo};
  std::uint64_t marked[3];
  softext::SoftExtended values[3][kMaxLanes];
  for (std::size_t p = 0; p < 3; ++p) {
    marked[p] = markedLanes(d, marks[p]);
    for (std::uint64_t m = marked[p]; m != 0; m &= m - 1) {
      const std::size_t l = hwy::Num0BitsBelowLS1Bit_Nonzero64(m);
      values[p][l] =
          MulOp<Rules>::scalar(softext::load(a.value(l, p)), softext::load(s.value(3 * l + p)));
    }
  }
  storeComponents(d, r, out);
  for (std::size_t p = 0; p < 3; ++p) {
    for (std::uint64_t m = marked[p]; m != 0; m &= m - 1) {
      const std::size_t l = hwy::Num0BitsBelowLS1Bit_Nonzero64(m);
      softext::store(out + static_cast<Count>(3 * l + p) * kValueBytes, values[p][l]);
    }
  }
}

template <class Rules>
struct ScaledChunk {
  template <class A, class S>
  HWY_INLINE void operator()(Lanes64 d, unsigned char *out, A &a, S &s, std::size_t first) const {
    a.start(d, first);
    s.start(d, first);
    const ScaledVectors r = scaledVectors<Rules>(d, a, s);
    if (HWY_LIKELY(hn::AllFalse(d, hn::Or(hn::Or(r.c0.redo, r.c1.redo), r.c2.redo)))) {
      storeComponents(d, r, out);
    } else {
      scaledChunkRedoing<Rules, A, S>(d, out, a, s.value(0), s.step());
    }
  }
};

template <class Rules, Layout kA>
void scaledChunks(unsigned char *out, const unsigned char *a, Count stepA, const unsigned char *b,
                  Count stepB, std::size_t vectors) {
  const Lanes64 d;
  ComponentLanes<kA, MulOp<Rules>> vectorLanes(d, a, stepA);
  ValueLanes<Layout::scalars, MulOp<Rules>> scalarLanes(d, b, stepB, 0);
  walkChunks(d, out, kVectorBytes, vectorLanes, scalarLanes, vectors, ScaledChunk<Rules>());
}

// The layouts of the three shape cases: both walk, or one of them is held. A
// scalar per vector takes the chunks above, a single scalar the value-wise
// ones.
using ScaleLayouts = LayoutPairs<LayoutPair<Layout::packed, Layout::scalars>,
                                 LayoutPair<Layout::vector, Layout::scalars>,
                                 LayoutPair<Layout::packed, Layout::scalar>>;

// out vector j = a vector j times scalar j of b; a step of 0 is a single
// vector or scalar that every item of the other meets, the steps those of one
// pair of Pairs.
template <class Rules, class Pairs = ScaleLayouts>
void scaleRealWith(unsigned char *out, const unsigned char *a, Count stepA, const unsigned char *b,
                   Count stepB, std::size_t vectors) {
  if (vectors == 0) return;
  withLayouts(Pairs(), layoutOf(stepA, kValueBytes), layoutOf(stepB, 0), [&](auto pair) {
    using Pair = decltype(pair);
    if constexpr (Pair::b == Layout::scalars) {
      scaledChunks<Rules, Pair::a>(out, a, stepA, b, stepB, vectors);
    } else {
      valueChunks<MulOp<Rules>, Pair::a, Pair::b>(out, a, stepA, kValueBytes, b, stepB, 0, vectors);
    }
  });
}

inline void ScaleReal(unsigned char *out, const unsigned char *a, Count stepA,
                      const unsigned char *b, Count stepB, std::size_t vectors) {
  scaleRealWith<LaneRules>(out, a, stepA, b, stepB, vectors);
}

}  // namespace HWY_NAMESPACE
}  // namespace xvsimd
HWY_AFTER_NAMESPACE();

#endif
