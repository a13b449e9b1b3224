// The case classes keep their promises, checked in exact arithmetic and on
// the MPFR model: the roots, ties and denormal ties are as near halfway as
// they claim, the shifted operands lie past the significand, and the edge
// classes reach their edges.
#include "case_classes.hpp"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>

#include "mpfr_value.hpp"
#include "soft_check.hpp"

namespace softtest {
namespace {

using oracle::MpfrValue;

constexpr int kDraws = 2000;

// Finite values, denormals included.
void setExact(mpfr_ptr to, const X80 &v) {
  // Exponent field 0 has the scale of field 1, so denormals carry on below the smallest normal:
  // field 0 with significand 1 is 2^(1 - 16383 - 63) = 2^-16445.
  const long exponent = oracle::exponentField(v) == 0 ? 1 : oracle::exponentField(v);
  // The significand goes in as a whole number, hence the extra 63 in the exponent. The target
  // needs at least 64 bits of precision, or the value is rounded here and the exactness checks
  // mean nothing.
  mpfr_set_ui_2exp(to, static_cast<unsigned long>(oracle::significandField(v)),
                   exponent - 16383 - 63, MPFR_RNDN);
  if (oracle::isNegative(v)) mpfr_neg(to, to, MPFR_RNDN);
}

// |fraction of x - 1/2|, x positive.
double distanceFromHalf(mpfr_ptr x) {
  // Both parts take the precision of x, so the split loses no bits. The distance drops its sign,
  // which is why the tests that count sides split the value again.
  MpfrValue whole(mpfr_get_prec(x)), fraction(mpfr_get_prec(x));
  mpfr_modf(whole.get(), fraction.get(), x, MPFR_RNDN);
  mpfr_sub_d(fraction.get(), fraction.get(), 0.5, MPFR_RNDN);
  mpfr_abs(fraction.get(), fraction.get(), MPFR_RNDN);
  return mpfr_get_d(fraction.get(), MPFR_RNDN);
}

// check(a, b) on kDraws cases of class c for op.
template <class Check>
void forEachDraw(CaseClass c, Operation op, std::uint64_t seed, Check check) {
  // Each call starts its own source, so the draws depend on the seed given and not on the tests
  // that ran before.
  CaseSource source(seed);
  for (int i = 0; i < kDraws; ++i) {
    X80 a, b;
    source.draw(c, op, a, b);
    check(a, b);
  }
}

TEST(CaseClasses, RootsLieWithin2ToTheMinus32UlpOfHalfway) {
  // In units of its last place, the root of a 64-bit operand stays more than 2^-67 from a halfway
  // point. At 256 bits the scaled root reaches down to 2^-192, so its own rounding cannot blur the
  // distance.
  MpfrValue x(64), root(256), whole(256), fraction(256);
  int above = 0;
  forEachDraw(CaseClass::nearHalfwayRoots, Operation::sqrt, 1, [&](const X80 &a, const X80 &) {
    setExact(x.get(), a);
    // The scaling below reads the exponent for a significand in [1/2, 1): a root of 1.5 has
    // exponent 1 and is multiplied by 2^63. Zero has no such exponent, so the operand must not be
    // zero.
    mpfr_sqrt(root.get(), x.get(), MPFR_RNDN);
    // The root scaled to [2^63, 2^64): its fraction is the part of a unit
    // in the last place that rounding decides.
    mpfr_mul_2si(root.get(), root.get(), 64 - mpfr_get_exp(root.get()), MPFR_RNDN);
    const double d = distanceFromHalf(root.get());
    EXPECT_LT(d, 0x1p-32) << a;
    // A halfway root would have 65 significant bits, the last one set, and its square would need
    // at least 129, more than an operand holds.
    EXPECT_GT(d, 0.0) << a << " is exactly halfway, which no square root is";
    mpfr_modf(whole.get(), fraction.get(), root.get(), MPFR_RNDN);
    above += mpfr_cmp_d(fraction.get(), 0.5) > 0;
  });
  // Both sides of the halfway point.
  EXPECT_GT(above, kDraws / 4);
  EXPECT_LT(above, 3 * kDraws / 4);
}

// The quotient scaled to [2^63, 2^64), exactly enough to tell its fraction.
void scaledQuotient(mpfr_ptr q, mpfr_ptr x, mpfr_ptr y, const X80 &a, const X80 &b) {
  // x and y are working space for the exact operands. Both operands must be finite and nonzero,
  // since the scaling reads the quotient's exponent; the sign goes because distanceFromHalf takes
  // a positive value.
  setExact(x, a);
  setExact(y, b);
  mpfr_div(q, x, y, MPFR_RNDN);
  mpfr_abs(q, q, MPFR_RNDN);
  mpfr_mul_2si(q, q, 64 - mpfr_get_exp(q), MPFR_RNDN);
}

TEST(CaseClasses, QuotientsLieWithin2ToTheMinus32UlpOfHalfway) {
  MpfrValue x(64), y(64), q(256), whole(256), fraction(256);
  int above = 0;
  forEachDraw(CaseClass::nearHalfwayQuotients, Operation::div, 8, [&](const X80 &a, const X80 &b) {
    scaledQuotient(q.get(), x.get(), y.get(), a, b);
    const double d = distanceFromHalf(q.get());
    EXPECT_LT(d, 0x1p-32) << a << " " << b;
    // A quotient with 65 significant bits, multiplied back by the divisor, would not fit the
    // dividend's 64, so a distance of 0 cannot come from a valid case.
    EXPECT_GT(d, 0.0) << a << " " << b << " is exactly halfway";
    mpfr_modf(whole.get(), fraction.get(), q.get(), MPFR_RNDN);
    above += mpfr_cmp_d(fraction.get(), 0.5) > 0;
  });
  EXPECT_GT(above, kDraws / 4);
  EXPECT_LT(above, 3 * kDraws / 4);
}

TEST(CaseClasses, ExactQuotientsAreExact) {
  MpfrValue x(64), y(64), q(64);
  forEachDraw(CaseClass::exactQuotients, Operation::div, 9, [&](const X80 &a, const X80 &b) {
    setExact(x.get(), a);
    setExact(y.get(), b);
    // mpfr_div returns 0 when nothing was rounded; with q as wide as a significand, that means the
    // quotient fits in 64 bits.
    EXPECT_EQ(mpfr_div(q.get(), x.get(), y.get(), MPFR_RNDN), 0) << a << " " << b;
  });
}

TEST(CaseClasses, RemaindersMeetLongReductionsAndTinyResults) {
  int far = 0, tiny = 0, zero = 0;
  forEachDraw(CaseClass::remainders, Operation::rem, 11, [&](const X80 &a, const X80 &b) {
    far += oracle::exponentField(a) - oracle::exponentField(b) > 4000;
    const X80 r = referenceResult(Reference::model, Operation::rem, a, b);
    // Field 0 with a nonzero significand is a denormal remainder, and with a zero one an exact
    // multiple. The sign is not looked at, so -0 counts as zero.
    tiny += oracle::exponentField(r) == 0 && oracle::significandField(r) != 0;
    zero += oracle::exponentField(r) == 0 && oracle::significandField(r) == 0;
  });
  EXPECT_GT(far, kDraws / 10);
  EXPECT_GT(tiny, kDraws / 50);
  EXPECT_GT(zero, kDraws / 50);
}

TEST(CaseClasses, NearIntegersHoldHalvesAndFractionsOfEveryWidth) {
  MpfrValue x(64), twice(66);
  int halves = 0, integers = 0;
  forEachDraw(CaseClass::nearIntegers, Operation::round, 12, [&](const X80 &a, const X80 &) {
    setExact(x.get(), a);
    mpfr_mul_2ui(twice.get(), x.get(), 1, MPFR_RNDN);
    integers += mpfr_integer_p(x.get()) != 0;
    // Doubling turns a half into an integer but not a finer fraction: 2.5 gives 5, 2.25 gives 4.5.
    halves += mpfr_integer_p(x.get()) == 0 && mpfr_integer_p(twice.get()) != 0;
  });
  EXPECT_GT(halves, kDraws / 20);
  EXPECT_GT(integers, kDraws / 10);
  EXPECT_LT(integers, kDraws * 3 / 4);
}

TEST(CaseClasses, SquaresAreNormalAndOftenExact) {
  MpfrValue x(64), root(64);
  int exact = 0;
  forEachDraw(CaseClass::squares, Operation::sqrt, 6, [&](const X80 &a, const X80 &) {
    EXPECT_NE(oracle::significandField(a) >> 63, 0U) << a << " is not a normal value";
    setExact(x.get(), a);
    exact += mpfr_sqrt(root.get(), x.get(), MPFR_RNDN) == 0;
  });
  EXPECT_GT(exact, kDraws / 4);
}

TEST(CaseClasses, TiesAreExactlyHalfway) {
  // A product of two 64-bit significands needs up to 128 bits, so 256 hold it exactly; 65 and 64
  // are the widths of a tie and of the format.
  MpfrValue x(64), y(64), exact(256), at65(65), at64(64);
  for (Operation op : {Operation::add, Operation::sub, Operation::mul}) {
    forEachDraw(CaseClass::exactTies, op, 2, [&](const X80 &a, const X80 &b) {
      setExact(x.get(), a);
      setExact(y.get(), b);
      if (op == Operation::add) mpfr_add(exact.get(), x.get(), y.get(), MPFR_RNDN);
      if (op == Operation::sub) mpfr_sub(exact.get(), x.get(), y.get(), MPFR_RNDN);
      if (op == Operation::mul) mpfr_mul(exact.get(), x.get(), y.get(), MPFR_RNDN);
      // Fitting in 65 bits but not in 64 means that the 65th bit is set and nothing lies below it,
      // as in 1 + 2^-64.
      const bool fits65 = mpfr_set(at65.get(), exact.get(), MPFR_RNDN) == 0;
      const bool fits64 = mpfr_set(at64.get(), exact.get(), MPFR_RNDN) == 0;
      EXPECT_TRUE(fits65 && !fits64) << nameOf(op) << " " << a << " " << b;
    });
  }
}

// In units of the smallest denormal, 2^-16445, the exact result of op is
// below 2^63 and halfway but for less than 2^-place of its own magnitude.
void expectDenormalTies(Operation op, std::uint64_t seed, int place) {
  MpfrValue x(64), y(64), units(256);
  int exact = 0;
  forEachDraw(CaseClass::denormalTies, op, seed, [&](const X80 &a, const X80 &b) {
    setExact(x.get(), a);
    setExact(y.get(), b);
    if (op == Operation::mul) mpfr_mul(units.get(), x.get(), y.get(), MPFR_RNDN);
    if (op == Operation::div) mpfr_div(units.get(), x.get(), y.get(), MPFR_RNDN);
    mpfr_abs(units.get(), units.get(), MPFR_RNDN);
    // The smallest normal, 2^-16382, becomes 2^63 units, so a value below that is denormal and its
    // fraction is what rounding decides.
    mpfr_mul_2si(units.get(), units.get(), 16445, MPFR_RNDN);
    EXPECT_LT(mpfr_cmp_ui_2exp(units.get(), 1, 63), 0) << a << " " << b << " is not denormal";
    const double d = distanceFromHalf(units.get());
    // The allowed distance scales with the result: 1000.5 units have exponent 10, so place 64
    // allows less than 2^-54.
    EXPECT_LT(d, std::ldexp(1.0, static_cast<int>(mpfr_get_exp(units.get())) - place))
        << nameOf(op) << " " << a << " " << b;
    exact += d == 0.0;
  });
  // Exact ties and ties with bits below them, on both sides.
  EXPECT_GT(exact, 0) << nameOf(op);
  EXPECT_LT(exact, kDraws / 2) << nameOf(op);
}

TEST(CaseClasses, DenormalTiesAreHalfwayAtTheDenormalPosition) {
  // Products: halfway but for bits below the product's 64th significant one.
  expectDenormalTies(Operation::mul, 3, 64);
  // Quotients: halfway, or a last bit or a remainder's worth from it.
  expectDenormalTies(Operation::div, 10, 63);
}

TEST(CaseClasses, OverflowReachesTheInfinitiesAndStopsShortOfThem) {
  for (Operation op : {Operation::add, Operation::sub, Operation::mul, Operation::div}) {
    int infinities = 0;
    forEachDraw(CaseClass::overflow, op, 4, [&](const X80 &a, const X80 &b) {
      const std::uint16_t e = oracle::exponentField(referenceResult(Reference::model, op, a, b));
      EXPECT_GE(e, 0x7FFE - 66) << nameOf(op) << " " << a << " " << b;
      infinities += e == 0x7FFF;
    });
    EXPECT_GT(infinities, kDraws / 10) << nameOf(op);
    EXPECT_LT(infinities, 9 * kDraws / 10) << nameOf(op);
  }
}

TEST(CaseClasses, DenormalsAreOperandsOrResults) {
  for (Operation op : {Operation::add, Operation::sub, Operation::mul, Operation::div}) {
    int denormalResults = 0;
    forEachDraw(CaseClass::denormals, op, 5, [&](const X80 &a, const X80 &b) {
      const std::uint16_t e = oracle::exponentField(referenceResult(Reference::model, op, a, b));
      const bool denormalOperand = oracle::exponentField(a) == 0 || oracle::exponentField(b) == 0;
      // A zero operand has exponent field 0 as well and passes; without such an operand the result
      // itself must come out near the bottom of the range.
      EXPECT_TRUE(denormalOperand || e < 70) << nameOf(op) << " " << a << " " << b;
      denormalResults += e == 0;
    });
    EXPECT_GT(denormalResults, kDraws / 10) << nameOf(op);
  }
}

TEST(CaseClasses, ShiftedOperandsLiePastTheSignificand) {
  for (Operation op : {Operation::add, Operation::sub}) {
    forEachDraw(CaseClass::shiftedPastEnd, op, 6, [&](const X80 &a, const X80 &b) {
      // The fields promote to int, so the difference can be negative and either operand may be the
      // larger. At 63 apart the smaller one's leading bit meets the other's last place.
      const int apart = oracle::exponentField(a) - oracle::exponentField(b);
      EXPECT_TRUE(apart >= 63 || apart <= -63) << nameOf(op) << " " << a << " " << b;
    });
  }
}

TEST(CaseClasses, SpecialsAlwaysHoldANonNormalOperand) {
  auto normal = [](const X80 &v) {
    const std::uint16_t e = oracle::exponentField(v);
    return e != 0 && e != 0x7FFF && (oracle::significandField(v) >> 63) != 0;
  };
  for (Operation op : kOperations) {
    forEachDraw(CaseClass::specials, op, 7, [&](const X80 &a, const X80 &b) {
      // A one-operand operation does not use b, so there a itself has to be the special one.
      EXPECT_TRUE(!normal(a) || (isBinary(op) && !normal(b))) << nameOf(op) << " " << a << " " << b;
    });
  }
}

}  // namespace
}  // namespace softtest
