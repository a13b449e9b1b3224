// Ten-byte records to lanes and back, straight from the operand blocks and to
// the result block. A chunk is one lane group of vectors: the 3 x lanes
// consecutive values of its vectors are three lane groups ("phases"), and so
// are its vectors' three components. Each lane group is loaded from its
// records, computed and stored before the next is loaded; its loads read 6
// bytes past its last record, so the chunks straight on the blocks are those
// that more vectors follow, and the last chunk (1 to lanes vectors) works on
// copies padded with ones. A store writes only its own records and comes after
// every load of its lane group, so a call in place gives the bits of a call
// into a separate block. Lanes the vector code marks are redone from their
// records with the scalar software arithmetic before the group is stored.
//
// Included once per target by foreach_target.h; the guard toggles with it.
#if defined(XV_SIMD_LANE_STREAMS_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef XV_SIMD_LANE_STREAMS_INL_H_
#undef XV_SIMD_LANE_STREAMS_INL_H_
#else
#define XV_SIMD_LANE_STREAMS_INL_H_
#endif

#include <hwy/highway.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "extended_value.hpp"
#include "lane_arithmetic-inl.h"
#include "lane_records-inl.h"
#include "soft_extended/soft_extended.hpp"

HWY_BEFORE_NAMESPACE();
namespace xvsimd {
namespace HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;

using Lanes64 = hn::ScalableTag<std::uint64_t>;
// Lanes of the widest vector of this target.
inline constexpr std::size_t kMaxLanes = HWY_MAX_BYTES / 8;

// How an operand's values lie: value p of vector i at at + i step + p
// componentStep, with step 3 componentStep (packed), componentStep 0 (one
// value per vector, scalars), step 0 (one vector for all, vector) or both 0
// (one value for all, scalar).
enum class Layout { packed, scalars, vector, scalar };

inline Layout layoutOf(Count step, Count componentStep) {
  if (componentStep == 0) return step == 0 ? Layout::scalar : Layout::scalars;
  return step == 0 ? Layout::vector : Layout::packed;
}

// Op's form of a lane group of operand values: Op::Operand, made by
// Op::prepare, where Op has one (so that a fixed operand's share of the work
// is done once), the values themselves otherwise.
template <class Op, class = void>
struct OperandForm {
  using type = LaneValues<Lanes64>;
  static HWY_INLINE type of(Lanes64, const LaneValues<Lanes64> &x) { return x; }
};

template <class Op>
struct OperandForm<Op, std::void_t<typename Op::Operand>> {
  using type = typename Op::Operand;
  static HWY_INLINE type of(Lanes64 d, const LaneValues<Lanes64> &x) { return Op::prepare(d, x); }
};

// Op's form of a lane group of a held operand (one vector or value that every
// lane group of a call meets, made once): Op::Held, made by Op::hold, where
// Op has one, so that the held operand's share of each group's work is done
// once too; its OperandForm otherwise.
template <class Op, class = void>
struct HeldForm : OperandForm<Op> {};

template <class Op>
struct HeldForm<Op, std::void_t<typename Op::Held>> {
  using type = typename Op::Held;
  static HWY_INLINE type of(Lanes64 d, const LaneValues<Lanes64> &x) { return Op::hold(d, x); }
};

// The records of a chunk's last 1 to lanes vectors, copied with their
// layout's steps to a buffer whose other records hold ones.
class PaddedChunk {
 public:
  PaddedChunk(const unsigned char *at, Count step, Count componentStep, std::size_t vectors,
              std::size_t perVector) {
    const softext::SoftExtended one{kIntegerBit, static_cast<std::uint16_t>(kExponentBias)};
    for (std::size_t k = 0; k < sizeof(bytes_) / kValueBytes; ++k) {
      softext::store(bytes_ + static_cast<Count>(k) * kValueBytes, one);
    }
    for (std::size_t i = 0; i < vectors; ++i) {
      for (std::size_t p = 0; p < perVector; ++p) {
        std::memcpy(bytes_ + static_cast<Count>(i * perVector + p) * kValueBytes,
                    at + static_cast<Count>(i) * step + static_cast<Count>(p) * componentStep,
                    kValueBytes);
      }
    }
  }
  const unsigned char *data() const { return bytes_; }

