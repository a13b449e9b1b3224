#include "dot_product.hpp"

#include "../../common/kernel_support.hpp"

namespace {

// Each body is a template over its operand blocks (Walking or Held, see
// kernel_support.hpp), so one body serves all three pairings. The single vector
// is held in registers where it is real, read anew where it is complex.

template <class A, class B>
void dotReal(unsigned char *rr, A ar, B br, Count n) {
  do {
    const long double sum = ((ar[0] * br[0]) + (ar[1] * br[1])) + (ar[2] * br[2]);
    storeExtended(rr, sum);
    rr += kValueBytes;
    ar.advance();
    br.advance();
    n -= kValueBytes;
  } while (n > 0);
}

template <class A, class B>
void dotSecondComplex(unsigned char *rr, unsigned char *ri, A ar, B br, B bi, Count n) {
  do {
    const long double ar0 = ar[0];
    const long double ar1 = ar[1];
    const long double ar2 = ar[2];
    storeExtended(rr, ((ar0 * br[0]) + (ar1 * br[1])) + (ar2 * br[2]));
    storeExtended(ri, ((ar0 * bi[0]) + (ar1 * bi[1])) + (ar2 * bi[2]));
    rr += kValueBytes;
    ri += kValueBytes;
    ar.advance();
    br.advance();
    bi.advance();
    n -= kValueBytes;
  } while (n > 0);
}

// The conjugate's imaginary part: the sum first, its sign changed last.
template <class A, class B>
void dotFirstComplex(unsigned char *rr, unsigned char *ri, A ar, A ai, B br, Count n) {
  do {
    const long double br0 = br[0];
    const long double br1 = br[1];
    const long double br2 = br[2];
    storeExtended(rr, ((ar[0] * br0) + (ar[1] * br1)) + (ar[2] * br2));
    storeExtended(ri, -(((ai[0] * br0) + (ai[1] * br1)) + (ai[2] * br2)));
    rr += kValueBytes;
    ri += kValueBytes;
    ar.advance();
    ai.advance();
    br.advance();
    n -= kValueBytes;
  } while (n > 0);
}

// conj(x) y for one component: its real and imaginary part are each formed
// from their two products, then added to the sums (component 0 starts them).
template <bool kFirst, class A, class B>
inline void addComponent(Count p, const A &xr, const A &xi, const B &yr, const B &yi,
                         long double &dr, long double &di) {
  const long double ar = xr[p];
  const long double ai = xi[p];
  const long double br = yr[p];
  const long double bi = yi[p];
  long double termR = (ar * br) + (ai * bi);
  settle(termR);
  dr = kFirst ? termR : dr + termR;
  settle(dr);
  long double termI = (ar * bi) - (ai * br);
  settle(termI);
  di = kFirst ? termI : di + termI;
  settle(di);
}

template <class A, class B>
void dotBothComplex(unsigned char *rr, unsigned char *ri, A ar, A ai, B br, B bi, Count n) {
  do {
    long double dr = 0;
    long double di = 0;
    addComponent<true>(0, ar, ai, br, bi, dr, di);
    addComponent<false>(1, ar, ai, br, bi, dr, di);
    addComponent<false>(2, ar, ai, br, bi, dr, di);
    storeExtended(rr, dr);
    storeExtended(ri, di);
    rr += kValueBytes;
    ri += kValueBytes;
    ar.advance();
    ai.advance();
    br.advance();
    bi.advance();
    n -= kValueBytes;
  } while (n > 0);
}

// Which operands each variant holds: a real single vector, never a complex one.
struct Dot {
  template <Count kA, Count kB>
  static void real(unsigned char *rr, const unsigned char *ar, const unsigned char *br, Count n) {
    dotReal(rr, Operand<kA, true>(ar), Operand<kB, true>(br), n);
  }
  template <Count kA, Count kB>
  static void secondComplex(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                            const unsigned char *br, const unsigned char *bi, Count n) {
    using B = Operand<kB, false>;
    dotSecondComplex(rr, ri, Operand<kA, true>(ar), B(br), B(bi), n);
  }
  template <Count kA, Count kB>
  static void firstComplex(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                           const unsigned char *ai, const unsigned char *br, Count n) {
    using A = Operand<kA, false>;
    dotFirstComplex(rr, ri, A(ar), A(ai), Operand<kB, true>(br), n);
  }
  template <Count kA, Count kB>
  static void bothComplex(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                          const unsigned char *ai, const unsigned char *br, const unsigned char *bi,
                          Count n) {
    using A = Operand<kA, false>;
    using B = Operand<kB, false>;
    dotBothComplex(rr, ri, A(ar), A(ai), B(br), B(bi), n);
  }
};

}  // namespace

void dotEach(unsigned char *rr, unsigned char *ri, const unsigned char *ar, const unsigned char *ai,
             const unsigned char *br, const unsigned char *bi, Count n) {
  dispatchVariant<Dot, kVectorBytes, kVectorBytes>(rr, ri, ar, ai, br, bi, n);
}

void dotFirstFixed(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                   const unsigned char *ai, const unsigned char *br, const unsigned char *bi,
                   Count n) {
  dispatchVariant<Dot, 0, kVectorBytes>(rr, ri, ar, ai, br, bi, n);
}

void dotSecondFixed(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                    const unsigned char *ai, const unsigned char *br, const unsigned char *bi,
                    Count n) {
  dispatchVariant<Dot, kVectorBytes, 0>(rr, ri, ar, ai, br, bi, n);
}
