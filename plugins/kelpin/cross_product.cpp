#include "cross_product.hpp"

#include "../../common/kernel_support.hpp"

namespace {

// Operand strides are template arguments: kVectorBytes for an operand that
// walks, 0 for the single vector, so one body serves all three pairings. The
// single vector is re-read for every result vector; with at most eight x87
// registers, holding it would only push the products into stack spills.

template <Count kA, Count kB>
void crossReal(unsigned char *rr, const unsigned char *ar, const unsigned char *br, Count n) {
  do {
    const long double ar1 = loadExtended(ar + 10);
    const long double br2 = loadExtended(br + 20);
    const long double ar2 = loadExtended(ar + 20);
    const long double br1 = loadExtended(br + 10);
    storeExtended(rr, (ar1 * br2) - (ar2 * br1));
    const long double br0 = loadExtended(br);
    const long double ar0 = loadExtended(ar);
    storeExtended(rr + 10, (ar2 * br0) - (ar0 * br2));
    storeExtended(rr + 20, (ar0 * br1) - (ar1 * br0));
    rr += kVectorBytes;
    ar += kA;
    br += kB;
    n -= kVectorBytes;
  } while (n > 0);
}

// One complex side: its real and imaginary parts each cross the other side's
// real parts, the real-only side's vector loaded once for both.
template <Count kA, Count kB>
void crossSecondComplex(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                        const unsigned char *br, const unsigned char *bi, Count n) {
  do {
    const long double ar1 = loadExtended(ar + 10);
    const long double ar2 = loadExtended(ar + 20);
    const long double ar0 = loadExtended(ar);
    {
      const long double br2 = loadExtended(br + 20);
      const long double br1 = loadExtended(br + 10);
      storeExtended(rr, (ar1 * br2) - (ar2 * br1));
      const long double br0 = loadExtended(br);
      storeExtended(rr + 10, (ar2 * br0) - (ar0 * br2));
      storeExtended(rr + 20, (ar0 * br1) - (ar1 * br0));
    }
    const long double bi2 = loadExtended(bi + 20);
    const long double bi1 = loadExtended(bi + 10);
    storeExtended(ri, (ar1 * bi2) - (ar2 * bi1));
    const long double bi0 = loadExtended(bi);
    storeExtended(ri + 10, (ar2 * bi0) - (ar0 * bi2));
    storeExtended(ri + 20, (ar0 * bi1) - (ar1 * bi0));
    rr += kVectorBytes;
    ri += kVectorBytes;
    ar += kA;
    br += kB;
    bi += kB;
    n -= kVectorBytes;
  } while (n > 0);
}

template <Count kA, Count kB>
void crossFirstComplex(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                       const unsigned char *ai, const unsigned char *br, Count n) {
  do {
    const long double br2 = loadExtended(br + 20);
    const long double br1 = loadExtended(br + 10);
    const long double br0 = loadExtended(br);
    {
      const long double ar1 = loadExtended(ar + 10);
      const long double ar2 = loadExtended(ar + 20);
      storeExtended(rr, (ar1 * br2) - (ar2 * br1));
      const long double ar0 = loadExtended(ar);
      storeExtended(rr + 10, (ar2 * br0) - (ar0 * br2));
      storeExtended(rr + 20, (ar0 * br1) - (ar1 * br0));
    }
    const long double ai1 = loadExtended(ai + 10);
    const long double ai2 = loadExtended(ai + 20);
    storeExtended(ri, (ai1 * br2) - (ai2 * br1));
    const long double ai0 = loadExtended(ai);
    storeExtended(ri + 10, (ai2 * br0) - (ai0 * br2));
    storeExtended(ri + 20, (ai0 * br1) - (ai1 * br0));
    rr += kVectorBytes;
    ri += kVectorBytes;
    ar += kA;
    ai += kA;
    br += kB;
    n -= kVectorBytes;
  } while (n > 0);
}

// Twelve inputs, eight registers: each component is built from two complex
// products (a1 b2, then a2 b1 for component 0), holding one complex value of
// each side at a time, which leaves one register free. A complex value shared
// by neighbouring products stays in registers (a2, a0), the free register
// carries br2 and then br0 to their second use, and every other value needed
// again is re-loaded after the store in between: 18 loads a vector, and no
// partial ever goes to the stack.
template <Count kA, Count kB>
void crossBothComplex(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                      const unsigned char *ai, const unsigned char *br, const unsigned char *bi,
                      Count n) {
  do {
    long double pr;
    long double pi;
    const long double br2 = loadExtended(br + 20);
    {
      const long double ar1 = loadExtended(ar + 10);
      const long double ai1 = loadExtended(ai + 10);
      const long double bi2 = loadExtended(bi + 20);
      pr = (ar1 * br2) - (ai1 * bi2);
      pi = (ar1 * bi2) + (ai1 * br2);
      settle(pr);
      settle(pi);
    }
    const long double ar2 = loadExtended(ar + 20);
    const long double ai2 = loadExtended(ai + 20);
    {
      const long double br1 = loadExtended(br + 10);
      const long double bi1 = loadExtended(bi + 10);
      storeExtended(rr, (pr - (ar2 * br1)) + (ai2 * bi1));
      storeExtended(ri, (pi - (ar2 * bi1)) - (ai2 * br1));
    }
    const long double br0 = loadExtended(br);
    {
      const long double bi0 = loadExtended(bi);
      pr = (ar2 * br0) - (ai2 * bi0);
      pi = (ar2 * bi0) + (ai2 * br0);
      settle(pr);
      settle(pi);
    }
    const long double ar0 = loadExtended(ar);
    const long double ai0 = loadExtended(ai);
    {
      const long double bi2 = loadExtended(bi + 20);
      storeExtended(rr + 10, (pr - (ar0 * br2)) + (ai0 * bi2));
      storeExtended(ri + 10, (pi - (ar0 * bi2)) - (ai0 * br2));
    }
    long double last;
    {
      const long double br1 = loadExtended(br + 10);
      const long double bi1 = loadExtended(bi + 10);
      pr = (ar0 * br1) - (ai0 * bi1);
      pi = ai0 * br1;
      last = ar0 * bi1;
      settle(pr);
      settle(pi);
      settle(last);
    }
    {
      const long double ar1 = loadExtended(ar + 10);
      const long double ai1 = loadExtended(ai + 10);
      const long double bi0 = loadExtended(bi);
      storeExtended(rr + 20, (pr - (ar1 * br0)) + (ai1 * bi0));
      storeExtended(ri + 20, ((pi - (ai1 * br0)) - (ar1 * bi0)) + last);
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

// Variant chosen once, in the order result imaginary, first imaginary, second
// imaginary: a missing imaginary part contributes no term, never a zero.
template <Count kA, Count kB>
void crossPairing(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                  const unsigned char *ai, const unsigned char *br, const unsigned char *bi,
                  Count n) {
  resetX87();
  if (ri == nullptr) {
    crossReal<kA, kB>(rr, ar, br, n);
  } else if (ai == nullptr) {
    crossSecondComplex<kA, kB>(rr, ri, ar, br, bi, n);
  } else if (bi == nullptr) {
    crossFirstComplex<kA, kB>(rr, ri, ar, ai, br, n);
  } else {
    crossBothComplex<kA, kB>(rr, ri, ar, ai, br, bi, n);
  }
}

}  // namespace

void crossEach(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
               const unsigned char *ai, const unsigned char *br, const unsigned char *bi, Count n) {
  crossPairing<kVectorBytes, kVectorBytes>(rr, ri, ar, ai, br, bi, n);
}

void crossFirstFixed(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                     const unsigned char *ai, const unsigned char *br, const unsigned char *bi,
                     Count n) {
  crossPairing<0, kVectorBytes>(rr, ri, ar, ai, br, bi, n);
}

void crossSecondFixed(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                      const unsigned char *ai, const unsigned char *br, const unsigned char *bi,
                      Count n) {
  crossPairing<kVectorBytes, 0>(rr, ri, ar, ai, br, bi, n);
}