 private:
  // A whole chunk of vectors and the 6 bytes a load reads past it.
  unsigned char bytes_[3 * kMaxLanes * kValueBytes + 6];
};

// An operand as the phases of its chunks see it, in Op's form (one class per
// layout):
// start(d, i) takes the chunk from vector i on, group(d, phase) gives the
// lanes of a phase (a scalar per vector gives its chunk's scalars, lanes(d),
// instead), value(k) the record of the chunk's value k; padded(i, n) copies
// the last chunk and over(d, copy) is the operand on that copy.
template <Layout kLayout, class Op>
class ValueLanes;

template <class Op>
class ValueLanes<Layout::packed, Op> {
 public:
  HWY_INLINE ValueLanes(Lanes64, const unsigned char *at, Count step, Count componentStep)
      : at_(at), stride_(componentStep), chunk_(at) {
    (void)step;
  }
  HWY_INLINE void start(Lanes64, std::size_t first) {
    chunk_ = at_ + static_cast<Count>(3 * first) * stride_;
  }
  HWY_INLINE typename OperandForm<Op>::type group(Lanes64 d, std::size_t phase) const {
    hn::Vec<Lanes64> sig;
    hn::Vec<Lanes64> signExp;
    loadRecords(d, chunk_ + static_cast<Count>(phase * hn::Lanes(d)) * stride_, stride_, sig,
                signExp);
    return OperandForm<Op>::of(d, {sig, signExp});
  }
  HWY_INLINE const unsigned char *value(std::size_t k) const {
    return chunk_ + static_cast<Count>(k) * stride_;
  }
  HWY_INLINE PaddedChunk padded(std::size_t first, std::size_t vectors) const {
    return PaddedChunk(at_ + static_cast<Count>(3 * first) * stride_, 3 * stride_, stride_, vectors,
                       3);
  }
  HWY_INLINE static ValueLanes over(Lanes64 d, const PaddedChunk &copy) {
    return ValueLanes(d, copy.data(), kVectorBytes, kValueBytes);
  }

 private:
  const unsigned char *at_;
  Count stride_;
  const unsigned char *chunk_;
};

// A scalar per vector, lane l vector l's: the chunk's scalars are one lane
// group, which meets each component of its vectors as it was loaded (a
// vector-wise kernel's layout, not the phases': spreading each scalar over
// its vector's three values took a cross-lane permutation per phase, a slow
// one on AVX2). value(k) is the scalar of the chunk's value k, vector k / 3's.
template <class Op>
class ValueLanes<Layout::scalars, Op> {
 public:
  HWY_INLINE ValueLanes(Lanes64 d, const unsigned char *at, Count step, Count)
      : at_(at), step_(step), chunk_(at), sig_(hn::Zero(d)), signExp_(hn::Zero(d)) {}
  HWY_INLINE void start(Lanes64 d, std::size_t first) {
    chunk_ = at_ + static_cast<Count>(first) * step_;
    loadRecords(d, chunk_, step_, sig_, signExp_);
  }
  HWY_INLINE typename OperandForm<Op>::type lanes(Lanes64 d) const {
    return OperandForm<Op>::of(d, {sig_, signExp_});
  }
  HWY_INLINE Count step() const { return step_; }
  HWY_INLINE const unsigned char *value(std::size_t k) const {
    return chunk_ + static_cast<Count>(k / 3) * step_;
  }
  HWY_INLINE PaddedChunk padded(std::size_t first, std::size_t vectors) const {
    return PaddedChunk(at_ + static_cast<Count>(first) * step_, step_, 0, vectors, 1);
  }
  HWY_INLINE static ValueLanes over(Lanes64 d, const PaddedChunk &copy) {
    return ValueLanes(d, copy.data(), kValueBytes, 0);
  }

 private:
  const unsigned char *at_;
  Count step_;
  const unsigned char *chunk_;
  hn::Vec<Lanes64> sig_;
  hn::Vec<Lanes64> signExp_;
};

// Lane l of phase j holds component (j lanes + l) mod 3 of the one vector;
// the three phases are built once, in Op's held form.
template <class Op>
class ValueLanes<Layout::vector, Op> {
  using Operand = typename HeldForm<Op>::type;

