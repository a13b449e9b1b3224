// Runs of single values on the lane streams, as the class's element-wise
// operations walk them: out value k = Op(a value k, b value k) for `count`
// values, each operand moving 0 bytes a value (one value that every value of
// the other meets) or one value. Whole groups of three values go to the lanes
// as the vectors of valueWise; the last one or two are computed by the scalar
// software arithmetic, whose bits the lanes give.
//
// Included once per target by foreach_target.h; the guard toggles with it.
#if defined(XV_SIMD_LANE_RUNS_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef XV_SIMD_LANE_RUNS_INL_H_
#undef XV_SIMD_LANE_RUNS_INL_H_
#else
#define XV_SIMD_LANE_RUNS_INL_H_
#endif

#include <hwy/highway.h>

#include <cstddef>

#include "extended_value.hpp"
#include "lane_streams-inl.h"
#include "soft_extended/soft_extended.hpp"

HWY_BEFORE_NAMESPACE();
namespace xvsimd {
namespace HWY_NAMESPACE {

// Either operand moves one value a value (packed) or is held (scalar).
using RunLayouts = LayoutPairs<
    LayoutPair<Layout::packed, Layout::packed>, LayoutPair<Layout::packed, Layout::scalar>,
    LayoutPair<Layout::scalar, Layout::packed>, LayoutPair<Layout::scalar, Layout::scalar>>;

// stepA and stepB are 0 or kValueBytes, as one pair of Pairs. The tail is
// read after the lanes' stores, but only from values past every result
// stored, so a result written over an operand that moves with it stays right.
template <class Op, class Pairs = RunLayouts>
void valueRun(unsigned char *out, const unsigned char *a, Count stepA, const unsigned char *b,
              Count stepB, std::size_t count) {
  const std::size_t vectors = count / 3;
  if (vectors > 0) valueWise<Op, Pairs>(out, a, 3 * stepA, stepA, b, 3 * stepB, stepB, vectors);
  for (std::size_t k = 3 * vectors; k < count; ++k) {
    const Count at = static_cast<Count>(k);
    softext::store(out + at * kValueBytes,
                   Op::scalar(softext::load(a + at * stepA), softext::load(b + at * stepB)));
  }
}

}  // namespace HWY_NAMESPACE
}  // namespace xvsimd
HWY_AFTER_NAMESPACE();

#endif
