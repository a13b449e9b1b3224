// Ten-byte records to lanes and back. A batch takes up to kBatch vectors:
// each operand's values are copied into an aligned buffer (the values missing
// from a short last batch padded with ones), the lanes compute from the
// buffers, and the results are written back record by record. So no batch
// reads or writes a byte outside its blocks, and every input of a batch is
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
#include <cstring>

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

inline softext::SoftExtended softValue(std::uint64_t sig, std::uint64_t signExp) {
  return {sig, static_cast<std::uint16_t>(signExp)};
}

// Vectors per batch: the buffers of a batch are filled whole before any lane
// group loads from them, so the vector loads do not wait on the scalar stores
// that just wrote their bytes.
inline constexpr std::size_t kBatch = 64;
static_assert(kBatch % kMaxLanes == 0, "a batch is whole lane groups");

// One operand as the lanes of a batch see it. Value p (0 to 2) of vector i of
// the batch is read from at + i step + p componentStep and sits at buffer
// index 3 i + p: a lane group holds consecutive values. An operand with step 0
// is one vector, buffered once, for as many vectors as the first batch has
// (no later batch has more).
class Stream {
 public:
  Stream(const unsigned char *at, Count step, Count componentStep)
      : at_(at), step_(step), componentStep_(componentStep) {}

  // Buffers the next `vectors` vectors (at most kBatch); `more` tells that the
  // block goes on after them.
  void refill(std::size_t vectors, bool more) {
    if (step_ != 0 || !held_) fill(vectors, more && step_ != 0);
    held_ = true;
  }
  void advance(std::size_t vectors) { at_ += step_ * static_cast<Count>(vectors); }

  LaneValues<Lanes64> load(Lanes64 d, std::size_t index) const {
    return {hn::Load(d, sig_ + index), hn::Load(d, signExp_ + index)};
  }
  // Components 0, 1 and 2 of the lane group's vectors from vector i on.
  struct Components {
    LaneValues<Lanes64> c0, c1, c2;
  };
  Components loadComponents(Lanes64 d, std::size_t i) const {
    hn::Vec<Lanes64> s0, s1, s2, e0, e1, e2;
    hn::LoadInterleaved3(d, sig_ + 3 * i, s0, s1, s2);
    hn::LoadInterleaved3(d, signExp_ + 3 * i, e0, e1, e2);
    // Built whole: a default-constructed vector member is compiled outside
    // the target's attributes on some targets (NEON).
    return {{s0, e0}, {s1, e1}, {s2, e2}};
  }
  softext::SoftExtended value(std::size_t index) const {
    return softValue(sig_[index], signExp_[index]);
  }

 private:
  // Packed records, where the block goes on past the batch, by whole lane
  // groups of 16-byte loads; otherwise straight copies of the two fields,
  // a short last batch padded with ones to whole lane groups of vectors (which
  // covers whole lane groups of values too). Short runs pay for no more.
  void fill(std::size_t vectors, bool more) {
    if (more && step_ == kVectorBytes && componentStep_ == kValueBytes) {
      const Lanes64 d;
      const std::size_t lanes = hn::Lanes(d);
      for (std::size_t k = 0; k < 3 * vectors; k += lanes) {
        hn::Vec<Lanes64> sig;
        hn::Vec<Lanes64> signExp;
        loadRecords(d, at_ + static_cast<Count>(k) * kValueBytes, sig, signExp);
        hn::Store(sig, d, sig_ + k);
        hn::Store(signExp, d, signExp_ + k);
      }
      return;
    }
    for (std::size_t p = 0; p < 3; ++p) {
      const unsigned char *from = at_ + static_cast<Count>(p) * componentStep_;
      for (std::size_t i = 0; i < vectors; ++i) {
        std::uint16_t field;
        std::memcpy(&sig_[3 * i + p], from, 8);
        std::memcpy(&field, from + 8, 2);
        signExp_[3 * i + p] = field;
        from += step_;
      }
      const std::size_t padded =
          std::min(kBatch, (vectors + kMaxLanes - 1) / kMaxLanes * kMaxLanes);
      for (std::size_t i = vectors; i < padded; ++i) {
        sig_[3 * i + p] = kIntegerBit;
        signExp_[3 * i + p] = kExponentBias;
      }
    }
  }