 public:
  HWY_INLINE ValueLanes(Lanes64 d, const unsigned char *at, Count, Count componentStep)
      : at_(at),
        componentStep_(componentStep),
        phase0_(HeldForm<Op>::of(d, build(d, 0))),
        phase1_(HeldForm<Op>::of(d, build(d, 1))),
        phase2_(HeldForm<Op>::of(d, build(d, 2))) {}
  HWY_INLINE void start(Lanes64, std::size_t) {}
  HWY_INLINE const Operand &group(Lanes64, std::size_t phase) const {
    return phase == 0 ? phase0_ : phase == 1 ? phase1_ : phase2_;
  }
  HWY_INLINE const unsigned char *value(std::size_t k) const {
    return at_ + static_cast<Count>(k % 3) * componentStep_;
  }
  HWY_INLINE PaddedChunk padded(std::size_t, std::size_t) const {
    return PaddedChunk(at_, 0, 0, 0, 0);
  }
  HWY_INLINE ValueLanes over(Lanes64, const PaddedChunk &) const { return *this; }

 private:
  HWY_INLINE LaneValues<Lanes64> build(Lanes64 d, std::size_t phase) const {
    HWY_ALIGN std::uint64_t sig[kMaxLanes];
    HWY_ALIGN std::uint64_t signExp[kMaxLanes];
    for (std::size_t l = 0; l < hn::Lanes(d); ++l) {
      const softext::SoftExtended x = softext::load(value(phase * hn::Lanes(d) + l));
      sig[l] = x.signif;
      signExp[l] = x.signExp;
    }
    return {hn::Load(d, sig), hn::Load(d, signExp)};
  }

  const unsigned char *at_;
  Count componentStep_;
  Operand phase0_;
  Operand phase1_;
  Operand phase2_;
};

template <class Op>
class ValueLanes<Layout::scalar, Op> {
  using Operand = typename OperandForm<Op>::type;

 public:
  HWY_INLINE ValueLanes(Lanes64 d, const unsigned char *at, Count, Count)
      : at_(at), lanes_(OperandForm<Op>::of(d, build(d, softext::load(at)))) {}
  HWY_INLINE void start(Lanes64, std::size_t) {}
  HWY_INLINE const Operand &group(Lanes64, std::size_t) const { return lanes_; }
  HWY_INLINE const unsigned char *value(std::size_t) const { return at_; }
  HWY_INLINE PaddedChunk padded(std::size_t, std::size_t) const {
    return PaddedChunk(at_, 0, 0, 0, 0);
  }
  HWY_INLINE ValueLanes over(Lanes64, const PaddedChunk &) const { return *this; }

 private:
  HWY_INLINE static LaneValues<Lanes64> build(Lanes64 d, softext::SoftExtended x) {
    return {hn::Set(d, x.signif), hn::Set(d, x.signExp)};
  }
  const unsigned char *at_;
  Operand lanes_;
};

// An operand of whole vectors as the components of its chunks, in Op's form:
// lane l of component p from vector l of the chunk (packed vectors, step
// kVectorBytes or more) or from the one vector (step 0, each component made
// once).
template <Layout kLayout, class Op>
class ComponentLanes;

template <class Op>
class ComponentLanes<Layout::packed, Op> {
 public:
  HWY_INLINE ComponentLanes(Lanes64, const unsigned char *at, Count step)
      : at_(at), step_(step), chunk_(at) {}
  HWY_INLINE void start(Lanes64, std::size_t first) {
    chunk_ = at_ + static_cast<Count>(first) * step_;
  }
  HWY_INLINE typename OperandForm<Op>::type component(Lanes64 d, std::size_t p) const {
    hn::Vec<Lanes64> sig;
    hn::Vec<Lanes64> signExp;
    loadRecords(d, chunk_ + static_cast<Count>(p) * kValueBytes, step_, sig, signExp);
    return OperandForm<Op>::of(d, {sig, signExp});
  }
  HWY_INLINE const unsigned char *value(std::size_t i, std::size_t p) const {
    return chunk_ + static_cast<Count>(i) * step_ + static_cast<Count>(p) * kValueBytes;
  }
  HWY_INLINE PaddedChunk padded(std::size_t first, std::size_t vectors) const {
    return PaddedChunk(at_ + static_cast<Count>(first) * step_, step_, kValueBytes, vectors, 3);
  }
  HWY_INLINE static ComponentLanes over(Lanes64 d, const PaddedChunk &copy) {
    return ComponentLanes(d, copy.data(), kVectorBytes);
  }

 private:
  const unsigned char *at_;
  Count step_;
  const unsigned char *chunk_;
};

template <class Op>
class ComponentLanes<Layout::vector, Op> {
  using Operand = typename OperandForm<Op>::type;

