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
    for (Count at = 0; at < kVectorBytes; at += kValueBytes) {
      const long double xr = loadExtended(ar + at);
      storeExtended(rr + at, xr * sr);
      storeExtended(ri + at, xr * si);
    }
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
    for (Count at = 0; at < kVectorBytes; at += kValueBytes) {
      storeExtended(rr + at, loadExtended(ar + at) * sr);
      storeExtended(ri + at, loadExtended(ai + at) * sr);
    }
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
    for (Count at = 0; at < kVectorBytes; at += kValueBytes) {
      const long double xr = loadExtended(ar + at);
      const long double xi = loadExtended(ai + at);
      storeExtended(rr + at, (xr * sr) - (xi * si));
      storeExtended(ri + at, (xi * sr) + (xr * si));
    }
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
