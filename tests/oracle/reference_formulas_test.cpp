// The reference formulas: the worked examples (exact, derived by hand), exact
// identities, agreement with a second implementation in the unit's own
// arithmetic, and proof that a kernel with a fused product or with 53-bit
// roundings fails the comparison.
#include "reference_formulas.hpp"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cstdint>
#include <cstring>
#include <limits>

#include "case_generator.hpp"
#include "extended_value.hpp"
#if XV_HAVE_X87
#include "hardware_ops.hpp"
#endif
#include "mpfr_value.hpp"
#include "x87_model.hpp"

namespace oracle {
namespace {

// Widening a double is exact, so an expected value means precisely the double written in the test.
X80 d(double value) {
  return fromDouble(value);
}
const double kTwo32 = 4294967296.0;
// At 2^64 the last of the 64 significand bits is worth 2, so adding 1 is a tie that goes back to
// the even 2^64. The examples on grouping rest on this lost 1.
const double kTwo64 = kTwo32 * kTwo32;
const double kInf = std::numeric_limits<double>::infinity();

// Covers the real branch, a single complex operand and both complex; the values are chosen so that
// another grouping or an extra product gives a different answer.
TEST(CrossReference, WorkedExamples) {
  {
    const X80 a[3] = {d(1), d(2), d(3)}, b[3] = {d(4), d(5), d(6)};
    X80 c[3];
    crossReference(a, nullptr, b, nullptr, c, nullptr);
    EXPECT_EQ(c[0], d(-3));
    EXPECT_EQ(c[1], d(6));
    EXPECT_EQ(c[2], d(-3));
  }
  {
    // No product of the real operand's missing imaginary part is formed, so
    // only the terms with the infinity are invalid or infinite.
    const X80 ar[3] = {d(1), d(0), d(0)};
    const X80 br[3] = {d(0), d(1), d(0)}, bi[3] = {d(0), d(0), d(kInf)};
    X80 cr[3], ci[3];
    // Component 0 of the imaginary part holds 0 x inf, component 1 is 0 - 1 x inf, and component 2
    // has no infinity. Zeros in place of the null pointer would put 0 x inf into cr[0] and cr[1]
    // too.
    crossReference(ar, nullptr, br, bi, cr, ci);
    EXPECT_EQ(cr[0], d(0));
    EXPECT_EQ(cr[1], d(0));
    EXPECT_EQ(cr[2], d(1));
    EXPECT_EQ(ci[0], defaultNaN());
    EXPECT_EQ(ci[1], d(-kInf));
    EXPECT_EQ(ci[2], d(0));
  }
  {
    // ci2 starts from the products of the first vector's imaginary parts:
    // 2^64 - 2^64 first, so the 1 survives; 2^64 + 1 would round to 2^64.
    const X80 ar[3] = {d(1), d(0), d(0)}, ai[3] = {d(kTwo32), d(kTwo32), d(0)};
    const X80 br[3] = {d(kTwo32), d(kTwo32), d(0)}, bi[3] = {d(0), d(1), d(0)};
    X80 cr[3], ci[3];
    crossReference(ar, ai, br, bi, cr, ci);
    // Real component 2 cancels as well: 1 x 2^32 - 2^32 x 1.
    for (int p = 0; p < 3; ++p) EXPECT_EQ(cr[p], d(0)) << "real part " << p;
    EXPECT_EQ(ci[0], d(0));
    EXPECT_EQ(ci[1], d(0));
    EXPECT_EQ(ci[2], d(1));
  }
}

// Each component subtracts two products of the same factors in swapped order. They round alike, so
// the difference is an exact cancellation, which is +0 in round to nearest.
TEST(CrossReference, RealVectorWithItselfIsPositiveZero) {
  CaseGenerator gen(0xC0550001);
  for (int n = 0; n < 2000; ++n) {
    X80 a[3];
    // Going through an integer keeps every component finite. Raw bits read as a floating value
    // could be an infinity or a NaN, and inf - inf isn't zero.
    for (X80 &v : a) v = fromDouble(static_cast<double>(static_cast<std::int64_t>(gen.bits())));
    X80 c[3];
    crossReference(a, nullptr, a, nullptr, c, nullptr);
    for (int p = 0; p < 3; ++p) ASSERT_EQ(c[p], d(0)) << "seed 0x" << std::hex << gen.seed();
  }
}

TEST(DotReference, WorkedExamples) {
  const X80 zero[3] = {d(0), d(0), d(0)};
  const X80 e0[3] = {d(1), d(0), d(0)};
  X80 dr, di;
  {
    // 2^64 + 1 rounds to 2^64 before the third product comes in.
    const X80 a[3] = {d(1), d(1), d(1)}, b[3] = {d(kTwo64), d(1), d(-kTwo64)};
    dotReference(a, nullptr, b, nullptr, dr, di);
    EXPECT_EQ(dr, d(0));
  }
  // The first operand is the conjugated one.
  dotReference(zero, e0, e0, nullptr, dr, di);
  EXPECT_EQ(dr, d(0));
  EXPECT_EQ(di, d(-1));
  dotReference(e0, nullptr, zero, e0, dr, di);
  EXPECT_EQ(dr, d(0));
  EXPECT_EQ(di, d(1));
  // The sign change comes last: a sum of +0 becomes -0.
  dotReference(zero, zero, e0, nullptr, dr, di);
  EXPECT_EQ(di, d(-0.0));
  {
    // Grouping: component 0 gives 2^64 + 1, rounded to 2^64, before
    // component 1 gives -2^64.
    const X80 ar[3] = {d(kTwo32), d(-kTwo32), d(0)}, ai[3] = {d(1), d(0), d(0)};
    const X80 br[3] = {d(kTwo32), d(kTwo32), d(0)}, bi[3] = {d(1), d(0), d(0)};
    // In the imaginary part component 0 cancels, 2^32 x 1 - 1 x 2^32 = +0, while component 1 is
    // -2^32 x 0 - 0 = -0. Their sum is +0, which is what is expected here.
    dotReference(ar, ai, br, bi, dr, di);
    EXPECT_EQ(dr, d(0));
    EXPECT_EQ(di, d(0));
  }
}

// Every component gives r i - i r, two equal rounded products, hence +0, and sums of +0 stay +0.
// This needs finite products, as an infinite one would give inf - inf.
TEST(DotReference, ComplexVectorWithItselfHasPositiveZeroImaginaryPart) {
  CaseGenerator gen(0xD0710001);
  for (int n = 0; n < 2000; ++n) {
    X80 r[3], i[3];
    for (int p = 0; p < 3; ++p) {
      r[p] = gen.moderate();
      i[p] = gen.moderate();
    }
    X80 dr, di;
    dotReference(r, i, r, i, dr, di);
    ASSERT_EQ(di, d(0)) << "seed 0x" << std::hex << gen.seed();
  }
}

TEST(ScaleReference, WorkedExamples) {
  X80 cr[3], ci[3];
  {
    const X80 a[3] = {d(1), d(2), d(3)};
    scaleReference(a, nullptr, d(2), nullptr, cr, nullptr);
    EXPECT_EQ(cr[0], d(2));
    EXPECT_EQ(cr[1], d(4));
    EXPECT_EQ(cr[2], d(6));
  }
  {
    const X80 a[3] = {d(1), d(1), d(1)};
    const X80 si = d(1);
    // The vector is real, so the infinite real part of the scalar stays out of ci. With a zero
    // imaginary part instead of a null pointer, 0 x inf would make ci a NaN.
    scaleReference(a, nullptr, d(kInf), &si, cr, ci);
    for (int p = 0; p < 3; ++p) {
      EXPECT_EQ(cr[p], d(kInf));
      EXPECT_EQ(ci[p], d(1));
    }
    const X80 zero = d(0);
    // A pointer to zero still counts as complex: ci must be written. It holds 1 from the call
    // before, so a skipped store would show.
    scaleReference(a, nullptr, d(2), &zero, cr, ci);
    for (int p = 0; p < 3; ++p) EXPECT_EQ(ci[p], d(0));
  }
  {
    // The real-parts product rounds to 1 + 2^-31 (a tie at 2^-64 goes to
    // even) before 1 is subtracted; fused it would be 2^-31 + 2^-64.
    const X80 x = d(1 + 1 / kTwo32), one = d(1);
    const X80 ar[3] = {x, x, x}, ai[3] = {one, one, one};
    scaleReference(ar, ai, x, &one, cr, ci);
    EXPECT_EQ(cr[0], d(2 / kTwo32));
  }
  {
    const X80 a[3] = {d(0), d(1), d(-0.0)};
    // Zero times infinity is invalid for either sign of the zero, and the result is the one
    // default NaN, not a signed variant.
    scaleReference(a, nullptr, d(kInf), nullptr, cr, nullptr);
    EXPECT_EQ(cr[0], defaultNaN());
    EXPECT_EQ(cr[1], d(kInf));
    EXPECT_EQ(cr[2], defaultNaN());
  }
}

TEST(AddReference, WorkedExamples) {
  X80 s[3];
  const X80 a[3] = {d(1), d(2), d(3)}, b[3] = {d(4), d(5), d(6)};
  addReference(a, b, s);
  EXPECT_EQ(s[0], d(5));
  EXPECT_EQ(s[1], d(7));
  EXPECT_EQ(s[2], d(9));
  const X80 max = make(false, 0x7FFE, ~0ULL);
  const X80 left[3] = {d(1), max, d(kInf)};
  // 0x3FBF is 2^-64, half a unit in the last place of 1, so the first sum ties back to 1. The
  // second overflows, and the third is inf - inf.
  const X80 right[3] = {make(false, 0x3FBF, 1ULL << 63), max, d(-kInf)};
  addReference(left, right, s);
  EXPECT_EQ(s[0], d(1));
  EXPECT_EQ(s[1], d(kInf));
  EXPECT_EQ(s[2], defaultNaN());
}

TEST(NormReferences, WorkedExamples) {
  const X80 v[3] = {d(3), d(4), d(0)};
  EXPECT_EQ(squaredNormReference(v, nullptr), d(25));
  EXPECT_EQ(lengthReference(v, nullptr), d(5));
  // The same 3 and 4, now as the real and imaginary parts of one component, must give the same
  // norm.
  const X80 r[3] = {d(3), d(0), d(0)}, i[3] = {d(4), d(0), d(0)};
  EXPECT_EQ(squaredNormReference(r, i), d(25));
  EXPECT_EQ(lengthReference(r, i), d(5));
  // No scaling: the square overflows although the length would not.
  const X80 big[3] = {make(false, 0x7000, 1ULL << 63), d(0), d(0)};
  // The exponent of the component is 0x7000 - 16383 = 12289. Its square needs 24578, beyond the
  // largest, 16383, so the root is taken of an infinity.
  EXPECT_EQ(lengthReference(big, nullptr), d(kInf));
}

// Both parts are stored even for a real operand. Whether i counts is told apart from the data, by
// a null pointer to the reference and by a flag to the unit's functions.
struct Vector {
  X80 r[3], i[3];
};

#if XV_HAVE_X87
// A second implementation: the same formulas as long double expressions, which
// this compiler evaluates on the unit one instruction per operation (the x87
// has no fused multiply-add, and nothing here is reassociated).

long double ld(const X80 &v) {
  // A long double usually takes more storage than the value's own bytes, so the padding is set
  // first. Copying bytes instead of converting keeps unsupported encodings and signalling NaNs as
  // they are.
  long double x = 0;
  std::memcpy(&x, v.bytes.data(), v.bytes.size());
  return x;
}

X80 x80(long double x) {
  X80 v;
  // Takes the value bytes only; the padding after them has no defined content and must not reach a
  // comparison.
  std::memcpy(v.bytes.data(), &x, v.bytes.size());
  return v;
}

// The flags ac and bc play the part of the null pointers in crossReference. The parentheses spell
// out its nesting term by term, so a change to the grouping there has to be made here as well.
void crossUnit(const Vector &a, bool ac, const Vector &b, bool bc, Vector &c) {
  long double ar[3], ai[3], br[3], bi[3];
  for (int p = 0; p < 3; ++p) {
    ar[p] = ld(a.r[p]), ai[p] = ld(a.i[p]), br[p] = ld(b.r[p]), bi[p] = ld(b.i[p]);
  }
  // The zeros are needed when both operands are real: neither imaginary branch runs, yet the last
  // loop stores ci.
  long double cr[3], ci[3] = {0, 0, 0};
  if (ac && bc) {
    cr[0] = ((ar[1] * br[2] - ai[1] * bi[2]) - ar[2] * br[1]) + ai[2] * bi[1];
    ci[0] = ((ar[1] * bi[2] + ai[1] * br[2]) - ar[2] * bi[1]) - ai[2] * br[1];
    cr[1] = ((ar[2] * br[0] - ai[2] * bi[0]) - ar[0] * br[2]) + ai[0] * bi[2];
    ci[1] = ((ar[2] * bi[0] + ai[2] * br[0]) - ar[0] * bi[2]) - ai[0] * br[2];
    cr[2] = ((ar[0] * br[1] - ai[0] * bi[1]) - ar[1] * br[0]) + ai[1] * bi[0];
    ci[2] = ((ai[0] * br[1] - ai[1] * br[0]) - ar[1] * bi[0]) + ar[0] * bi[1];
  } else {
    for (int p = 0; p < 3; ++p) {
      // The two other components in cyclic order: p = 0 gives q = 1, s = 2, and p = 1 gives q = 2,
      // s = 0. At most one flag is true in this branch, so the two stores to ci[p] never compete.
      const int q = (p + 1) % 3, s = (p + 2) % 3;
      cr[p] = ar[q] * br[s] - ar[s] * br[q];
      if (bc) ci[p] = ar[q] * bi[s] - ar[s] * bi[q];
      if (ac) ci[p] = ai[q] * br[s] - ai[s] * br[q];
    }
  }
  for (int p = 0; p < 3; ++p) c.r[p] = x80(cr[p]), c.i[p] = x80(ci[p]);
}

// Leaves di alone when both operands are real; a caller must not read it then.
void dotUnit(const Vector &a, bool ac, const Vector &b, bool bc, X80 &dr, X80 &di) {
  long double ar[3], ai[3], br[3], bi[3];
  for (int p = 0; p < 3; ++p) {
    ar[p] = ld(a.r[p]), ai[p] = ld(a.i[p]), br[p] = ld(b.r[p]), bi[p] = ld(b.i[p]);
  }
  if (ac && bc) {
    dr = x80(((ar[0] * br[0] + ai[0] * bi[0]) + (ar[1] * br[1] + ai[1] * bi[1])) +
             (ar[2] * br[2] + ai[2] * bi[2]));
    di = x80(((ar[0] * bi[0] - ai[0] * br[0]) + (ar[1] * bi[1] - ai[1] * br[1])) +
             (ar[2] * bi[2] - ai[2] * br[2]));
    return;
  }
  dr = x80((ar[0] * br[0] + ar[1] * br[1]) + ar[2] * br[2]);
  if (bc) di = x80((ar[0] * bi[0] + ar[1] * bi[1]) + ar[2] * bi[2]);
  // Negates the finished sum, not its terms, so that a sum of +0 turns into -0 as in dotReference.
  if (ac) di = x80(-((ai[0] * br[0] + ai[1] * br[1]) + ai[2] * br[2]));
}

// Needs the flag sc because the scalar's imaginary part is passed by value and can't be null. With
// two real operands c.i keeps its old content.
void scaleUnit(const Vector &a, bool ac, const X80 &sr, const X80 &si, bool sc, Vector &c) {
  const long double br = ld(sr), bi = ld(si);
  for (int p = 0; p < 3; ++p) {
    const long double ar = ld(a.r[p]), ai = ld(a.i[p]);
    if (ac && sc) {
      c.r[p] = x80(ar * br - ai * bi);
      c.i[p] = x80(ai * br + ar * bi);
    } else {
      c.r[p] = x80(ar * br);
      if (sc) c.i[p] = x80(ar * bi);
      if (ac) c.i[p] = x80(ai * br);
    }
  }
}

// Adds each square to the running sum in the order used by squaredNormReference; the model's root
// is compared separately.
X80 squaredNormUnit(const Vector &a, bool complex) {
  long double s = ld(a.r[0]) * ld(a.r[0]);
  if (complex) s = s + ld(a.i[0]) * ld(a.i[0]);
  for (int p = 1; p < 3; ++p) {
    s = s + ld(a.r[p]) * ld(a.r[p]);
    if (complex) s = s + ld(a.i[p]) * ld(a.i[p]);
  }
  return x80(s);
}

#endif

// Which imaginary parts exist: real, second-complex, first-complex, both.
struct Variant {
  const char *name;
  bool first, second;
};
constexpr Variant kVariants[] = {
    {"real", false, false},
    {"second-complex", false, true},
    {"first-complex", true, false},
    {"both-complex", true, true},
};

// One draw in four, on average, takes the full mix. The order of the draws belongs to the seed:
// adding, removing or swapping one changes every later case.
void fill(CaseGenerator &gen, Vector &v) {
  for (int p = 0; p < 3; ++p) {
    // Mostly moderate values, so that sums of products keep their bits, with
    // the generator's full mix (specials, NaNs, unsupported encodings) between.
    v.r[p] = gen.bits() % 4 == 0 ? gen.next() : gen.moderate();
    v.i[p] = gen.bits() % 4 == 0 ? gen.next() : gen.moderate();
  }
}

#if XV_HAVE_X87
// Feeds the same operands to the model's formulas and to the unit's and compares the results for
// all four variants. The generator runs on from one variant to the next, so a reported case number
// is found again only by running the variants in this order.
TEST(FormulasAgainstUnit, EveryPlugInAndVariant) {
  const std::uint64_t seed = 0xF0A11001;
  CaseGenerator gen(seed);
  const std::uint64_t cases = hardware::caseCount(30'000);
  // The reset control word means round to nearest, the full 64-bit precision and masked
  // exceptions. The long double expressions below depend on it: invalid operands then yield NaNs
  // instead of trapping.
  hardware::add(X80{}, X80{});  // leaves the unit in its reset state
  for (const Variant &v : kVariants) {
    std::uint64_t mismatches = 0;
    for (std::uint64_t n = 0; n < cases; ++n) {
      Vector a, b, want, got;
      fill(gen, a);
      fill(gen, b);
      const X80 *ai = v.first ? a.i : nullptr;
      const X80 *bi = v.second ? b.i : nullptr;
      const bool complex = v.first || v.second;
      bool same = true;

      crossReference(a.r, ai, b.r, bi, want.r, want.i);
      crossUnit(a, v.first, b, v.second, got);
      for (int p = 0; p < 3; ++p) {
        // In the real variant want.i was never written, so the imaginary parts are compared only
        // when an operand is complex. The same condition guards ui and di below.
        same = same && got.r[p] == want.r[p] && (!complex || got.i[p] == want.i[p]);
      }

      X80 dr, di, ur, ui;
      dotReference(a.r, ai, b.r, bi, dr, di);
      dotUnit(a, v.first, b, v.second, ur, ui);
      same = same && ur == dr && (!complex || ui == di);

      scaleReference(a.r, ai, b.r[0], bi, want.r, want.i);
      scaleUnit(a, v.first, b.r[0], b.i[0], v.second, got);
      for (int p = 0; p < 3; ++p) {
        same = same && got.r[p] == want.r[p] && (!complex || got.i[p] == want.i[p]);
      }

      // Norms and sums here take nothing from b's imaginary part, so running them for the variants
      // with a complex second operand would add no new kind of case.
      if (!v.second) {
        const X80 norm = squaredNormReference(a.r, ai);
        same = same && squaredNormUnit(a, v.first) == norm;
        // The unit's root is taken of the model's norm, which checks the rounding of the root
        // apart from that of the sum.
        same = same && hardware::sqrt(norm) == lengthReference(a.r, ai);
        X80 sum[3];
        addReference(a.r, b.r, sum);
        for (int p = 0; p < 3; ++p) same = same && hardware::add(a.r[p], b.r[p]) == sum[p];
      }
      // The counter grows only on a mismatch, as && stops before it otherwise. Every mismatch is
      // counted, but only the first four are printed in full.
      if (!same && mismatches++ < 4) {
        ADD_FAILURE() << v.name << " case " << n << ", seed 0x" << std::hex << seed << ": a "
                      << a.r[0] << " " << a.r[1] << " " << a.r[2] << " / " << a.i[0] << " "
                      << a.i[1] << " " << a.i[2] << ", b " << b.r[0] << " " << b.r[1] << " "
                      << b.r[2] << " / " << b.i[0] << " " << b.i[1] << " " << b.i[2];
      }
    }
    EXPECT_EQ(mismatches, 0U) << v.name;
  }
}
#endif

// Wrong kernels built on MPFR directly, for finite normal operands: one with
// the first product of each cross component fused into the subtraction, one
// whose every operation rounds to 53 bits.
X80 valueOf(mpfr_ptr from) {
  const bool negative = mpfr_signbit(from) != 0;
  // Zero has no leading bit to normalise, so it is handled first, with its sign kept.
  if (mpfr_zero_p(from)) return make(negative, 0, 0);
  mpz_t z;
  mpz_init(z);
  const long scale = static_cast<long>(mpfr_get_z_2exp(z, from));
  mpz_abs(z, z);
  const auto bitCount = static_cast<long>(mpz_sizeinbase(z, 2));
  // Shifts the leading bit up to bit 63, the explicit integer bit. For 1.0 at 53 bits z is 2^52,
  // scale -52 and bitCount 53, so the shift is 11, the significand 2^63 and the exponent field -52
  // + 53 - 1 + 16383 = 16383.
  const auto significand = static_cast<std::uint64_t>(mpz_get_ui(z)) << (64 - bitCount);
  mpz_clear(z);
  return make(negative, static_cast<std::uint16_t>(scale + bitCount - 1 + 16383), significand);
}

// Computes a x b - rounded with a single rounding at the end. The operands fit in 64 bits exactly,
// so the missing rounding of the product is the only difference from sub(mul(a, b), rounded).
X80 fusedMinus(const X80 &a, const X80 &b, const X80 &rounded) {
  MpfrValue x(64), y(64), z(64), r(64);
  setFrom(x.get(), a);
  setFrom(y.get(), b);
  setFrom(z.get(), rounded);
  mpfr_fms(r.get(), x.get(), y.get(), z.get(), MPFR_RNDN);
  return valueOf(r.get());
}

void crossFused(const X80 ar[3], const X80 br[3], X80 cr[3]) {
  for (int p = 0; p < 3; ++p) {
    const int q = (p + 1) % 3, s = (p + 2) % 3;
    // The second product still goes through the model's mul and is rounded. Only the first is
    // fused, as a compiler may do with p1 - p2.
    cr[p] = fusedMinus(ar[q], br[s], mul(ar[s], br[q]));
  }
}

// Loads both operands at 64 bits, so nothing is lost on the way in, and rounds only the result to
// 53. The function pointer lets one body serve mpfr_mul and mpfr_add.
X80 at53(int (*op)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t), const X80 &a, const X80 &b) {
  MpfrValue x(64), y(64), r(53);
  setFrom(x.get(), a);
  setFrom(y.get(), b);
  op(r.get(), x.get(), y.get(), MPFR_RNDN);
  return valueOf(r.get());
}

// Keeps the grouping of sumOfProducts, so a difference from the reference comes from precision
// alone.
X80 dotAt53(const X80 a[3], const X80 b[3]) {
  X80 s = at53(mpfr_mul, a[0], b[0]);
  s = at53(mpfr_add, s, at53(mpfr_mul, a[1], b[1]));
  return at53(mpfr_add, s, at53(mpfr_mul, a[2], b[2]));
}

// Shows that the comparison has teeth: a kernel with one fused product must differ from the
// reference in most cases, while the unit's correct one must agree in all of them.
TEST(InjectedFaults, FusedProductIsCaught) {
  const std::uint64_t seed = 0xFA0170001;
  CaseGenerator gen(seed);
  const int cases = 2000;
  int caught = 0, correctMismatches = 0;
  for (int n = 0; n < cases; ++n) {
    // Component 0 is ar1 br2 - ar2 br1: make those two products nearly cancel.
    Vector a, b;
    fill(gen, a);
    fill(gen, b);
    // Replaces the real parts drawn by fill, since setFrom accepts finite canonical values only.
    // The imaginary parts may still be specials, but both operands are used as real.
    for (int p = 0; p < 3; ++p) a.r[p] = gen.moderate(), b.r[p] = gen.moderate();
    gen.nearCancel(a.r[1], b.r[2], a.r[2], b.r[1]);
    X80 want[3], ci[3], fused[3];
    crossReference(a.r, nullptr, b.r, nullptr, want, ci);
    crossFused(a.r, b.r, fused);
    // Counts component 0 alone, as only its two products were made to cancel.
    if (fused[0] != want[0]) ++caught;
#if XV_HAVE_X87
    Vector unit;
    crossUnit(a, false, b, false, unit);
    // Without the x87 this line is left out and the count stays 0, so the later check on it holds
    // trivially.
    for (int p = 0; p < 3; ++p) correctMismatches += unit.r[p] != want[p];
#endif
  }
  // Nearly every case: the fused result keeps the first product's rounding
  // error, which the cancellation exposes.
  EXPECT_GT(caught, cases * 3 / 4) << "seed 0x" << std::hex << seed;
  EXPECT_EQ(correctMismatches, 0) << "seed 0x" << std::hex << seed;
}

// The same proof for precision: a dot product rounded to 53 bits at every step must be told from
// the reference. No cancellation has to be arranged, because the shorter results already differ in
// their low bits.
TEST(InjectedFaults, FiftyThreeBitRoundingIsCaught) {
  const std::uint64_t seed = 0x53B17001;
  CaseGenerator gen(seed);
  const int cases = 2000;
  int caught = 0, correctMismatches = 0;
  for (int n = 0; n < cases; ++n) {
    Vector a, b;
    for (int p = 0; p < 3; ++p) a.r[p] = gen.moderate(), b.r[p] = gen.moderate();
    X80 want, unused;
    dotReference(a.r, nullptr, b.r, nullptr, want, unused);
    caught += dotAt53(a.r, b.r) != want;
#if XV_HAVE_X87
    X80 unitR, unitI;
    // unitI isn't set for two real operands and isn't read.
    dotUnit(a, false, b, false, unitR, unitI);
    correctMismatches += unitR != want;
#endif
  }
  // A 53-bit result has its low 11 significand bits clear, so it can match the reference only
  // where those bits happen to be clear there too. The limit leaves room for such chance matches.
  EXPECT_GT(caught, cases * 9 / 10) << "seed 0x" << std::hex << seed;
  EXPECT_EQ(correctMismatches, 0) << "seed 0x" << std::hex << seed;
}

}  // namespace
}  // namespace oracle
