#include "cross_product.hpp"

#include "../../common/kernel_support.hpp"

namespace {

// The body of each variant and shape case; "held": the single vector is loaded
// once, before the loop, and stays in x87 registers.
//
//   variant         each        firstFixed        secondFixed
//   real            template    template, held    template, held
//   firstComplex    template    template          template, held
//   secondComplex   template    template, held    template
//   bothComplex     template    template          template
//
// Each body is a template over its arithmetic's value type and its operand
// blocks (Walking or Held, see kernel_support.hpp), so one body serves all
// three shape cases on every arithmetic. On the x87 the single vector is held
// where it is real, read anew where it is complex: six held values would leave
// too few registers for the products; the software arithmetic holds it always.
// No loop is asm: in the order written here the compiled loops keep every value
// in registers.

template <class Real, class A, class B>
void crossReal(Output<kVectorBytes> rr, A ar, B br, Count n) {
  Countdown<kVectorBytes> left(n);
  do {
    const Real ar1 = ar[1];
    const Real br2 = br[2];
    const Real ar2 = ar[2];
    const Real br1 = br[1];
    storeExtended(rr, (ar1 * br2) - (ar2 * br1));
    const Real br0 = br[0];
    const Real ar0 = ar[0];
    storeExtended(rr + 10, (ar2 * br0) - (ar0 * br2));
    storeExtended(rr + 20, (ar0 * br1) - (ar1 * br0));
  } while (left.next(rr, ar, br));
}

// One complex side: its real and imaginary parts each cross the other side's
// real parts, the real-only side's vector loaded once for both.
template <class Real, class A, class B>
void crossSecondComplex(Output<kVectorBytes> rr, Output<kVectorBytes> ri, A ar, B br, B bi,
                        Count n) {
  Countdown<kVectorBytes> left(n);
  do {
    const Real ar1 = ar[1];
    const Real ar2 = ar[2];
    const Real ar0 = ar[0];
    {
      const Real br2 = br[2];
      const Real br1 = br[1];
      storeExtended(rr, (ar1 * br2) - (ar2 * br1));
      const Real br0 = br[0];
      storeExtended(rr + 10, (ar2 * br0) - (ar0 * br2));
      storeExtended(rr + 20, (ar0 * br1) - (ar1 * br0));
    }
    const Real bi2 = bi[2];
    const Real bi1 = bi[1];
    storeExtended(ri, (ar1 * bi2) - (ar2 * bi1));
    const Real bi0 = bi[0];
    storeExtended(ri + 10, (ar2 * bi0) - (ar0 * bi2));
    storeExtended(ri + 20, (ar0 * bi1) - (ar1 * bi0));
  } while (left.next(rr, ri, ar, br, bi));
}

template <class Real, class A, class B>
void crossFirstComplex(Output<kVectorBytes> rr, Output<kVectorBytes> ri, A ar, A ai, B br,
                       Count n) {
  Countdown<kVectorBytes> left(n);
  do {
    const Real br2 = br[2];
    const Real br1 = br[1];
    const Real br0 = br[0];
    {
      const Real ar1 = ar[1];
      const Real ar2 = ar[2];
      storeExtended(rr, (ar1 * br2) - (ar2 * br1));
      const Real ar0 = ar[0];
      storeExtended(rr + 10, (ar2 * br0) - (ar0 * br2));
      storeExtended(rr + 20, (ar0 * br1) - (ar1 * br0));
    }
    const Real ai1 = ai[1];
    const Real ai2 = ai[2];
    storeExtended(ri, (ai1 * br2) - (ai2 * br1));
    const Real ai0 = ai[0];
    storeExtended(ri + 10, (ai2 * br0) - (ai0 * br2));
    storeExtended(ri + 20, (ai0 * br1) - (ai1 * br0));
  } while (left.next(rr, ri, ar, ai, br));
}

// Twelve inputs, eight registers: each component is built from two complex
// products (a1 b2, then a2 b1 for component 0), holding one complex value of
// each side at a time, which leaves one register free. A complex value shared
// by neighbouring products stays in registers (a2, a0), the free register
// carries br2 and then br0 to their second use, and every other value needed
// again is re-loaded after the store in between: 18 loads a vector, and no
// partial ever goes to the stack.
template <class Real, class A, class B>
void crossBothComplex(Output<kVectorBytes> rr, Output<kVectorBytes> ri, A ar, A ai, B br, B bi,
                      Count n) {
  Countdown<kVectorBytes> left(n);
  do {
    Real pr;
    Real pi;
    const Real br2 = br[2];
    {
      const Real ar1 = ar[1];
      const Real ai1 = ai[1];
      const Real bi2 = bi[2];
      pr = (ar1 * br2) - (ai1 * bi2);
      pi = (ar1 * bi2) + (ai1 * br2);
      settle(pr);
      settle(pi);
    }
    const Real ar2 = ar[2];
    const Real ai2 = ai[2];
    {
      const Real br1 = br[1];
      const Real bi1 = bi[1];
      storeExtended(rr, (pr - (ar2 * br1)) + (ai2 * bi1));
      storeExtended(ri, (pi - (ar2 * bi1)) - (ai2 * br1));
    }
    const Real br0 = br[0];
    {
      const Real bi0 = bi[0];
      pr = (ar2 * br0) - (ai2 * bi0);
      pi = (ar2 * bi0) + (ai2 * br0);
      settle(pr);
      settle(pi);
    }
    const Real ar0 = ar[0];
    const Real ai0 = ai[0];
    {
      const Real bi2 = bi[2];
      storeExtended(rr + 10, (pr - (ar0 * br2)) + (ai0 * bi2));
      storeExtended(ri + 10, (pi - (ar0 * bi2)) - (ai0 * br2));
    }
    Real last;
    {
      const Real br1 = br[1];
      const Real bi1 = bi[1];
      pr = (ar0 * br1) - (ai0 * bi1);
      pi = ai0 * br1;
      last = ar0 * bi1;
      settle(pr);
      settle(pi);
      settle(last);
    }
    {
      const Real ar1 = ar[1];
      const Real ai1 = ai[1];
      const Real bi0 = bi[0];
      storeExtended(rr + 20, (pr - (ar1 * br0)) + (ai1 * bi0));
      storeExtended(ri + 20, ((pi - (ai1 * br0)) - (ar1 * bi0)) + last);
    }
  } while (left.next(rr, ri, ar, ai, br, bi));
}

// Which operands each variant holds: a real single vector, never a complex one
// (on the software arithmetic every single vector is held).
template <class Real>
struct Cross {
  template <Count kA, Count kB>
  static void real(unsigned char *rr, const unsigned char *ar, const unsigned char *br, Count n) {
    crossReal<Real>(rr, Operand<Real, kA, true>(ar), Operand<Real, kB, true>(br), n);
  }
  template <Count kA, Count kB>
  static void secondComplex(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                            const unsigned char *br, const unsigned char *bi, Count n) {
    using B = Operand<Real, kB, false>;
    crossSecondComplex<Real>(rr, ri, Operand<Real, kA, true>(ar), B(br), B(bi), n);
  }
  template <Count kA, Count kB>
  static void firstComplex(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                           const unsigned char *ai, const unsigned char *br, Count n) {
    using A = Operand<Real, kA, false>;
    crossFirstComplex<Real>(rr, ri, A(ar), A(ai), Operand<Real, kB, true>(br), n);
  }
  template <Count kA, Count kB>
  static void bothComplex(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                          const unsigned char *ai, const unsigned char *br, const unsigned char *bi,
                          Count n) {
    using A = Operand<Real, kA, false>;
    using B = Operand<Real, kB, false>;
    crossBothComplex<Real>(rr, ri, A(ar), A(ai), B(br), B(bi), n);
  }
};

}  // namespace

const KernelTable<PairKernels> kCrossKernels = pairKernelTable<Cross, kVectorBytes, kVectorBytes>();
