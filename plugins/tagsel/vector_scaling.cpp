#include "vector_scaling.hpp"

#include "../../common/kernel_support.hpp"
#include "../../common/x87_clobbers.hpp"

namespace {

// The body of each variant and shape case; "held": values of the single vector
// or scalar loaded once, before the loop, that stay in x87 registers.
//
//   variant         each        vectorFixed         scalarFixed
//   real            template    template, held      template, held
//   firstComplex    template    asm, 6 of 6 held    template, held
//   secondComplex   template    template, held      template, held
//   bothComplex     template    asm, 4 of 6 held    template, held
//
// The templates are over their arithmetic's value type and their operand
// blocks (Walking or Held, see kernel_support.hpp), so one body serves every
// shape case it appears in, on every arithmetic. The scalar of a step is loaded
// once per result vector and serves its three components; the single scalar of
// scaleScalarFixed stays in the x87 unit. The single vector of scaleVectorFixed
// is held too: where it is complex, on the x87, by loops written as asm, as the
// compiler's register allocation left values in stack slots or re-read them.
// On the software arithmetic those variants take the templates, whose order
// the asm loops follow; the kernel tests hold the two to the same bits.

// One component each, called three times in the loops so that their bodies
// stay straight-line code.
template <class Real, class A>
inline void scaleRealBy(unsigned char *rr, unsigned char *ri, const A &ar, Count p, Real sr,
                        Real si) {
  const Real xr = ar[p];
  storeExtended(rr, xr * sr);
  storeExtended(ri, xr * si);
}

template <class Real, class A>
inline void scaleComplexByReal(unsigned char *rr, unsigned char *ri, const A &ar, const A &ai,
                               Count p, Real sr) {
  storeExtended(rr, ar[p] * sr);
  storeExtended(ri, ai[p] * sr);
}

// Real part first: the product of the real parts minus that of the imaginary
// parts; then ai br + ar bi.
template <class Real, class A>
inline void scaleComplex(unsigned char *rr, unsigned char *ri, const A &ar, const A &ai, Count p,
                         Real sr, Real si) {
  const Real xr = ar[p];
  const Real xi = ai[p];
  storeExtended(rr, (xr * sr) - (xi * si));
  storeExtended(ri, (xi * sr) + (xr * si));
}

template <class Real, class A, class B>
void scaleReal(Output<kVectorBytes> rr, A ar, B br, Count n) {
  Countdown<kVectorBytes> left(n);
  do {
    const Real sr = br[0];
    storeExtended(rr, ar[0] * sr);
    storeExtended(rr + 10, ar[1] * sr);
    storeExtended(rr + 20, ar[2] * sr);
  } while (left.next(rr, ar, br));
}

template <class Real, class A, class B>
void scaleSecondComplex(Output<kVectorBytes> rr, Output<kVectorBytes> ri, A ar, B br, B bi,
                        Count n) {
  Countdown<kVectorBytes> left(n);
  do {
    const Real sr = br[0];
    const Real si = bi[0];
    scaleRealBy(rr, ri, ar, 0, sr, si);
    scaleRealBy(rr + 10, ri + 10, ar, 1, sr, si);
    scaleRealBy(rr + 20, ri + 20, ar, 2, sr, si);
  } while (left.next(rr, ri, ar, br, bi));
}

template <class Real, class A, class B>
void scaleFirstComplex(Output<kVectorBytes> rr, Output<kVectorBytes> ri, A ar, A ai, B br,
                       Count n) {
  Countdown<kVectorBytes> left(n);
  do {
    const Real sr = br[0];
    scaleComplexByReal(rr, ri, ar, ai, 0, sr);
    scaleComplexByReal(rr + 10, ri + 10, ar, ai, 1, sr);
    scaleComplexByReal(rr + 20, ri + 20, ar, ai, 2, sr);
  } while (left.next(rr, ri, ar, ai, br));
}

template <class Real, class A, class B>
void scaleBothComplex(Output<kVectorBytes> rr, Output<kVectorBytes> ri, A ar, A ai, B br, B bi,
                      Count n) {
  Countdown<kVectorBytes> left(n);
  do {
    const Real sr = br[0];
    const Real si = bi[0];
    scaleComplex(rr, ri, ar, ai, 0, sr, si);
    scaleComplex(rr + 10, ri + 10, ar, ai, 1, sr, si);
    scaleComplex(rr + 20, ri + 20, ar, ai, 2, sr, si);
  } while (left.next(rr, ri, ar, ai, br, bi));
}

#if XV_HAVE_X87
// A fixed complex vector times a walking real scalar: all six fixed values
// held under the scalar (the compiler's schedule kept one in a stack slot),
// and each product formed on a copy, so eight registers exactly. The pictures
// name values by their operand and component: ar0 is value 0 of ar.
void scaleHeldComplexByReal(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                            const unsigned char *ai, const unsigned char *br, Count n) {
  __asm__ volatile(
      "fldt 20(%[ai])\n\t"
      "fldt 10(%[ai])\n\t"
      "fldt (%[ai])\n\t"
      "fldt 20(%[ar])\n\t"
      "fldt 10(%[ar])\n\t"
      "fldt (%[ar])\n"  // st: ar0 ar1 ar2 ai0 ai1 ai2
      "1:\n\t"
      "fldt (%[br])\n\t"  // st: br ar0 ar1 ar2 ai0 ai1 ai2
      "fld %%st(1)\n\t"
      "fmul %%st(1), %%st\n\t"  // st: ar0*br br ar0 ar1 ar2 ai0 ai1 ai2
      "fstpt (%[rr])\n\t"
      "fld %%st(4)\n\t"
      "fmul %%st(1), %%st\n\t"  // st: ai0*br br ar0 ar1 ar2 ai0 ai1 ai2
      "fstpt (%[ri])\n\t"
      "fld %%st(2)\n\t"
      "fmul %%st(1), %%st\n\t"  // st: ar1*br br ar0 ar1 ar2 ai0 ai1 ai2
      "fstpt 10(%[rr])\n\t"
      "fld %%st(5)\n\t"
      "fmul %%st(1), %%st\n\t"  // st: ai1*br br ar0 ar1 ar2 ai0 ai1 ai2
      "fstpt 10(%[ri])\n\t"
      "fld %%st(3)\n\t"
      "fmul %%st(1), %%st\n\t"  // st: ar2*br br ar0 ar1 ar2 ai0 ai1 ai2
      "fstpt 20(%[rr])\n\t"     // st: br ar0 ar1 ar2 ai0 ai1 ai2
      "fmul %%st(6), %%st\n\t"  // st: ai2*br ar0 ar1 ar2 ai0 ai1 ai2
      "fstpt 20(%[ri])\n\t"     // st: ar0 ar1 ar2 ai0 ai1 ai2
      "add $10, %[br]\n\t"
      "add $30, %[rr]\n\t"
      "add $30, %[ri]\n\t"
      "sub $30, %[n]\n\t"
      "jg 1b\n\t"
      "fstp %%st(0)\n\t"
      "fstp %%st(0)\n\t"
      "fstp %%st(0)\n\t"
      "fstp %%st(0)\n\t"
      "fstp %%st(0)\n\t"
      "fstp %%st(0)"  // st: empty
      : [rr] "+r"(rr), [ri] "+r"(ri), [br] "+r"(br), [n] "+r"(n)
      : [ar] "r"(ar), [ai] "r"(ai)
      : XV_X87_CLOBBERS);
}

// A fixed complex vector times a walking complex scalar. The scalar's two
// parts and two partial products leave room for four fixed values (components
// 0 and 1); component 2 loads its two twice, as its last products consume the
// scalar: 6 loads a vector instead of 8. In GAS syntax fsubrp %st, %st(1)
// leaves st(1) - st(0). Pictures as above.
void scaleHeldComplex(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                      const unsigned char *ai, const unsigned char *br, const unsigned char *bi,
                      Count n) {
  __asm__ volatile(
      "fldt 10(%[ai])\n\t"
      "fldt 10(%[ar])\n\t"
      "fldt (%[ai])\n\t"
      "fldt (%[ar])\n"  // st: ar0 ai0 ar1 ai1
      "1:\n\t"
      "fldt (%[bi])\n\t"
      "fldt (%[br])\n\t"  // st: br bi ar0 ai0 ar1 ai1
      "fld %%st(2)\n\t"
      "fmul %%st(1), %%st\n\t"  // st: ar0*br br bi ar0 ai0 ar1 ai1
      "fld %%st(4)\n\t"
      "fmul %%st(3), %%st\n\t"    // st: ai0*bi ar0*br br bi ar0 ai0 ar1 ai1
      "fsubrp %%st, %%st(1)\n\t"  // st: ar0*br-ai0*bi br bi ar0 ai0 ar1 ai1
      "fstpt (%[rr])\n\t"         // st: br bi ar0 ai0 ar1 ai1
      "fld %%st(3)\n\t"
      "fmul %%st(1), %%st\n\t"  // st: ai0*br br bi ar0 ai0 ar1 ai1
      "fld %%st(3)\n\t"
      "fmul %%st(3), %%st\n\t"   // st: ar0*bi ai0*br br bi ar0 ai0 ar1 ai1
      "faddp %%st, %%st(1)\n\t"  // st: ai0*br+ar0*bi br bi ar0 ai0 ar1 ai1
      "fstpt (%[ri])\n\t"
      "fld %%st(4)\n\t"
      "fmul %%st(1), %%st\n\t"  // st: ar1*br br bi ar0 ai0 ar1 ai1
      "fld %%st(6)\n\t"
      "fmul %%st(3), %%st\n\t"    // st: ai1*bi ar1*br br bi ar0 ai0 ar1 ai1
      "fsubrp %%st, %%st(1)\n\t"  // st: ar1*br-ai1*bi br bi ar0 ai0 ar1 ai1
      "fstpt 10(%[rr])\n\t"
      "fld %%st(5)\n\t"
      "fmul %%st(1), %%st\n\t"  // st: ai1*br br bi ar0 ai0 ar1 ai1
      "fld %%st(5)\n\t"
      "fmul %%st(3), %%st\n\t"   // st: ar1*bi ai1*br br bi ar0 ai0 ar1 ai1
      "faddp %%st, %%st(1)\n\t"  // st: ai1*br+ar1*bi br bi ar0 ai0 ar1 ai1
      "fstpt 10(%[ri])\n\t"
      "fldt 20(%[ar])\n\t"
      "fmul %%st(1), %%st\n\t"  // st: ar2*br br bi ar0 ai0 ar1 ai1
      "fldt 20(%[ai])\n\t"
      "fmul %%st(3), %%st\n\t"    // st: ai2*bi ar2*br br bi ar0 ai0 ar1 ai1
      "fsubrp %%st, %%st(1)\n\t"  // st: ar2*br-ai2*bi br bi ar0 ai0 ar1 ai1
      "fstpt 20(%[rr])\n\t"
      "fldt 20(%[ai])\n\t"
      "fmulp %%st, %%st(1)\n\t"  // st: ai2*br bi ar0 ai0 ar1 ai1
      "fldt 20(%[ar])\n\t"
      "fmulp %%st, %%st(2)\n\t"  // st: ai2*br ar2*bi ar0 ai0 ar1 ai1
      "faddp %%st, %%st(1)\n\t"  // st: ai2*br+ar2*bi ar0 ai0 ar1 ai1
      "fstpt 20(%[ri])\n\t"      // st: ar0 ai0 ar1 ai1
      "add $10, %[br]\n\t"
      "add $10, %[bi]\n\t"
      "add $30, %[rr]\n\t"
      "add $30, %[ri]\n\t"
      "sub $30, %[n]\n\t"
      "jg 1b\n\t"
      "fstp %%st(0)\n\t"
      "fstp %%st(0)\n\t"
      "fstp %%st(0)\n\t"
      "fstp %%st(0)"  // st: empty
      : [rr] "+r"(rr), [ri] "+r"(ri), [br] "+r"(br), [bi] "+r"(bi), [n] "+r"(n)
      : [ar] "r"(ar), [ai] "r"(ai)
      : XV_X87_CLOBBERS);
}
#else
// Without an x87 no arithmetic takes the branches that call these loops; as
// templates they need no definition.
template <class = void>
void scaleHeldComplexByReal(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                            const unsigned char *ai, const unsigned char *br, Count n);
template <class = void>
void scaleHeldComplex(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                      const unsigned char *ai, const unsigned char *br, const unsigned char *bi,
                      Count n);
#endif

// Which operands each variant holds: the scalar always, the single vector
// always (where it is complex, on the x87, in the loops above). The common
// order asks the vector's imaginary part before the scalar's; asking the
// scalar's first would select the same variant, as the result is complex
// exactly when an operand is.
template <class Real>
struct Scale {
  template <Count kB>
  using S = Operand<Real, kB, true, 1>;

