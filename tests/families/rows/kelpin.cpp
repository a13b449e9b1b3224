// kelpin: the cross product a x b.
#include "cross_product.hpp"
#include "family.hpp"
#include "reference_formulas.hpp"

namespace families::rows {
namespace {

// The shape is ignored because a is the left operand in every case; exchanging the operands would
// flip the result's sign.
void cross(ShapeCase, const X80 *ar, const X80 *ai, const X80 *br, const X80 *bi, X80 *cr,
           X80 *ci) {
  oracle::crossReference(ar, ai, br, bi, cr, ci);
}

// Nearly parallel vectors: `to` is `from` scaled.
void parallel(oracle::CaseGenerator &, const Scaler &scaled, const X80 &s, const X80 *fr,
              const X80 *fi, X80 *tr, X80 *ti, bool) {
  for (std::size_t p = 0; p < 3; ++p) {
    tr[p] = scaled(fr[p], s);
    // For a real `from`, fi is its real part again, so a complex `to` still gets an imaginary part
    // parallel to it.
    if (ti) ti[p] = scaled(fi[p], s);
  }
}

}  // namespace

// The partners {1, 2, 0} pair component p of a with the next one of b, as in a0 * b1, a product of
// the third result component.
extern const Family kelpin = {"kelpin",
                              3,
                              3,
                              cross,
                              nullptr,
                              0x6B656C70,
                              vectorPairShapes,
                              true,
                              &kCrossKernels,
                              nullptr,
                              kVectorBytes,
                              {"crossEach", "crossFirstFixed", "crossSecondFixed"},
                              parallel,
                              {1, 2, 0}};

}  // namespace families::rows
