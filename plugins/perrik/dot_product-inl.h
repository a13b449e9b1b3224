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

#include <array>
#include <cstddef>
#include <utility>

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

// A chunk's sums to the records at out, any lane that one of its five
// operations marked redone from the chunk's records.
template <class A, class B>
HWY_INLINE void storeDots(Lanes64 d, unsigned char *out, LaneResults<Lanes64> sum,
                          hn::Mask<Lanes64> marked, const A &x, const B &y) {
  sum.redo = hn::Or(sum.redo, marked);
  storeGroup(d, sum, out, [&](std::size_t i) {
    auto a = [&](std::size_t c) { return softext::load(x.value(i, c)); };
    auto b = [&](std::size_t c) { return softext::load(y.value(i, c)); };
    return ((a(0) * b(0)) + (a(1) * b(1))) + (a(2) * b(2));
  });
}

// The dot products of the chunks K = sizeof...(I), chunk k from vector
// first + k lanes on, to the records at out, lanes apart. A chunk's second sum
// waits on its first and that on its products, a chain that one chunk alone
// leaves the machine idle in; so the chunks take each step side by side, one
// chunk's operations filling the other's waits.
template <class Rules, class A, class B, std::size_t... I>
HWY_INLINE void dotChunksSideBySide(Lanes64 d, unsigned char *out, std::array<A, sizeof...(I)> &x,
                                    std::array<B, sizeof...(I)> &y, std::size_t first,
                                    std::index_sequence<I...>) {
  using Results = std::array<LaneResults<Lanes64>, sizeof...(I)>;
  const std::size_t lanes = hn::Lanes(d);
  (x[I].start(d, first + I * lanes), ...);
  (y[I].start(d, first + I * lanes), ...);
  using Marks = std::array<hn::Mask<Lanes64>, sizeof...(I)>;
  const Results p0{{mulFactors<Rules>(d, x[I].component(d, 0), y[I].component(d, 0))...}};
  const Results p1{{mulFactors<Rules>(d, x[I].component(d, 1), y[I].component(d, 1))...}};
  // Each mark folded in as soon as it is made: five masks a chunk held to the
  // end are more than the mask registers hold.
  const Marks m01{{hn::Or(p0[I].redo, p1[I].redo)...}};
  const Results p2{{mulFactors<Rules>(d, x[I].component(d, 2), y[I].component(d, 2))...}};
  const Marks m012{{hn::Or(m01[I], p2[I].redo)...}};
  const Results s01{{addLanes<Rules>(d, p0[I].value, p1[I].value)...}};
  const Marks marked{{hn::Or(m012[I], s01[I].redo)...}};
  const Results sum{{addLanes<Rules>(d, s01[I].value, p2[I].value)...}};
  (storeDots(d, out + static_cast<Count>(I * lanes) * kValueBytes, sum[I], marked[I], x[I], y[I]),
   ...);
}

template <class Rules>
struct DotChunk {
  template <class A, class B>
  HWY_INLINE void operator()(Lanes64 d, unsigned char *out, A &x, B &y, std::size_t first) const {
    std::array<A, 1> xs{{x}};
    std::array<B, 1> ys{{y}};
    dotChunksSideBySide<Rules>(d, out, xs, ys, first, std::make_index_sequence<1>());
  }
};

// Two chunks side by side (three measured no faster, and more spill) while
// more vectors follow them; the rest, the last chunk among them, one at a time.
inline constexpr std::size_t kDotChunksSideBySide = 2;

template <std::size_t K, class T, std::size_t... I>
HWY_INLINE std::array<T, K> copies(const T &t, std::index_sequence<I...>) {
  return {{((void)I, t)...}};
}

template <class Rules, Layout kA, Layout kB>
void dotChunks(unsigned char *out, const unsigned char *aAt, Count stepA, const unsigned char *bAt,
               Count stepB, std::size_t vectors) {
  constexpr std::size_t K = kDotChunksSideBySide;
  const Lanes64 d;
  const std::size_t lanes = hn::Lanes(d);
  using A = ComponentLanes<kA, ProductFactors>;
  using B = ComponentLanes<kB, ProductFactors>;
  std::size_t first = 0;
  if (vectors > K * lanes) {
    std::array<A, K> as = copies<K>(A(d, aAt, stepA), std::make_index_sequence<K>());
    std::array<B, K> bs = copies<K>(B(d, bAt, stepB), std::make_index_sequence<K>());
    for (; first + K * lanes < vectors; first += K * lanes) {
      dotChunksSideBySide<Rules>(d, out + static_cast<Count>(first) * kValueBytes, as, bs, first,
                                 std::make_index_sequence<K>());
    }
  }
  A a(d, aAt + static_cast<Count>(first) * stepA, stepA);
  B b(d, bAt + static_cast<Count>(first) * stepB, stepB);
  walkChunks(d, out + static_cast<Count>(first) * kValueBytes, kValueBytes, a, b, vectors - first,
             DotChunk<Rules>());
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