  const unsigned char *at_;
  Count step_;
  Count componentStep_;
  bool held_ = false;
  HWY_ALIGN std::uint64_t sig_[3 * kBatch];
  HWY_ALIGN std::uint64_t signExp_[3 * kBatch];
};

// Results of a batch before they are written: bits, and the lanes to redo.
struct BatchResults {
  HWY_ALIGN std::uint64_t sig[3 * kBatch];
  HWY_ALIGN std::uint64_t signExp[3 * kBatch];
  HWY_ALIGN std::uint64_t redo[3 * kBatch];

  void store(Lanes64 d, std::size_t at, const LaneResults<Lanes64> &r) {
    hn::Store(r.value.sig, d, sig + at);
    hn::Store(r.value.signExp, d, signExp + at);
    hn::Store(hn::VecFromMask(d, r.redo), d, redo + at);
  }
  // Result k at its place in a block that holds one per ten bytes.
  void write(unsigned char *out, std::size_t k) const {
    const std::uint16_t field = static_cast<std::uint16_t>(signExp[k]);
    std::memcpy(out + static_cast<Count>(k) * kValueBytes, &sig[k], 8);
    std::memcpy(out + static_cast<Count>(k) * kValueBytes + 8, &field, 2);
  }
  // Results 0 to count - 1, none redone: whole lane groups by 16-byte stores
  // but the last group, whose last store would reach past the batch (into
  // records not yet read where a call works in place, or past the block).
  void writeAll(Lanes64 d, unsigned char *out, std::size_t count) const {
    const std::size_t lanes = hn::Lanes(d);
    std::size_t k = 0;
    for (; k + lanes < count; k += lanes) {
      storeRecords(d, hn::Load(d, sig + k), hn::Load(d, signExp + k),
                   out + static_cast<Count>(k) * kValueBytes);
    }
    for (; k < count; ++k) write(out, k);
  }
  // The same with the redone results from redo(k).
  template <class Redo>
  void writeRedoing(unsigned char *out, std::size_t count, const Redo &redone) const {
    for (std::size_t k = 0; k < count; ++k) {
      if (redo[k] != 0) {
        softext::store(out + static_cast<Count>(k) * kValueBytes, redone(k));
      } else {
        write(out, k);
      }
    }
  }
};

// out value p of vector i = Op(a value p, b value p) for `vectors` vectors;
// Op gives lanes(d, x, y) and scalar(x, y). The blocks move stepA and stepB
// bytes per vector (0: a single vector or scalar), their values aComponentStep
// and bComponentStep apart within one (0: one value for all three). The
// result records lie at a ten-byte stride, three per vector.
template <class Op>
void valueWise(unsigned char *out, const unsigned char *aAt, Count stepA, Count aComponentStep,
               const unsigned char *bAt, Count stepB, Count bComponentStep, std::size_t vectors) {
  Stream a(aAt, stepA, aComponentStep);
  Stream b(bAt, stepB, bComponentStep);
  const Lanes64 d;
  const std::size_t lanes = hn::Lanes(d);
  BatchResults r;
  for (std::size_t done = 0; done < vectors; done += kBatch) {
    const std::size_t now = std::min(kBatch, vectors - done);
    const bool more = done + now < vectors;
    a.refill(now, more);
    b.refill(now, more);
    auto anyRedo = hn::MaskFromVec(hn::Zero(d));
    for (std::size_t k = 0; k < 3 * now; k += lanes) {
      const LaneResults<Lanes64> lanesOut = Op::lanes(d, a.load(d, k), b.load(d, k));
      anyRedo = hn::Or(anyRedo, lanesOut.redo);
      r.store(d, k, lanesOut);
    }
    if (!hn::AllFalse(d, anyRedo)) {
      r.writeRedoing(out, 3 * now,
                     [&](std::size_t k) { return Op::scalar(a.value(k), b.value(k)); });
    } else {
      r.writeAll(d, out, 3 * now);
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