 public:
  HWY_INLINE ComponentLanes(Lanes64 d, const unsigned char *at, Count)
      : at_(at),
        c0_(OperandForm<Op>::of(d, build(d, 0))),
        c1_(OperandForm<Op>::of(d, build(d, 1))),
        c2_(OperandForm<Op>::of(d, build(d, 2))) {}
  HWY_INLINE void start(Lanes64, std::size_t) {}
  HWY_INLINE const Operand &component(Lanes64, std::size_t p) const {
    return p == 0 ? c0_ : p == 1 ? c1_ : c2_;
  }
  HWY_INLINE const unsigned char *value(std::size_t, std::size_t p) const {
    return at_ + static_cast<Count>(p) * kValueBytes;
  }
  HWY_INLINE PaddedChunk padded(std::size_t, std::size_t) const {
    return PaddedChunk(at_, 0, 0, 0, 0);
  }
  HWY_INLINE ComponentLanes over(Lanes64, const PaddedChunk &) const { return *this; }

 private:
  HWY_INLINE LaneValues<Lanes64> build(Lanes64 d, std::size_t p) const {
    const softext::SoftExtended x = softext::load(value(0, p));
    return {hn::Set(d, x.signif), hn::Set(d, x.signExp)};
  }

  const unsigned char *at_;
  Operand c0_;
  Operand c1_;
  Operand c2_;
};

// The lanes a mask marks, as the bits of a word.
HWY_INLINE std::uint64_t markedLanes(Lanes64 d, hn::Mask<Lanes64> marks) {
  static_assert(kMaxLanes <= 64, "a lane group's marks fit one word");
  std::uint8_t bytes[8] = {};
  hn::StoreMaskBits(d, marks, bytes);
  std::uint64_t marked;
  std::memcpy(&marked, bytes, 8);
  return marked;
}

// redone(l) for each lane l that `marked` has a bit of, into values. Out of
// line, so that the scalar arithmetic does not crowd the lanes' registers;
// redone comes by value, so that the common path keeps nothing of its in
// memory.
template <class Redo>
HWY_NOINLINE void redoMarked(std::uint64_t marked, const Redo redone,
                             softext::SoftExtended *values) {
  // Over the marked lanes only: a branch per lane would be mispredicted on
  // every stream whose specials fall at random.
  for (std::uint64_t m = marked; m != 0; m &= m - 1) {
    const std::size_t l = hwy::Num0BitsBelowLS1Bit_Nonzero64(m);
    values[l] = redone(l);
  }
}

// A lane group's results to the records at out, each marked lane's then
// replaced by redone(l), computed before anything is stored.
template <class Redo>
HWY_INLINE void storeGroup(Lanes64 d, const LaneResults<Lanes64> &r, unsigned char *out,
                           const Redo &redone) {
  if (HWY_LIKELY(hn::AllFalse(d, r.redo))) {
    storeRecords(d, r.value.sig, r.value.signExp, out);
  } else {
    const std::uint64_t marked = markedLanes(d, r.redo);
    softext::SoftExtended values[kMaxLanes];
    redoMarked(marked, redone, values);
    storeRecords(d, r.value.sig, r.value.signExp, out);
    for (std::uint64_t m = marked; m != 0; m &= m - 1) {
      const std::size_t l = hwy::Num0BitsBelowLS1Bit_Nonzero64(m);
      softext::store(out + static_cast<Count>(l) * kValueBytes, values[l]);
    }
  }
}

// Phase j of a chunk's value-wise results at out.
template <class Op, class A, class B>
HWY_INLINE void valuePhase(Lanes64 d, unsigned char *out, const A &a, const B &b, std::size_t j) {
  const std::size_t lanes = hn::Lanes(d);
  const LaneResults<Lanes64> r = Op::lanes(d, a.group(d, j), b.group(d, j));
  storeGroup(d, r, out + static_cast<Count>(j * lanes) * kValueBytes,
             [&a, &b, j, lanes](std::size_t l) {
               const std::size_t k = j * lanes + l;
               return Op::scalar(softext::load(a.value(k)), softext::load(b.value(k)));
             });
}

template <class Op, class A, class B>
HWY_INLINE void valueChunk(Lanes64 d, unsigned char *out, A &a, B &b, std::size_t first) {
  a.start(d, first);
  b.start(d, first);
  valuePhase<Op>(d, out, a, b, 0);
  valuePhase<Op>(d, out, a, b, 1);
  valuePhase<Op>(d, out, a, b, 2);
}

// The last 1 to lanes vectors of a walk from vector `first` on, computed on
// padded copies and stored through a buffer. Out of line: the loop over the
// other chunks keeps its registers, and the compiler meets two functions of
// half the size, which the sanitizers' instrumentation takes far less long on.
template <class A, class B, class Chunk>
HWY_NOINLINE void lastChunk(Lanes64 d, unsigned char *out, Count resultBytes, const A &a,
                            const B &b, std::size_t first, std::size_t left, const Chunk &chunk) {
  const PaddedChunk aCopy = a.padded(first, left);
  const PaddedChunk bCopy = b.padded(first, left);
  auto aTail = a.over(d, aCopy);
  auto bTail = b.over(d, bCopy);
  unsigned char results[3 * kMaxLanes * kValueBytes];
  chunk(d, results, aTail, bTail, 0);
  std::memcpy(out, results, static_cast<std::size_t>(static_cast<Count>(left) * resultBytes));
}

// The chunks of `vectors` vectors: chunk(d, out, a, b, i) computes the one from
// vector i on and stores its results (resultBytes a vector) at out. Chunks
// that more vectors follow are done straight on the blocks, the last one by
// lastChunk.
template <class A, class B, class Chunk>
HWY_INLINE void walkChunks(Lanes64 d, unsigned char *out, Count resultBytes, A &a, B &b,
                           std::size_t vectors, const Chunk &chunk) {
  const std::size_t lanes = hn::Lanes(d);
  std::size_t first = 0;
  for (; first + lanes < vectors; first += lanes) {
    chunk(d, out + static_cast<Count>(first) * resultBytes, a, b, first);
  }
  lastChunk(d, out + static_cast<Count>(first) * resultBytes, resultBytes, a, b, first,
            vectors - first, chunk);
}

template <class Op>
struct ValueChunk {
  template <class A, class B>
  HWY_INLINE void operator()(Lanes64 d, unsigned char *out, A &a, B &b, std::size_t first) const {
    valueChunk<Op>(d, out, a, b, first);
  }
};

template <class Op, Layout kA, Layout kB>
void valueChunks(unsigned char *out, const unsigned char *aAt, Count stepA, Count aComponentStep,
                 const unsigned char *bAt, Count stepB, Count bComponentStep, std::size_t vectors) {
  const Lanes64 d;
  ValueLanes<kA, Op> a(d, aAt, stepA, aComponentStep);
  ValueLanes<kB, Op> b(d, bAt, stepB, bComponentStep);
  walkChunks(d, out, kVectorBytes, a, b, vectors, ValueChunk<Op>());
}

// The layout pairs a caller's operands can meet. Each pair costs a whole
// instance of the chunk code per Op, rules and target, so a caller names only
// those its shapes give.
template <Layout kA, Layout kB>
struct LayoutPair {
  static constexpr Layout a = kA;
  static constexpr Layout b = kB;
};
template <class... Pairs>
struct LayoutPairs {};

// run(Pair()) for the pair of Pairs that (a, b) is. Any other pair is a
// caller's broken promise, stopped here rather than computed on a layout its
// records do not have.
template <class... Pairs, class Run>
HWY_INLINE void withLayouts(LayoutPairs<Pairs...>, Layout a, Layout b, const Run &run) {
  const bool met = ((a == Pairs::a && b == Pairs::b && (run(Pairs()), true)) || ...);
  if (!met) {
    HWY_ABORT("lane streams: operand layouts %d and %d are not among the caller's",
              static_cast<int>(a), static_cast<int>(b));
  }
}

// out value p of vector i = Op(a value p, b value p) for `vectors` vectors;
// Op gives lanes(d, x, y) and scalar(x, y). The operands lie in one of the
// layout pairs of Pairs (a LayoutPairs); the result records lie at a ten-byte
// stride, three per vector.
template <class Op, class Pairs>
void valueWise(unsigned char *out, const unsigned char *aAt, Count stepA, Count aComponentStep,
               const unsigned char *bAt, Count stepB, Count bComponentStep, std::size_t vectors) {
  if (vectors == 0) return;
  withLayouts(Pairs(), layoutOf(stepA, aComponentStep), layoutOf(stepB, bComponentStep),
              [&](auto pair) {
                using Pair = decltype(pair);
                valueChunks<Op, Pair::a, Pair::b>(out, aAt, stepA, aComponentStep, bAt, stepB,
                                                  bComponentStep, vectors);
              });
}

}  // namespace HWY_NAMESPACE
}  // namespace xvsimd
HWY_AFTER_NAMESPACE();

#endif
