// Ten-byte records to lanes and back. A step takes up to one lane group of
// vectors: each operand's values are copied into a small aligned buffer (the
// values missing from a short last step padded with ones), the lanes compute
// from the buffers, and the results are written back record by record. So no
// step reads or writes a byte outside its blocks, and every input of a step is
// read before any of its results is stored, which keeps in-place calls safe.
// Lanes the vector code marks are redone from the buffered inputs with the
// scalar software arithmetic before the store.
//
// Included once per target by foreach_target.h; the guard toggles with it.
#if defined(XV_SIMD_LANE_STREAMS_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef XV_SIMD_LANE_STREAMS_INL_H_
#undef XV_SIMD_LANE_STREAMS_INL_H_
#else
#define XV_SIMD_LANE_STREAMS_INL_H_
#endif

#include <hwy/highway.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "extended_value.hpp"
#include "lane_arithmetic-inl.h"
#include "soft_extended/soft_extended.hpp"

HWY_BEFORE_NAMESPACE();
namespace xvsimd {
namespace HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;

using Lanes64 = hn::ScalableTag<std::uint64_t>;
// Lanes of the widest vector of this target.
inline constexpr std::size_t kMaxLanes = HWY_MAX_BYTES / 8;

inline softext::SoftExtended softValue(std::uint64_t sig, std::uint64_t signExp) {
  return {sig, static_cast<std::uint16_t>(signExp)};
}

// One operand as the lanes of a step see it. Value p (0 to 2) of vector i of
// the step is read from at + i step + p componentStep and sits at buffer index
// 3 i + p (kByComponent false: a lane group holds consecutive values) or
// p lanes + i (kByComponent true: a lane group holds one component of every
// vector). An operand with step 0 is one vector, buffered once.
template <bool kByComponent>
class Stream {
 public:
  Stream(const unsigned char *at, Count step, Count componentStep, std::size_t lanes)
      : at_(at), step_(step), componentStep_(componentStep), lanes_(lanes) {
    if (step_ == 0) fill(lanes_);
  }

  // Buffers the next `vectors` vectors (at most one lane group).
  void refill(std::size_t vectors) {
    if (step_ != 0) fill(vectors);
  }
  void advance(std::size_t vectors) { at_ += step_ * static_cast<Count>(vectors); }

  LaneValues<Lanes64> load(Lanes64 d, std::size_t group) const {
    return {hn::Load(d, sig_ + group * lanes_), hn::Load(d, signExp_ + group * lanes_)};
  }
  softext::SoftExtended value(std::size_t index) const {
    return softValue(sig_[index], signExp_[index]);
  }
  static std::size_t indexOf(std::size_t vector, std::size_t p, std::size_t lanes) {
    return kByComponent ? p * lanes + vector : 3 * vector + p;
  }

 private:
  void fill(std::size_t vectors) {
    for (std::size_t i = 0; i < lanes_; ++i) {
      for (std::size_t p = 0; p < 3; ++p) {
        const std::size_t k = indexOf(i, p, lanes_);
        if (i < vectors) {
          const softext::SoftExtended x = softext::load(at_ + static_cast<Count>(i) * step_ +
                                                        static_cast<Count>(p) * componentStep_);
          sig_[k] = x.signif;
          signExp_[k] = x.signExp;
        } else {
          sig_[k] = kIntegerBit;
          signExp_[k] = kExponentBias;
        }
      }
    }
  }

  const unsigned char *at_;
  Count step_;
  Count componentStep_;
  std::size_t lanes_;
  HWY_ALIGN std::uint64_t sig_[3 * kMaxLanes];
  HWY_ALIGN std::uint64_t signExp_[3 * kMaxLanes];
};

// Results of a step before they are written: bits, and the lanes to redo.
struct StepResults {
  HWY_ALIGN std::uint64_t sig[3 * kMaxLanes];
  HWY_ALIGN std::uint64_t signExp[3 * kMaxLanes];
  HWY_ALIGN std::uint64_t redo[3 * kMaxLanes];

  void store(Lanes64 d, std::size_t at, const LaneResults<Lanes64> &r) {
    hn::Store(r.value.sig, d, sig + at);
    hn::Store(r.value.signExp, d, signExp + at);
    hn::Store(hn::VecFromMask(d, r.redo), d, redo + at);
  }
};

// out value p of vector i = Op(a value p, b value p) for `vectors` vectors;
// Op gives lanes(d, x, y) and scalar(x, y). The result records lie at a
// ten-byte stride, three per vector.
template <class Op>
void valueWise(unsigned char *out, Stream<false> &a, Stream<false> &b, std::size_t vectors) {
  const Lanes64 d;
  const std::size_t lanes = hn::Lanes(d);
  StepResults r;
  for (std::size_t done = 0; done < vectors; done += lanes) {
    const std::size_t now = std::min(lanes, vectors - done);
    a.refill(now);
    b.refill(now);
    bool anyRedo = false;
    for (std::size_t g = 0; g < 3; ++g) {
      const LaneResults<Lanes64> lanesOut = Op::lanes(d, a.load(d, g), b.load(d, g));
      anyRedo = anyRedo || !hn::AllFalse(d, lanesOut.redo);
      r.store(d, g * lanes, lanesOut);
    }
    for (std::size_t k = 0; k < 3 * now; ++k) {
      unsigned char *at = out + static_cast<Count>(k) * kValueBytes;
      if (anyRedo && r.redo[k] != 0) {
        softext::store(at, Op::scalar(a.value(k), b.value(k)));
      } else {
        softext::store(at, softValue(r.sig[k], r.signExp[k]));
      }
    }
    out += static_cast<Count>(now) * kVectorBytes;
    a.advance(now);
    b.advance(now);
  }
}

}  // namespace HWY_NAMESPACE
}  // namespace xvsimd
HWY_AFTER_NAMESPACE();

#endif
