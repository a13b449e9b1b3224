#include "vector_scaling.hpp"

namespace {

// kA is the vector stride (kVectorBytes, or 0 for the single vector) and kB
// the scalar stride (kValueBytes, or 0 for the single scalar), so one body
// serves all three pairings. A walking scalar is loaded once per result vector
// and serves its three components; the single scalar of scaleScalarFixed is
// loaded once, before the loop, and stays in the x87 unit.

template <Count kA, Count kB>
void scaleReal(unsigned char *rr, const unsigned char *ar, const unsigned char *br, Count n) {
  long double sr = loadExtended(br);
  do {
    if (kB != 0) {
      sr = loadExtended(br);
    }
    storeExtended(rr, loadExtended(ar) * sr);
    storeExtended(rr + 10, loadExtended(ar + 10) * sr);
    storeExtended(rr + 20, loadExtended(ar + 20) * sr);
    rr += kVectorBytes;
    ar += kA;
    br += kB;
    n -= kVectorBytes;
  } while (n > 0);
}

// One component each, written out three times in the loops so that their
// bodies stay straight-line code.
inline void scaleRealBy(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                        long double sr, long double si) {
  const long double xr = loadExtended(ar);
  storeExtended(rr, xr * sr);
  storeExtended(ri, xr * si);
}

inline void scaleComplexByReal(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                               const unsigned char *ai, long double sr) {
  storeExtended(rr, loadExtended(ar) * sr);
  storeExtended(ri, loadExtended(ai) * sr);
}

// Real part first: the product of the real parts minus that of the imaginary
// parts; then ai br + ar bi.
inline void scaleComplex(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                         const unsigned char *ai, long double sr, long double si) {
  const long double xr = loadExtended(ar);
  const long double xi = loadExtended(ai);
  storeExtended(rr, (xr * sr) - (xi * si));
  storeExtended(ri, (xi * sr) + (xr * si));
}

template <Count kA, Count kB>
void scaleSecondComplex(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                        const unsigned char *br, const unsigned char *bi, Count n) {
  long double sr = loadExtended(br);
  long double si = loadExtended(bi);
  do {
    if (kB != 0) {
      sr = loadExtended(br);
      si = loadExtended(bi);
    }
    scaleRealBy(rr, ri, ar, sr, si);
    scaleRealBy(rr + 10, ri + 10, ar + 10, sr, si);
    scaleRealBy(rr + 20, ri + 20, ar + 20, sr, si);
    rr += kVectorBytes;
    ri += kVectorBytes;
    ar += kA;
    br += kB;
    bi += kB;
    n -= kVectorBytes;
  } while (n > 0);
}

template <Count kA, Count kB>
void scaleFirstComplex(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                       const unsigned char *ai, const unsigned char *br, Count n) {
  long double sr = loadExtended(br);
  do {
    if (kB != 0) {
      sr = loadExtended(br);
    }
    scaleComplexByReal(rr, ri, ar, ai, sr);
    scaleComplexByReal(rr + 10, ri + 10, ar + 10, ai + 10, sr);
    scaleComplexByReal(rr + 20, ri + 20, ar + 20, ai + 20, sr);
    rr += kVectorBytes;
    ri += kVectorBytes;
    ar += kA;
    ai += kA;
    br += kB;
    n -= kVectorBytes;
  } while (n > 0);
}

template <Count kA, Count kB>
void scaleBothComplex(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                      const unsigned char *ai, const unsigned char *br, const unsigned char *bi,
                      Count n) {
  long double sr = loadExtended(br);
  long double si = loadExtended(bi);
  do {
    if (kB != 0) {
      sr = loadExtended(br);
      si = loadExtended(bi);
    }
    scaleComplex(rr, ri, ar, ai, sr, si);
    scaleComplex(rr + 10, ri + 10, ar + 10, ai + 10, sr, si);
    scaleComplex(rr + 20, ri + 20, ar + 20, ai + 20, sr, si);
    rr += kVectorBytes;
    ri += kVectorBytes;
    ar += kA;
    ai += kA;
    br += kB;
    bi += kB;
    n -= kVectorBytes;
  } while (n > 0);
}

// Variant chosen once. With a single scalar the scalar's imaginary pointer is
// asked before the vector's; either order selects the same variant, as the
// result is complex exactly when an operand is.
template <Count kA, Count kB>
void scalePairing(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                  const unsigned char *ai, const unsigned char *br, const unsigned char *bi,
                  Count n) {
  resetX87();
  if (ri == nullptr) {
    scaleReal<kA, kB>(rr, ar, br, n);
  } else if (kB == 0 && bi == nullptr) {
    scaleFirstComplex<kA, kB>(rr, ri, ar, ai, br, n);
  } else if (ai == nullptr) {
    scaleSecondComplex<kA, kB>(rr, ri, ar, br, bi, n);
  } else if (bi == nullptr) {
    scaleFirstComplex<kA, kB>(rr, ri, ar, ai, br, n);
  } else {
    scaleBothComplex<kA, kB>(rr, ri, ar, ai, br, bi, n);
  }
}

}  // namespace

void scaleEach(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
               const unsigned char *ai, const unsigned char *br, const unsigned char *bi, Count n) {
  scalePairing<kVectorBytes, kValueBytes>(rr, ri, ar, ai, br, bi, n);
}

void scaleVectorFixed(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                      const unsigned char *ai, const unsigned char *br, const unsigned char *bi,
                      Count n) {
  scalePairing<0, kValueBytes>(rr, ri, ar, ai, br, bi, n);
}

void scaleScalarFixed(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                      const unsigned char *ai, const unsigned char *br, const unsigned char *bi,
                      Count n) {
  scalePairing<kVectorBytes, 0>(rr, ri, ar, ai, br, bi, n);
}
