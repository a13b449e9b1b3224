// tagsel: every 3-vector of a times the matching scalar of b.
#include "family.hpp"
#include "reference_formulas.hpp"
#include "vector_scaling.hpp"

namespace families::rows {
namespace {

void scale(ShapeCase, const X80 *ar, const X80 *ai, const X80 *br, const X80 *bi, X80 *cr,
           X80 *ci) {
  oracle::scaleReference(ar, ai, br[0], bi, cr, ci);
}

// Complex products whose two real-part products are close.
void closeProducts(oracle::CaseGenerator &gen, const Scaler &scaled, const X80 &s, const X80 *fr,
                   const X80 *fi, X80 *tr, X80 *ti, bool toIsFirst) {
  if (toIsFirst) {
    // Vector from a scalar: ar * br and ai * bi close in every component.
    for (std::size_t p = 0; p < 3; ++p) {
      const X80 t = gen.moderate();
      tr[p] = scaled(fi[0], t);
      if (ti) ti[p] = scaled(fr[0], t);
    }
  } else {
    // Scalar from a vector's component 0.
    tr[0] = scaled(fi[0], s);
    if (ti) ti[0] = scaled(fr[0], s);
  }
}

}  // namespace

extern const Family tagsel = {"tagsel",
                              1,
                              3,
                              scale,
                              nullptr,
                              0x74616773,
                              vectorScalarShapes,
                              false,
                              &kScaleKernels,
                              nullptr,
                              kVectorBytes,
                              {"scaleEach", "scaleVectorFixed", "scaleScalarFixed"},
                              closeProducts,
                              {0, 0, 0}};

}  // namespace families::rows