  template <Count kA, Count kB>
  static void real(unsigned char *rr, const unsigned char *ar, const unsigned char *br, Count n) {
    scaleReal<Real>(rr, Operand<Real, kA, true>(ar), S<kB>(br), n);
  }
  template <Count kA, Count kB>
  static void secondComplex(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                            const unsigned char *br, const unsigned char *bi, Count n) {
    scaleSecondComplex<Real>(rr, ri, Operand<Real, kA, true>(ar), S<kB>(br), S<kB>(bi), n);
  }
  template <Count kA, Count kB>
  static void firstComplex(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                           const unsigned char *ai, const unsigned char *br, Count n) {
    if constexpr (kA == 0 && kIsX87<Real>) {
      scaleHeldComplexByReal(rr, ri, ar, ai, br, n);
    } else {
      using A = Operand<Real, kA, true>;
      scaleFirstComplex<Real>(rr, ri, A(ar), A(ai), S<kB>(br), n);
    }
  }
  template <Count kA, Count kB>
  static void bothComplex(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                          const unsigned char *ai, const unsigned char *br, const unsigned char *bi,
                          Count n) {
    if constexpr (kA == 0 && kIsX87<Real>) {
      scaleHeldComplex(rr, ri, ar, ai, br, bi, n);
    } else {
      using A = Operand<Real, kA, false>;
      scaleBothComplex<Real>(rr, ri, A(ar), A(ai), S<kB>(br), S<kB>(bi), n);
    }
  }
};

// The SIMD arithmetic's real variant; the complex ones stay on the fallback.
struct ScaleSimd {
  template <Count kA, Count kB>
  static void real(unsigned char *rr, const unsigned char *ar, const unsigned char *br, Count n) {
    scaleRealSimd(rr, ar, kA, br, kB, vectorsCovered<kVectorBytes>(n));
  }
};

}  // namespace

const KernelTable<PairKernels> kScaleKernels =
    pairKernelTable<Scale, kVectorBytes, kValueBytes, ScaleSimd>();
