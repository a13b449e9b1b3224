// perrik: the conjugating dot product, one value per vector pair.
#include "dot_product.hpp"
#include "family.hpp"
#include "reference_formulas.hpp"

namespace families::rows {
namespace {

// The reference takes its results as single values, so the first elements of the result arrays are
// passed.
void dot(ShapeCase, const X80 *ar, const X80 *ai, const X80 *br, const X80 *bi, X80 *cr, X80 *ci) {
  oracle::dotReference(ar, ai, br, bi, cr[0], ci[0]);
}

// Nearly orthogonal vectors: `to` is `from` turned in its first two components.
void orthogonal(oracle::CaseGenerator &gen, const Scaler &scaled, const X80 &s, const X80 *fr,
                const X80 *fi, X80 *tr, X80 *ti, bool) {
  // With s = 3, a `from` starting (2, 5) gives (15, -6): 2 * 15 - 5 * 6 = 0 but for the few units
  // scaled() is off. What remains is mostly the third product, whose factor is drawn freely.
  tr[0] = scaled(fr[1], s);
  tr[1] = oracle::neg(scaled(fr[0], s));
  tr[2] = gen.moderate();
  if (ti) {
    ti[0] = scaled(fi[1], s);
    ti[1] = oracle::neg(scaled(fi[0], s));
    ti[2] = gen.moderate();
  }
}

}  // namespace

// Partners are the same components, as a dot product multiplies them; one value per pair makes the
// step kValueBytes.
extern const Family perrik = {"perrik",
                              3,
                              1,
                              dot,
                              nullptr,
                              0x70657272,
                              vectorPairShapes,
                              false,
                              &kDotKernels,
                              nullptr,
                              kValueBytes,
                              {"dotEach", "dotFirstFixed", "dotSecondFixed"},
                              orthogonal,
                              {0, 1, 2}};

}  // namespace families::rows
