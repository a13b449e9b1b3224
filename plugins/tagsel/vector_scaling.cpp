#include "vector_scaling.hpp"

#include "../../common/kernel_support.hpp"

namespace {

// Each body is a template over its operand blocks (Walking or Held, see
// kernel_support.hpp), so one body serves all three pairings. The scalar of a
// step is loaded once per result vector and serves its three components; the
// single scalar of scaleScalarFixed is loaded before the loop and stays in the
// x87 unit. The single vector of scaleVectorFixed is held too, except in the
// both-complex variant, where six held values would crowd out the products.

// One component each, called three times in the loops so that their bodies
// stay straight-line code.
template <class A>
inline void scaleRealBy(unsigned char *rr, unsigned char *ri, const A &ar, Count p, long double sr,
                        long double si) {
  const long double xr = ar[p];
  storeExtended(rr, xr * sr);
  storeExtended(ri, xr * si);
}

template <class A>
inline void scaleComplexByReal(unsigned char *rr, unsigned char *ri, const A &ar, const A &ai,
                               Count p, long double sr) {
  storeExtended(rr, ar[p] * sr);
  storeExtended(ri, ai[p] * sr);
}

// Real part first: the product of the real parts minus that of the imaginary
// parts; then ai br + ar bi.
template <class A>
inline void scaleComplex(unsigned char *rr, unsigned char *ri, const A &ar, const A &ai, Count p,
                         long double sr, long double si) {
  const long double xr = ar[p];
  const long double xi = ai[p];
  storeExtended(rr, (xr * sr) - (xi * si));
  storeExtended(ri, (xi * sr) + (xr * si));
}

template <class A, class B>
void scaleReal(unsigned char *rr, A ar, B br, Count n) {
  do {
    const long double sr = br[0];
    storeExtended(rr, ar[0] * sr);
    storeExtended(rr + 10, ar[1] * sr);
    storeExtended(rr + 20, ar[2] * sr);
    rr += kVectorBytes;
    ar.advance();
    br.advance();
    n -= kVectorBytes;
  } while (n > 0);
}

template <class A, class B>
void scaleSecondComplex(unsigned char *rr, unsigned char *ri, A ar, B br, B bi, Count n) {
  do {
    const long double sr = br[0];
    const long double si = bi[0];
    scaleRealBy(rr, ri, ar, 0, sr, si);
    scaleRealBy(rr + 10, ri + 10, ar, 1, sr, si);
    scaleRealBy(rr + 20, ri + 20, ar, 2, sr, si);
    rr += kVectorBytes;
    ri += kVectorBytes;
    ar.advance();
    br.advance();
    bi.advance();
    n -= kVectorBytes;
  } while (n > 0);
}

template <class A, class B>
void scaleFirstComplex(unsigned char *rr, unsigned char *ri, A ar, A ai, B br, Count n) {
  do {
    const long double sr = br[0];
    scaleComplexByReal(rr, ri, ar, ai, 0, sr);
    scaleComplexByReal(rr + 10, ri + 10, ar, ai, 1, sr);
    scaleComplexByReal(rr + 20, ri + 20, ar, ai, 2, sr);
    rr += kVectorBytes;
    ri += kVectorBytes;
    ar.advance();
    ai.advance();
    br.advance();
    n -= kVectorBytes;
  } while (n > 0);
}

template <class A, class B>
void scaleBothComplex(unsigned char *rr, unsigned char *ri, A ar, A ai, B br, B bi, Count n) {
  do {
    const long double sr = br[0];
    const long double si = bi[0];
    scaleComplex(rr, ri, ar, ai, 0, sr, si);
    scaleComplex(rr + 10, ri + 10, ar, ai, 1, sr, si);
    scaleComplex(rr + 20, ri + 20, ar, ai, 2, sr, si);
    rr += kVectorBytes;
    ri += kVectorBytes;
    ar.advance();
    ai.advance();
    br.advance();
    bi.advance();
    n -= kVectorBytes;
  } while (n > 0);
}

// Which operands each variant holds: the scalar always, the single vector
// except where both operands are complex. The common order asks the vector's
// imaginary part before the scalar's; asking the scalar's first would select
// the same variant, as the result is complex exactly when an operand is.
struct Scale {
  template <Count kB>
  using S = Operand<kB, true, 1>;

  template <Count kA, Count kB>
  static void real(unsigned char *rr, const unsigned char *ar, const unsigned char *br, Count n) {
    scaleReal(rr, Operand<kA, true>(ar), S<kB>(br), n);
  }
  template <Count kA, Count kB>
  static void secondComplex(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                            const unsigned char *br, const unsigned char *bi, Count n) {
    scaleSecondComplex(rr, ri, Operand<kA, true>(ar), S<kB>(br), S<kB>(bi), n);
  }
  template <Count kA, Count kB>
  static void firstComplex(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                           const unsigned char *ai, const unsigned char *br, Count n) {
    using A = Operand<kA, true>;
    scaleFirstComplex(rr, ri, A(ar), A(ai), S<kB>(br), n);
  }
  template <Count kA, Count kB>
  static void bothComplex(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                          const unsigned char *ai, const unsigned char *br, const unsigned char *bi,
                          Count n) {
    using A = Operand<kA, false>;
    scaleBothComplex(rr, ri, A(ar), A(ai), S<kB>(br), S<kB>(bi), n);
  }
};

}  // namespace

void scaleEach(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
               const unsigned char *ai, const unsigned char *br, const unsigned char *bi, Count n) {
  dispatchVariant<Scale, kVectorBytes, kValueBytes>(rr, ri, ar, ai, br, bi, n);
}

void scaleVectorFixed(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                      const unsigned char *ai, const unsigned char *br, const unsigned char *bi,
                      Count n) {
  dispatchVariant<Scale, 0, kValueBytes>(rr, ri, ar, ai, br, bi, n);
}

void scaleScalarFixed(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                      const unsigned char *ai, const unsigned char *br, const unsigned char *bi,
                      Count n) {
  dispatchVariant<Scale, kVectorBytes, 0>(rr, ri, ar, ai, br, bi, n);
}
