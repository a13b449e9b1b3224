#include "dot_product.hpp"

#include "../../common/kernel_support.hpp"
#include "../../common/x87_clobbers.hpp"

namespace {

// The body of each variant and shape case; "held": values of the single vector
// loaded once, before the loop, that stay in x87 registers.
//
//   variant         each        firstFixed          secondFixed
//   real            template    template, held      template, held
//   firstComplex    template    asm, 4 of 6 held    template, held
//   secondComplex   template    template, held      asm, 4 of 6 held
//   bothComplex     template    asm, 2 of 6 held    asm, 2 of 6 held
//
// The templates are over their arithmetic's value type and their operand
// blocks (Walking or Held, see kernel_support.hpp), so one body serves every
// shape case it appears in, on every arithmetic; a real single vector is held
// there. A complex single vector held by a template would spill to the x87
// stack, so the asm loops below hold as many of its values as the registers
// leave room for and load the rest once per vector. On the software arithmetic
// every body is the template, the single vector held: the asm loops compute
// the same sums in the same order, and the kernel tests hold the two to the
// same bits.

template <class Real, class A, class B>
void dotReal(Output<kValueBytes> rr, A ar, B br, Count n) {
  Countdown<kValueBytes> left(n);
  do {
    const Real sum = ((ar[0] * br[0]) + (ar[1] * br[1])) + (ar[2] * br[2]);
    storeExtended(rr, sum);
  } while (left.next(rr, ar, br));
}

template <class Real, class A, class B>
void dotSecondComplex(Output<kValueBytes> rr, Output<kValueBytes> ri, A ar, B br, B bi, Count n) {
  Countdown<kValueBytes> left(n);
  do {
    const Real ar0 = ar[0];
    const Real ar1 = ar[1];
    const Real ar2 = ar[2];
    storeExtended(rr, ((ar0 * br[0]) + (ar1 * br[1])) + (ar2 * br[2]));
    storeExtended(ri, ((ar0 * bi[0]) + (ar1 * bi[1])) + (ar2 * bi[2]));
  } while (left.next(rr, ri, ar, br, bi));
}

// The conjugate's imaginary part: the sum first, its sign changed last.
template <class Real, class A, class B>
void dotFirstComplex(Output<kValueBytes> rr, Output<kValueBytes> ri, A ar, A ai, B br, Count n) {
  Countdown<kValueBytes> left(n);
  do {
    const Real br0 = br[0];
    const Real br1 = br[1];
    const Real br2 = br[2];
    storeExtended(rr, ((ar[0] * br0) + (ar[1] * br1)) + (ar[2] * br2));
    storeExtended(ri, -(((ai[0] * br0) + (ai[1] * br1)) + (ai[2] * br2)));
  } while (left.next(rr, ri, ar, ai, br));
}

// conj(x) y for one component: its real and imaginary part are each formed
// from their two products, then added to the sums (component 0 starts them).
template <bool kFirst, class Real, class A, class B>
inline void addComponent(Count p, const A &xr, const A &xi, const B &yr, const B &yi, Real &dr,
                         Real &di) {
  const Real ar = xr[p];
  const Real ai = xi[p];
  const Real br = yr[p];
  const Real bi = yi[p];
  Real termR = (ar * br) + (ai * bi);
  settle(termR);
  dr = kFirst ? termR : dr + termR;
  settle(dr);
  Real termI = (ar * bi) - (ai * br);
  settle(termI);
  di = kFirst ? termI : di + termI;
  settle(di);
}

template <class Real, class A, class B>
void dotBothComplex(Output<kValueBytes> rr, Output<kValueBytes> ri, A ar, A ai, B br, B bi,
                    Count n) {
  Countdown<kValueBytes> left(n);
  do {
    Real dr{};
    Real di{};
    addComponent<true>(0, ar, ai, br, bi, dr, di);
    addComponent<false>(1, ar, ai, br, bi, dr, di);
    addComponent<false>(2, ar, ai, br, bi, dr, di);
    storeExtended(rr, dr);
    storeExtended(ri, di);
  } while (left.next(rr, ri, ar, ai, br, bi));
}

#if XV_HAVE_X87
// A fixed complex vector f + g i against a walking real one w: the sums of f w
// and of g w. Two sums and the walking value with its copy leave room for four
// fixed values (components 0 and 1); component 2 loads its two, each consumed
// by its product: 5 loads a vector instead of 9. kNegate gives the conjugate's
// imaginary part, the sum's sign changed last. In the pictures fwk and gwk are
// the sums of f w and of g w over components 0 to k, and (-) the sign change.
#define XV_DOT_HELD_BY_REAL(negate)                                    \
  "fldt 10(%[g])\n\t"                                                  \
  "fldt 10(%[f])\n\t"                                                  \
  "fldt (%[g])\n\t"                                                    \
  "fldt (%[f])\n" /* st: f0 g0 f1 g1 */                                \
  "1:\n\t"                                                             \
  "fldt (%[w])\n\t" /* st: w0 f0 g0 f1 g1 */                           \
  "fld %%st(1)\n\t"                                                    \
  "fmul %%st(1), %%st\n\t" /* st: f0*w0 w0 f0 g0 f1 g1 */              \
  "fxch %%st(1)\n\t"                                                   \
  "fmul %%st(3), %%st\n\t" /* st: g0*w0 f0*w0 f0 g0 f1 g1 */           \
  "fldt 10(%[w])\n\t"      /* st: w1 g0*w0 f0*w0 f0 g0 f1 g1 */        \
  "fld %%st(5)\n\t"                                                    \
  "fmul %%st(1), %%st\n\t"  /* st: f1*w1 w1 g0*w0 f0*w0 f0 g0 f1 g1 */ \
  "faddp %%st, %%st(3)\n\t" /* st: w1 g0*w0 fw1 f0 g0 f1 g1 */         \
  "fmul %%st(6), %%st\n\t"  /* st: g1*w1 g0*w0 fw1 f0 g0 f1 g1 */      \
  "faddp %%st, %%st(1)\n\t" /* st: gw1 fw1 f0 g0 f1 g1 */              \
  "fldt 20(%[w])\n\t"                                                  \
  "fldt 20(%[f])\n\t"       /* st: f2 w2 gw1 fw1 f0 g0 f1 g1 */        \
  "fmul %%st(1), %%st\n\t"  /* st: f2*w2 w2 gw1 fw1 f0 g0 f1 g1 */     \
  "faddp %%st, %%st(3)\n\t" /* st: w2 gw1 fw2 f0 g0 f1 g1 */           \
  "fldt 20(%[g])\n\t"                                                  \
  "fmulp %%st, %%st(1)\n\t" /* st: g2*w2 gw1 fw2 f0 g0 f1 g1 */        \
  "faddp %%st, %%st(1)\n\t" /* st: gw2 fw2 f0 g0 f1 g1 */              \
  "fxch %%st(1)\n\t"                                                   \
  "fstpt (%[rr])\n\t" negate /* st: (-)gw2 f0 g0 f1 g1 */              \
  "fstpt (%[ri])\n\t"        /* st: f0 g0 f1 g1 */                     \
  "add $30, %[w]\n\t"                                                  \
  "add $10, %[rr]\n\t"                                                 \
  "add $10, %[ri]\n\t"                                                 \
  "sub $10, %[n]\n\t"                                                  \
  "jg 1b\n\t"                                                          \
  "fstp %%st(0)\n\t"                                                   \
  "fstp %%st(0)\n\t"                                                   \
  "fstp %%st(0)\n\t"                                                   \
  "fstp %%st(0)" /* st: empty */
template <bool kNegate>
void dotHeldComplexByReal(unsigned char *rr, unsigned char *ri, const unsigned char *f,
                          const unsigned char *g, const unsigned char *w, Count n) {
  if constexpr (kNegate) {
    __asm__ volatile(XV_DOT_HELD_BY_REAL("fchs\n\t")
                     : [rr] "+r"(rr), [ri] "+r"(ri), [w] "+r"(w), [n] "+r"(n)
                     : [f] "r"(f), [g] "r"(g)
                     : XV_X87_CLOBBERS);
  } else {
    __asm__ volatile(XV_DOT_HELD_BY_REAL("")
                     : [rr] "+r"(rr), [ri] "+r"(ri), [w] "+r"(w), [n] "+r"(n)
                     : [f] "r"(f), [g] "r"(g)
                     : XV_X87_CLOBBERS);
  }
}
#undef XV_DOT_HELD_BY_REAL

// Both operands complex, the fixed one f + g i, the walking one u + v i. The two
// running sums leave room for two held values, and a component whose f is held
// needs four registers where one that loads f needs five: f1 and f2 are held,
// every other value is loaded once, 10 loads a vector instead of 12. Each
// component's real term is (f u) + (g v); its imaginary term is (f v) - (g u)
// with the first operand fixed, (u g) - (v f) with the second, the two
// subtractions (first for component 0, later for 1 and 2) given by kFirstFixed.
// In GAS syntax fsubrp %st, %st(i) leaves st(i) - st(0) and fsubp st(0) - st(i):
// `first` finds u0*g0 in st(0) and f0*v0 in st(2), `later` vk*fk in st(0) and
// uk*gk in st(1). In the pictures tk is component k's imaginary term, and rk
// and ik are the real and imaginary sums over components 0 to k: r0 is
// f0*u0+g0*v0, i0 is t0.
#define XV_DOT_HELD_COMPLEX(first, later)                              \
  "fldt 20(%[f])\n\t"                                                  \
  "fldt 10(%[f])\n" /* st: f1 f2 */                                    \
  "1:\n\t"                                                             \
  "fldt (%[f])\n\t"                                                    \
  "fldt (%[u])\n\t" /* st: u0 f0 f1 f2 */                              \
  "fld %%st(1)\n\t"                                                    \
  "fmul %%st(1), %%st\n\t" /* st: f0*u0 u0 f0 f1 f2 */                 \
  "fldt (%[g])\n\t"                                                    \
  "fmul %%st, %%st(2)\n\t" /* st: g0 f0*u0 u0*g0 f0 f1 f2 */           \
  "fldt (%[v])\n\t"                                                    \
  "fmul %%st, %%st(1)\n\t" /* st: v0 g0*v0 f0*u0 u0*g0 f0 f1 f2 */     \
  "fxch %%st(1)\n\t"                                                   \
  "faddp %%st, %%st(2)\n\t" /* st: v0 r0 u0*g0 f0 f1 f2 */             \
  "fmulp %%st, %%st(3)\n\t" /* st: r0 u0*g0 f0*v0 f1 f2 */             \
  "fxch %%st(1)\n\t" first  /* st: r0 i0 f1 f2 */                      \
  "fldt 10(%[u])\n\t"                                                  \
  "fld %%st(3)\n\t"                                                    \
  "fmul %%st(1), %%st\n\t" /* st: f1*u1 u1 r0 i0 f1 f2 */              \
  "fldt 10(%[g])\n\t"                                                  \
  "fmul %%st, %%st(2)\n\t" /* st: g1 f1*u1 u1*g1 r0 i0 f1 f2 */        \
  "fldt 10(%[v])\n\t"                                                  \
  "fmul %%st, %%st(1)\n\t" /* st: v1 g1*v1 f1*u1 u1*g1 r0 i0 f1 f2 */  \
  "fxch %%st(1)\n\t"                                                   \
  "faddp %%st, %%st(2)\n\t" /* st: v1 f1*u1+g1*v1 u1*g1 r0 i0 f1 f2 */ \
  "fxch %%st(1)\n\t"                                                   \
  "faddp %%st, %%st(3)\n\t"      /* st: v1 u1*g1 r1 i0 f1 f2 */        \
  "fmul %%st(4), %%st\n\t" later /* st: t1 r1 i0 f1 f2 */              \
  "faddp %%st, %%st(2)\n\t"      /* st: r1 i1 f1 f2 */                 \
  "fldt 20(%[u])\n\t"                                                  \
  "fld %%st(4)\n\t"                                                    \
  "fmul %%st(1), %%st\n\t" /* st: f2*u2 u2 r1 i1 f1 f2 */              \
  "fldt 20(%[g])\n\t"                                                  \
  "fmul %%st, %%st(2)\n\t" /* st: g2 f2*u2 u2*g2 r1 i1 f1 f2 */        \
  "fldt 20(%[v])\n\t"                                                  \
  "fmul %%st, %%st(1)\n\t" /* st: v2 g2*v2 f2*u2 u2*g2 r1 i1 f1 f2 */  \
  "fxch %%st(1)\n\t"                                                   \
  "faddp %%st, %%st(2)\n\t" /* st: v2 f2*u2+g2*v2 u2*g2 r1 i1 f1 f2 */ \
  "fxch %%st(1)\n\t"                                                   \
  "faddp %%st, %%st(3)\n\t"      /* st: v2 u2*g2 r2 i1 f1 f2 */        \
  "fmul %%st(5), %%st\n\t" later /* st: t2 r2 i1 f1 f2 */              \
  "faddp %%st, %%st(2)\n\t"      /* st: r2 i2 f1 f2 */                 \
  "fstpt (%[rr])\n\t"                                                  \
  "fstpt (%[ri])\n\t" /* st: f1 f2 */                                  \
  "add $30, %[u]\n\t"                                                  \
  "add $30, %[v]\n\t"                                                  \
  "add $10, %[rr]\n\t"                                                 \
  "add $10, %[ri]\n\t"                                                 \
  "sub $10, %[n]\n\t"                                                  \
  "jg 1b\n\t"                                                          \
  "fstp %%st(0)\n\t"                                                   \
  "fstp %%st(0)" /* st: empty */

template <bool kFirstFixed>
void dotHeldComplex(unsigned char *rr, unsigned char *ri, const unsigned char *f,
                    const unsigned char *g, const unsigned char *u, const unsigned char *v,
                    Count n) {
  if constexpr (kFirstFixed) {
    __asm__ volatile(XV_DOT_HELD_COMPLEX("fsubrp %%st, %%st(2)\n\t", "fsubp %%st, %%st(1)\n\t")
                     : [rr] "+r"(rr), [ri] "+r"(ri), [u] "+r"(u), [v] "+r"(v), [n] "+r"(n)
                     : [f] "r"(f), [g] "r"(g)
                     : XV_X87_CLOBBERS);
  } else {
    __asm__ volatile(XV_DOT_HELD_COMPLEX("fsubp %%st, %%st(2)\n\t", "fsubrp %%st, %%st(1)\n\t")
                     : [rr] "+r"(rr), [ri] "+r"(ri), [u] "+r"(u), [v] "+r"(v), [n] "+r"(n)
                     : [f] "r"(f), [g] "r"(g)
                     : XV_X87_CLOBBERS);
  }
}
#undef XV_DOT_HELD_COMPLEX
#else
// Without an x87 no arithmetic takes the branches that call these loops.
template <bool kNegate>
void dotHeldComplexByReal(unsigned char *rr, unsigned char *ri, const unsigned char *f,
                          const unsigned char *g, const unsigned char *w, Count n);
template <bool kFirstFixed>
void dotHeldComplex(unsigned char *rr, unsigned char *ri, const unsigned char *f,
                    const unsigned char *g, const unsigned char *u, const unsigned char *v,
                    Count n);
#endif

// Which body each variant takes: a template holding a real single vector, or
// on the x87 for a complex single vector one of the asm loops above (the
// templates hold it on the other arithmetics).
template <class Real>
struct Dot {
  template <Count kA, Count kB>
  static void real(unsigned char *rr, const unsigned char *ar, const unsigned char *br, Count n) {
    dotReal<Real>(rr, Operand<Real, kA, true>(ar), Operand<Real, kB, true>(br), n);
  }
  template <Count kA, Count kB>
  static void secondComplex(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                            const unsigned char *br, const unsigned char *bi, Count n) {
    if constexpr (kB == 0 && kIsX87<Real>) {
      dotHeldComplexByReal<false>(rr, ri, br, bi, ar, n);
    } else {
      using B = Operand<Real, kB, false>;
      dotSecondComplex<Real>(rr, ri, Operand<Real, kA, true>(ar), B(br), B(bi), n);
    }
  }
  template <Count kA, Count kB>
  static void firstComplex(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                           const unsigned char *ai, const unsigned char *br, Count n) {
    if constexpr (kA == 0 && kIsX87<Real>) {
      dotHeldComplexByReal<true>(rr, ri, ar, ai, br, n);
    } else {
      using A = Operand<Real, kA, false>;
      dotFirstComplex<Real>(rr, ri, A(ar), A(ai), Operand<Real, kB, true>(br), n);
    }
  }
  template <Count kA, Count kB>
  static void bothComplex(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                          const unsigned char *ai, const unsigned char *br, const unsigned char *bi,
                          Count n) {
    if constexpr (kA == 0 && kIsX87<Real>) {
      dotHeldComplex<true>(rr, ri, ar, ai, br, bi, n);
    } else if constexpr (kB == 0 && kIsX87<Real>) {
      dotHeldComplex<false>(rr, ri, br, bi, ar, ai, n);
    } else {
      using A = Operand<Real, kA, false>;
      using B = Operand<Real, kB, false>;
      dotBothComplex<Real>(rr, ri, A(ar), A(ai), B(br), B(bi), n);
    }
  }
};

// The SIMD arithmetic's real variant; the complex ones stay on the fallback.
struct DotSimd {
  template <Count kA, Count kB>
  static void real(unsigned char *rr, const unsigned char *ar, const unsigned char *br, Count n) {
    dotRealSimd(rr, ar, kA, br, kB, vectorsCovered<kValueBytes>(n));
  }
};

}  // namespace

const KernelTable<PairKernels> kDotKernels =
    pairKernelTable<Dot, kVectorBytes, kVectorBytes, DotSimd>();
