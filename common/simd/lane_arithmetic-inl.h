// The software arithmetic's common path on SIMD lanes: each value a pair of
// u64 lanes, the significand with its explicit integer bit and the sign and
// biased exponent as the format holds them (bit 15 the sign). Every operation
// computes all lanes the way the scalar code computes its inline path and
// marks in `redo` each lane whose operands are not both normal or whose result
// is not normal; those lanes hold no meaningful bits and the caller redoes
// them with the scalar software arithmetic. Only portable operations, so every
// target runs the same source.
//
// Included once per target by foreach_target.h; the guard toggles with it.
#if defined(XV_SIMD_LANE_ARITHMETIC_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef XV_SIMD_LANE_ARITHMETIC_INL_H_
#undef XV_SIMD_LANE_ARITHMETIC_INL_H_
#else
#define XV_SIMD_LANE_ARITHMETIC_INL_H_
#endif

#include <hwy/highway.h>

#include <cstdint>
#include <type_traits>

#include "lane_rules.hpp"
#include "soft_extended/wide.hpp"

HWY_BEFORE_NAMESPACE();
namespace xvsimd {
namespace HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;

// One value per lane; D is a descriptor of u64 lanes.
template <class D>
struct LaneValues {
  hn::Vec<D> sig;
  hn::Vec<D> signExp;
};

// Results, with the lanes the scalar arithmetic must redo.
template <class D>
struct LaneResults {
  LaneValues<D> value;
  hn::Mask<D> redo;
};

// Comparison and minimum of lanes below 2^31 (exponents, their distances and
// shift counts) as signed or 32-bit lanes, which every target has natively;
// AVX2 has neither an unsigned 64-bit comparison nor a 64-bit minimum.
template <class D>
HWY_INLINE hn::Mask<D> smallLt(D d, hn::Vec<D> a, hn::Vec<D> b) {
  const hn::RebindToSigned<D> di;
  return hn::RebindMask(d, hn::Lt(hn::BitCast(di, a), hn::BitCast(di, b)));
}
template <class D>
HWY_INLINE hn::Vec<D> smallMin(D d, hn::Vec<D> a, hn::Vec<D> b) {
#if HWY_TARGET == HWY_SCALAR
  (void)d;
  return hn::Min(a, b);
#else
  // The upper halves are zero, so their minimum is too.
  const hn::Repartition<std::uint32_t, D> d32;
  return hn::BitCast(d, hn::Min(hn::BitCast(d32, a), hn::BitCast(d32, b)));
#endif
}

// v + 1 in the lanes m marks. A mask that is a vector holds all ones, -1, in
// a marked lane, so v minus it is one operation; with mask registers
// (AVX-512) one masked add is.
template <class D>
HWY_INLINE hn::Vec<D> incrementWhere(D d, hn::Mask<D> m, hn::Vec<D> v) {
#if HWY_TARGET == HWY_AVX3 || HWY_TARGET == HWY_AVX3_DL
  return hn::IfThenElse(m, hn::Add(v, hn::Set(d, 1)), v);
#else
  return hn::Sub(v, hn::VecFromMask(d, m));
#endif
}

// Exponent 1 to 7FFE and the integer bit set (the lane's sign as i64): the
// operands the lanes take.
template <class D>
HWY_INLINE hn::Mask<D> normalLanes(D d, const LaneValues<D> &x) {
  const hn::RebindToSigned<D> di;
  const auto integerBit = hn::RebindMask(d, hn::Lt(hn::BitCast(di, x.sig), hn::Zero(di)));
  const auto exponent = hn::And(x.signExp, hn::Set(d, 0x7FFF));
  const auto inRange = hn::Lt(hn::Sub(exponent, hn::Set(d, 1)), hn::Set(d, 0x7FFE));
  return hn::And(integerBit, inRange);
}

// The AVX-512 instances do a few steps with instructions of their own, on
// full 512-bit lane groups only. Each such step has its portable form beside
// it (named ...Portable), which every other target runs and the tests compare
// it with on the same lanes.
#if HWY_TARGET == HWY_AVX3 || HWY_TARGET == HWY_AVX3_DL
template <class D>
inline constexpr bool kFull512 = std::is_same_v<D, hn::Full512<std::uint64_t>>;
#else
template <class D>
inline constexpr bool kFull512 = false;
#endif

// Leading zeros of lanes of at least 2^12 (Highway 1.0.3 has no 64-bit
// count), read from a double's exponent: x's top 52 bits put below the
// exponent field of 2^52 and 2^52 taken away are those bits exactly, so the
// field is 1023 + floor(log2 (x >> 12)). Bit 0 set too changes no such floor
// and keeps a smaller lane's count, which callers redo, within 0 to 51.
template <class D>
HWY_INLINE hn::Vec<D> leadingZeroCountPortable(D d, hn::Vec<D> x) {
  const hn::Repartition<double, D> df;
  const auto u = hn::Or(hn::ShiftRight<12>(x), hn::Set(d, 0x4330000000000001ULL));
  const auto twoTo52 = hn::Set(d, 0x4330000000000000ULL);
  const auto exact = hn::Sub(hn::BitCast(df, u), hn::BitCast(df, twoTo52));
  // 63 - floor(log2 x) = 51 - (field - 1023).
  return hn::Sub(hn::Set(d, 1074), hn::ShiftRight<52>(hn::BitCast(d, exact)));
}

// The same count; AVX-512 (DQ) converts u64 to double rounding toward zero,
// which keeps x in its binade, so the field is 1023 + floor(log2 x) at once,
// for every x from 1 up. Callers redo the lanes `uncounted` marks, where the
// two forms differ.
template <class D>
HWY_INLINE hn::Vec<D> leadingZeroCount(D d, hn::Vec<D> x) {
#if HWY_TARGET == HWY_AVX3 || HWY_TARGET == HWY_AVX3_DL
  if constexpr (kFull512<D>) {
    const __m512d truncated =
        _mm512_cvt_roundepu64_pd(x.raw, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
    const hn::Vec<D> bits{_mm512_castpd_si512(truncated)};
    // 63 - floor(log2 x) = 63 - (field - 1023).
    return hn::Sub(hn::Set(d, 1086), hn::ShiftRight<52>(bits));
  }
#endif
  return leadingZeroCountPortable(d, x);
}

// The lanes whose count leadingZeroCount does not give: those below 2^12,
// or with the AVX-512 conversion, which is exact from 1 up, 0 alone.
template <class D>
HWY_INLINE hn::Mask<D> uncountedPortable(D d, hn::Vec<D> x) {
  return hn::Eq(hn::ShiftRight<12>(x), hn::Zero(d));
}
template <class D>
HWY_INLINE hn::Mask<D> uncounted(D d, hn::Vec<D> x) {
#if HWY_TARGET == HWY_AVX3 || HWY_TARGET == HWY_AVX3_DL
  if constexpr (kFull512<D>) return hn::Eq(x, hn::Zero(d));
#endif
  return uncountedPortable(d, x);
}

template <class Rules, class D>
HWY_INLINE hn::Vec<D> leadingZeros(D d, hn::Vec<D> x) {
  auto count = leadingZeroCount(d, x);
  if (Rules::kLeadingZerosOff != 0) {
    count = hn::Add(count, hn::Set(d, static_cast<std::uint64_t>(Rules::kLeadingZerosOff)));
  }
  return count;
}

// The top 64 bits of the 128-bit hi:lo shifted left by s (0 to 63): hi << s
// with lo's top s bits below. VBMI2 shifts the pair in one instruction.
template <class D>
HWY_INLINE hn::Vec<D> shiftLeftPairPortable(D d, hn::Vec<D> hi, hn::Vec<D> lo, hn::Vec<D> s) {
  return hn::Or(hi << s, hn::ShiftRight<1>(lo >> hn::Sub(hn::Set(d, 63), s)));
}
template <class D>
HWY_INLINE hn::Vec<D> shiftLeftPair(D d, hn::Vec<D> hi, hn::Vec<D> lo, hn::Vec<D> s) {
#if HWY_TARGET == HWY_AVX3_DL
  if constexpr (kFull512<D>) return hn::Vec<D>{_mm512_shldv_epi64(hi.raw, lo.raw, s.raw)};
#elif HWY_TARGET == HWY_AVX3
  // AVX-512's per-lane shifts give 0 for 64 places, where portable shifts
  // are undefined, so lo takes one shift.
  if constexpr (kFull512<D>) {
    const __m512i rest = _mm512_sub_epi64(_mm512_set1_epi64(64), s.raw);
    return hn::Vec<D>{
        _mm512_or_si512(_mm512_sllv_epi64(hi.raw, s.raw), _mm512_srlv_epi64(lo.raw, rest))};
  }
#endif
  return shiftLeftPairPortable(d, hi, lo, s);
}

// The s (0 to 63) low bits of x that a right shift by s drops, at the top of
// a lane: x << (64 - s), 0 for s = 0. VBMI2: x:0 shifted right by s; AVX-512
// without it: one shift.
template <class D>
HWY_INLINE hn::Vec<D> shiftedOutPortable(D d, hn::Vec<D> x, hn::Vec<D> s) {
  return hn::ShiftLeft<1>(x << hn::Sub(hn::Set(d, 63), s));
}
template <class D>
HWY_INLINE hn::Vec<D> shiftedOut(D d, hn::Vec<D> x, hn::Vec<D> s) {
#if HWY_TARGET == HWY_AVX3_DL
  if constexpr (kFull512<D>) {
    return hn::Vec<D>{_mm512_shrdv_epi64(_mm512_setzero_si512(), x.raw, s.raw)};
  }
#elif HWY_TARGET == HWY_AVX3
  // 64 places give 0 on AVX-512.
  if constexpr (kFull512<D>) {
    return hn::Vec<D>{_mm512_sllv_epi64(x.raw, _mm512_sub_epi64(_mm512_set1_epi64(64), s.raw))};
  }
#endif
  return shiftedOutPortable(d, x, s);
}

// The low 64 bits of hi:lo shifted right by one: lo >> 1 with hi's bit 0 on
// top.
template <class D>
HWY_INLINE hn::Vec<D> shiftRightPairOnePortable(D, hn::Vec<D> hi, hn::Vec<D> lo) {
  return hn::Or(hn::ShiftRight<1>(lo), hn::ShiftLeft<63>(hi));
}
template <class D>
HWY_INLINE hn::Vec<D> shiftRightPairOne(D d, hn::Vec<D> hi, hn::Vec<D> lo) {
#if HWY_TARGET == HWY_AVX3_DL
  if constexpr (kFull512<D>) return hn::Vec<D>{_mm512_shrdi_epi64(lo.raw, hi.raw, 1)};
#endif
  return shiftRightPairOnePortable(d, hi, lo);
}

// Round to nearest even from the 64 bits below the kept ones (top bit worth
// half a last place, bit 0 sticky); a carry out of the significand makes 2^63
// one binade up. The exponent is checked before the rounding, so that the
// check waits on nothing the rounding computes: the rules' range leaves out
// the top exponent, which the carry could take out of the normal range.
template <class Rules, class D>
HWY_INLINE LaneResults<D> roundLanes(D d, hn::Vec<D> sign, hn::Vec<D> exponent, hn::Vec<D> sig,
                                     hn::Vec<D> extra, hn::Mask<D> redo) {
  const hn::RebindToSigned<D> di;
  const auto integerBit = hn::Set(d, kIntegerBit);
  // Exponents are plain u64 lanes: one below the range wraps to a huge
  // number, which exponent - low < span as u64 rejects with those above it,
  // and the format's field is the low 15 bits either way. With 2^63 added to
  // both sides that is a signed comparison, which AVX2 has (it has no
  // unsigned one), and the subtraction folds into the addition.
  const std::uint64_t low = static_cast<std::uint64_t>(Rules::kLowestExponent);
  const std::uint64_t span = static_cast<std::uint64_t>(Rules::kHighestExponent) - low + 1;
  const auto inRange =
      hn::RebindMask(d, hn::Lt(hn::BitCast(di, hn::Add(exponent, hn::Set(d, kIntegerBit - low))),
                               hn::BitCast(di, hn::Set(d, kIntegerBit + span))));
  // Up past half a place, or at half with an odd significand: the odd bit
  // lifts an exact half just past it, and nothing else changes side.
  const auto up = Rules::kTiesAway ? hn::Gt(extra, hn::Set(d, kIntegerBit - 1))
                                   : hn::Gt(hn::Or(extra, hn::And(sig, hn::Set(d, 1))), integerBit);
  sig = incrementWhere(d, up, sig);
  // The significand was normal, so only all ones rounded up wraps (to zero):
  // 2^63 one binade up.
  exponent = incrementWhere(d, hn::Eq(sig, hn::Zero(d)), exponent);
  sig = hn::Or(sig, integerBit);
  return {{sig, hn::Or(sign, hn::And(exponent, hn::Set(d, 0x7FFF)))},
          hn::Or(redo, hn::Not(inRange))};
}

// An addend that every lane group of a call meets (a fixed vector's phase),
// held with what the sum reads of it alone made once: its exponent, its sign
// and whether it is normal.
template <class D>
struct HeldAddend {
  LaneValues<D> value;
  hn::Vec<D> exponent;
  hn::Vec<D> sign;
  hn::Mask<D> normal;
};

// What the sum reads of an addend, as loaded or as held.
template <class D>
HWY_INLINE const LaneValues<D> &valuesOf(const LaneValues<D> &x) {
  return x;
}
template <class D>
HWY_INLINE const LaneValues<D> &valuesOf(const HeldAddend<D> &x) {
  return x.value;
}
template <class D>
HWY_INLINE hn::Vec<D> exponentOf(D d, const LaneValues<D> &x) {
  return hn::And(x.signExp, hn::Set(d, 0x7FFF));
}
template <class D>
HWY_INLINE hn::Vec<D> exponentOf(D, const HeldAddend<D> &x) {
  return x.exponent;
}
template <class D>
HWY_INLINE hn::Vec<D> signOf(D d, const LaneValues<D> &x) {
  return hn::And(x.signExp, hn::Set(d, 0x8000));
}
template <class D>
HWY_INLINE hn::Vec<D> signOf(D, const HeldAddend<D> &x) {
  return x.sign;
}

template <class D>
HWY_INLINE HeldAddend<D> holdAddend(D d, const LaneValues<D> &x) {
  return {x, exponentOf(d, x), signOf(d, x), normalLanes(d, x)};
}

// Whether both addends are normal. Two as loaded: both integer bits set (the
// sign bit of their And), the smaller exponent not 0 and the larger not 7FFF.
template <class D>
HWY_INLINE hn::Mask<D> bothNormal(D d, const LaneValues<D> &a, const LaneValues<D> &b,
                                  hn::Vec<D> smallExp, hn::Vec<D> bigExp) {
  const hn::RebindToSigned<D> di;
  const auto integerBits =
      hn::RebindMask(d, hn::Lt(hn::BitCast(di, hn::And(a.sig, b.sig)), hn::Zero(di)));
  return hn::And(integerBits,
                 hn::And(hn::Ne(smallExp, hn::Zero(d)), smallLt(d, bigExp, hn::Set(d, 0x7FFF))));
}
// With b held, a's own check and b's, made once.
template <class D>
HWY_INLINE hn::Mask<D> bothNormal(D d, const LaneValues<D> &a, const HeldAddend<D> &b, hn::Vec<D>,
                                  hn::Vec<D>) {
  return hn::And(b.normal, normalLanes(d, a));
}

// a + b, b as loaded or held. The operand of larger magnitude gives the sign;
// the other is aligned to it over 128 bits (shifts of 64 and more fold into a
// sticky bit), then the magnitudes are added or subtracted, normalized and
// rounded once.
template <class Rules, class D, class B>
HWY_INLINE LaneResults<D> addLanes(D d, const LaneValues<D> &a, const B &held) {
  const LaneValues<D> &b = valuesOf(held);
  const auto zero = hn::Zero(d);
  const auto one = hn::Set(d, 1);
  const auto ea = exponentOf(d, a);
  const auto eb = exponentOf(d, held);
  const auto swap = hn::Or(smallLt(d, ea, eb), hn::And(hn::Eq(ea, eb), hn::Lt(a.sig, b.sig)));
  const auto bigExp = hn::IfThenElse(swap, eb, ea);
  const auto smallExp = hn::IfThenElse(swap, ea, eb);
  const auto bigSig = hn::IfThenElse(swap, b.sig, a.sig);
  const auto smallSig = hn::IfThenElse(swap, a.sig, b.sig);
  const auto signA = signOf(d, a);
  const auto signB = signOf(d, held);
  const auto sign = hn::IfThenElse(swap, signB, signA);
  // Each sign is 0 or 8000: they differ where their lanes do.
  const auto subtract = hn::Ne(signA, signB);
  auto redo = hn::Not(bothNormal(d, a, held, smallExp, bigExp));

  // The smaller significand shifted right by the exponent difference: hi the
  // part at the kept places, lo the 64 bits below. Shifts of 64 and more are
  // rare (a group has them only where exponents differ by 64 or more): the
  // common group takes its distances as they are.
  const auto distance = hn::Sub(bigExp, smallExp);
  const auto far = smallLt(d, hn::Set(d, 63), distance);
  hn::Vec<D> hi;
  hn::Vec<D> lo;
  if (HWY_LIKELY(hn::AllFalse(d, far))) {
    hi = smallSig >> distance;
    lo = shiftedOut(d, smallSig, distance);
  } else {
    // Shifts of 64 and more fold into a sticky bit.
    const auto near = smallMin(d, distance, hn::Set(d, 63));
    const auto k = hn::Sub(smallMin(d, distance, hn::Set(d, 127)), hn::Set(d, 64));
    auto farLo = smallSig >> k;
    if (Rules::kSticky) {
      const auto dropped = shiftedOut(d, smallSig, k);
      farLo = hn::Or(farLo, hn::IfThenElseZero(hn::Ne(dropped, zero), one));
    }
    hi = hn::IfThenElseZero(hn::Not(far), smallSig >> near);
    lo = hn::IfThenElse(far, farLo, shiftedOut(d, smallSig, near));
  }

  const auto base = bigExp;
  hn::Vec<D> exponent;
  hn::Vec<D> sig;
  hn::Vec<D> extra;
  hn::Vec<D> sum;
  hn::Mask<D> carry;
  hn::Vec<D> low;
  if (hn::AllFalse(d, subtract)) {
    // Magnitudes added: a carry out of bit 63 moves one binade up, the rest
    // is already normal.
    sum = hn::Add(bigSig, hi);
    carry = hn::Lt(sum, bigSig);
    low = lo;
    sig = sum;
    extra = lo;
    exponent = base;
  } else {
    // One path for both: where the signs differ, the aligned operand is
    // taken away over its 128 bits (bigSig - hi - (lo != 0), -lo), so that
    // the sticky bit's borrow keeps the difference on the right side of
    // every rounding point. A lane that subtracts never carries; one that
    // adds and does not carry is normal already, so its count is 0. A
    // difference the count does not cover (a zero, or below 2^12 where the
    // count is portable) is left to the scalar path.
    low = hn::IfThenElse(subtract, hn::Sub(zero, lo), lo);
    if constexpr (kFull512<D>) {
      // Masks are registers of their own: the borrow is one masked subtraction.
      const auto borrow = hn::And(subtract, hn::Ne(lo, zero));
      sum = hn::IfThenElse(subtract, hn::Sub(bigSig, hi), hn::Add(bigSig, hi));
      sum = hn::IfThenElse(borrow, hn::Sub(sum, one), sum);
    } else {
      // Masks are vectors: the same as ~hi + (lo == 0) takes fewer operations.
      const auto negatedHi = hn::Sub(hn::Not(hi), hn::VecFromMask(d, hn::Eq(lo, zero)));
      sum = hn::Add(bigSig, hn::IfThenElse(subtract, negatedHi, hi));
    }
    carry = hn::AndNot(subtract, hn::Lt(sum, bigSig));
    const auto shift = leadingZeros<Rules>(d, sum);
    sig = shiftLeftPair(d, sum, low, shift);
    extra = low << shift;
    exponent = hn::Sub(base, shift);
    redo = hn::Or(redo, hn::And(subtract, uncounted(d, sum)));
  }
  // The bit a carry shifts out joins the extra bits as their half, the old
  // sticky bit stays.
  const auto carriedExtra = hn::Or(shiftRightPairOne(d, sum, low), hn::And(low, one));
  const auto carriedSum = shiftRightPairOne(d, one, sum);
  sig = hn::IfThenElse(carry, carriedSum, sig);
  extra = hn::IfThenElse(carry, carriedExtra, extra);
  exponent = hn::IfThenElse(carry, hn::Add(base, one), exponent);
  return roundLanes<Rules>(d, sign, exponent, sig, extra, redo);
}

// The full 128-bit product of two u64 lanes from four 32 x 32-bit products
// (aHigh and bHigh the operands' top halves). Each column sum is formed where
// it cannot overflow 64 bits: hl plus the carry half of ll, then lh plus the
// low half of that.
template <class D>
HWY_INLINE void multiplyWide(D d, hn::Vec<D> a, hn::Vec<D> aHigh, hn::Vec<D> b, hn::Vec<D> bHigh,
                             hn::Vec<D> &hi, hn::Vec<D> &lo) {
#if HWY_TARGET == HWY_SCALAR
  // One lane, which has no u32 halves to repartition into: the scalar product.
  (void)aHigh;
  (void)bHigh;
  const softext::Wide p = softext::mulWide(hn::GetLane(a), hn::GetLane(b));
  hi = hn::Set(d, p.hi);
  lo = hn::Set(d, p.lo);
#else
  const hn::Repartition<std::uint32_t, D> d32;
  const auto low = hn::Set(d, 0xFFFFFFFFULL);
  const auto ll = hn::MulEven(hn::BitCast(d32, a), hn::BitCast(d32, b));
  const auto lh = hn::MulEven(hn::BitCast(d32, a), hn::BitCast(d32, bHigh));
  const auto hl = hn::MulEven(hn::BitCast(d32, aHigh), hn::BitCast(d32, b));
  const auto hh = hn::MulEven(hn::BitCast(d32, aHigh), hn::BitCast(d32, bHigh));
  const auto t = hn::Add(hl, hn::ShiftRight<32>(ll));
  const auto u = hn::Add(lh, hn::And(t, low));
  hi = hn::Add(hn::Add(hh, hn::ShiftRight<32>(t)), hn::ShiftRight<32>(u));
  // u's low half over ll's: one 32-bit blend.
  lo = hn::BitCast(d, hn::OddEven(hn::BitCast(d32, hn::ShiftLeft<32>(u)), hn::BitCast(d32, ll)));
#endif
}

// A factor as the lane product takes it. A factor that every lane group of a
// call meets (a fixed vector or scalar) is made once.
template <class D>
struct MulFactor {
  hn::Vec<D> sig;
  hn::Vec<D> sigHigh;  // sig >> 32
  hn::Vec<D> exponent;
  hn::Vec<D> signExp;
  hn::Mask<D> normal;
};

// Normal: the integer bit (the lane's sign as i64) and an exponent 1 to 7FFE,
// which 1 added to within the 15-bit field leaves above 1 (0 and 7FFF go to 1
// and 0).
template <class D>
HWY_INLINE MulFactor<D> mulFactor(D d, const LaneValues<D> &x) {
  const hn::RebindToSigned<D> di;
  const auto exponentMask = hn::Set(d, 0x7FFF);
  const auto integerBit = hn::RebindMask(d, hn::Lt(hn::BitCast(di, x.sig), hn::Zero(di)));
  const auto next = hn::BitCast(di, hn::And(hn::Add(x.signExp, hn::Set(d, 1)), exponentMask));
  const auto inRange = hn::RebindMask(d, hn::Gt(next, hn::Set(di, 1)));
  return {x.sig, hn::ShiftRight<32>(x.sig), hn::And(x.signExp, exponentMask), x.signExp,
          hn::And(integerBit, inRange)};
}

// a * b: the product of significands lies in [2^126, 2^128); its top 64 bits,
// from bit 127 or one binade lower from bit 126, are kept and the next 64
// decide the rounding. Nothing is dropped, so no sticky bit is needed.
template <class Rules, class D>
HWY_INLINE LaneResults<D> mulFactors(D d, const MulFactor<D> &a, const MulFactor<D> &b) {
  const auto redo = hn::Not(hn::And(a.normal, b.normal));
  const auto sign = hn::And(hn::Xor(a.signExp, b.signExp), hn::Set(d, 0x8000));
  hn::Vec<D> hi;
  hn::Vec<D> lo;
  multiplyWide(d, a.sig, a.sigHigh, b.sig, b.sigHigh, hi, lo);
  // hi's top bit clear: hi:lo moves up one place, as shifts by that bit.
  const auto shift = hn::ShiftRight<63>(hn::Not(hi));
  const auto sig = hn::Or(hi << shift, hn::And(hn::ShiftRight<63>(lo), shift));
  const auto extra = lo << shift;
  // The exponents' sum less the bias, one less one binade lower; b's share
  // apart, so that a factor several products meet gives it once.
  const auto bShare =
      hn::Sub(b.exponent, hn::Set(d, static_cast<std::uint64_t>(kExponentBias - 1)));
  const auto exponent = hn::Sub(hn::Add(a.exponent, bShare), shift);
  return roundLanes<Rules>(d, sign, exponent, sig, extra, redo);
}

template <class Rules, class D>
HWY_INLINE LaneResults<D> mulLanes(D d, const LaneValues<D> &a, const LaneValues<D> &b) {
  return mulFactors<Rules>(d, mulFactor(d, a), mulFactor(d, b));
}

}  // namespace HWY_NAMESPACE
}  // namespace xvsimd
HWY_AFTER_NAMESPACE();

#endif
