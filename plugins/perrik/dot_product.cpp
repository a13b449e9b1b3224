#include "dot_product.hpp"

#include "../../common/kernel_support.hpp"

namespace {

// Operand strides are template arguments: kVectorBytes for an operand that
// walks, 0 for the single vector, so one body serves all three pairings.

template <Count kA, Count kB>
void dotReal(unsigned char *rr, const unsigned char *ar, const unsigned char *br, Count n) {
  do {
    const long double sum =
        ((loadExtended(ar) * loadExtended(br)) + (loadExtended(ar + 10) * loadExtended(br + 10))) +
        (loadExtended(ar + 20) * loadExtended(br + 20));
    storeExtended(rr, sum);
    rr += kValueBytes;
    ar += kA;
    br += kB;
    n -= kValueBytes;
  } while (n > 0);
}

template <Count kA, Count kB>
void dotSecondComplex(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                      const unsigned char *br, const unsigned char *bi, Count n) {
  do {
    const long double ar0 = loadExtended(ar);
    const long double ar1 = loadExtended(ar + 10);
    const long double ar2 = loadExtended(ar + 20);
    storeExtended(rr, ((ar0 * loadExtended(br)) + (ar1 * loadExtended(br + 10))) +
                          (ar2 * loadExtended(br + 20)));
    storeExtended(ri, ((ar0 * loadExtended(bi)) + (ar1 * loadExtended(bi + 10))) +
                          (ar2 * loadExtended(bi + 20)));
    rr += kValueBytes;
    ri += kValueBytes;
    ar += kA;
    br += kB;
    bi += kB;
    n -= kValueBytes;
  } while (n > 0);
}

// The conjugate's imaginary part: the sum first, its sign changed last.
template <Count kA, Count kB>
void dotFirstComplex(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                     const unsigned char *ai, const unsigned char *br, Count n) {
  do {
    const long double br0 = loadExtended(br);
    const long double br1 = loadExtended(br + 10);
    const long double br2 = loadExtended(br + 20);
    storeExtended(rr, ((loadExtended(ar) * br0) + (loadExtended(ar + 10) * br1)) +
                          (loadExtended(ar + 20) * br2));
    storeExtended(ri, -(((loadExtended(ai) * br0) + (loadExtended(ai + 10) * br1)) +
                        (loadExtended(ai + 20) * br2)));
    rr += kValueBytes;
    ri += kValueBytes;
    ar += kA;
    ai += kA;
    br += kB;
    n -= kValueBytes;
  } while (n > 0);
}

// conj(x) y for one component: its real and imaginary part are each formed
// from their two products, then added to the sums (component 0 starts them).
template <bool kFirst>
inline void addComponent(const unsigned char *xr, const unsigned char *xi, const unsigned char *yr,
                         const unsigned char *yi, long double &dr, long double &di) {
  const long double ar = loadExtended(xr);
  const long double ai = loadExtended(xi);
  const long double br = loadExtended(yr);
  const long double bi = loadExtended(yi);
  long double termR = (ar * br) + (ai * bi);
  settle(termR);
  dr = kFirst ? termR : dr + termR;
  settle(dr);
  long double termI = (ar * bi) - (ai * br);
  settle(termI);
  di = kFirst ? termI : di + termI;
  settle(di);
}

template <Count kA, Count kB>
void dotBothComplex(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                    const unsigned char *ai, const unsigned char *br, const unsigned char *bi,
                    Count n) {
  do {
    long double dr = 0;
    long double di = 0;
    addComponent<true>(ar, ai, br, bi, dr, di);
    addComponent<false>(ar + 10, ai + 10, br + 10, bi + 10, dr, di);
    addComponent<false>(ar + 20, ai + 20, br + 20, bi + 20, dr, di);
    storeExtended(rr, dr);
    storeExtended(ri, di);
    rr += kValueBytes;
    ri += kValueBytes;
    ar += kA;
    ai += kA;
    br += kB;
    bi += kB;
    n -= kValueBytes;
  } while (n > 0);
}

// Variant chosen once, in the order result imaginary, first imaginary, second
// imaginary: a missing imaginary part contributes no term, never a zero.
template <Count kA, Count kB>
void dotPairing(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                const unsigned char *ai, const unsigned char *br, const unsigned char *bi,
                Count n) {
  resetX87();
  if (ri == nullptr) {
    dotReal<kA, kB>(rr, ar, br, n);
  } else if (ai == nullptr) {
    dotSecondComplex<kA, kB>(rr, ri, ar, br, bi, n);
  } else if (bi == nullptr) {
    dotFirstComplex<kA, kB>(rr, ri, ar, ai, br, n);
  } else {
    dotBothComplex<kA, kB>(rr, ri, ar, ai, br, bi, n);
  }
}

}  // namespace

void dotEach(unsigned char *rr, unsigned char *ri, const unsigned char *ar, const unsigned char *ai,
             const unsigned char *br, const unsigned char *bi, Count n) {
  dotPairing<kVectorBytes, kVectorBytes>(rr, ri, ar, ai, br, bi, n);
}

void dotFirstFixed(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                   const unsigned char *ai, const unsigned char *br, const unsigned char *bi,
                   Count n) {
  dotPairing<0, kVectorBytes>(rr, ri, ar, ai, br, bi, n);
}

void dotSecondFixed(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                    const unsigned char *ai, const unsigned char *br, const unsigned char *bi,
                    Count n) {
  dotPairing<kVectorBytes, 0>(rr, ri, ar, ai, br, bi, n);
}
