// The case classes keep their promises, checked in exact arithmetic: the
// roots, ties and denormal ties are as near halfway as they claim, the
// shifted operands lie past the significand, and the edge classes reach
// their edges.
#include "case_classes.hpp"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>

#include "mpfr_value.hpp"

namespace softtest {
namespace {

using oracle::MpfrValue;

constexpr int kDraws = 2000;

// Finite values, denormals included.
void setExact(mpfr_ptr to, const X80 &v) {
  const long exponent = oracle::exponentField(v) == 0 ? 1 : oracle::exponentField(v);
  mpfr_set_ui_2exp(to, static_cast<unsigned long>(oracle::significandField(v)),
                   exponent - 16383 - 63, MPFR_RNDN);
  if (oracle::isNegative(v)) mpfr_neg(to, to, MPFR_RNDN);
}

// |fraction of x - 1/2|, x positive.
double distanceFromHalf(mpfr_ptr x) {
  MpfrValue whole(mpfr_get_prec(x)), fraction(mpfr_get_prec(x));
  mpfr_modf(whole.get(), fraction.get(), x, MPFR_RNDN);
  mpfr_sub_d(fraction.get(), fraction.get(), 0.5, MPFR_RNDN);
  return mpfr_get_d(fraction.get(), MPFR_RNDN) < 0 ? -mpfr_get_d(fraction.get(), MPFR_RNDN)
                                                   : mpfr_get_d(fraction.get(), MPFR_RNDN);
}

TEST(CaseClasses, RootsLieWithin2ToTheMinus32UlpOfHalfway) {
  CaseSource source(1);
  MpfrValue x(64), root(256);
  int above = 0;
  for (int i = 0; i < kDraws; ++i) {
    X80 a, b;
    source.draw(CaseClass::nearHalfwayRoots, Operation::sqrt, a, b);
    setExact(x.get(), a);
    mpfr_sqrt(root.get(), x.get(), MPFR_RNDN);
    // The root scaled to [2^63, 2^64): its fraction is the part of a unit
    // in the last place that rounding decides.
    mpfr_mul_2si(root.get(), root.get(), 64 - mpfr_get_exp(root.get()), MPFR_RNDN);
    const double d = distanceFromHalf(root.get());
    ASSERT_LT(d, 0x1p-32) << a;
    ASSERT_GT(d, 0.0) << a << " is exactly halfway, which no square root is";
    MpfrValue whole(256), fraction(256);
    mpfr_modf(whole.get(), fraction.get(), root.get(), MPFR_RNDN);
    above += mpfr_cmp_d(fraction.get(), 0.5) > 0;
  }
  // Both sides of the halfway point.
  EXPECT_GT(above, kDraws / 4);
  EXPECT_LT(above, 3 * kDraws / 4);
}

TEST(CaseClasses, SquaresAreNormalAndOftenExact) {
  CaseSource source(6);
  MpfrValue x(64), root(64);
  int exact = 0;
  for (int i = 0; i < kDraws; ++i) {
    X80 a, b;
    source.draw(CaseClass::squares, Operation::sqrt, a, b);
    ASSERT_NE(oracle::significandField(a) >> 63, 0U) << a << " is not a normal value";
    setExact(x.get(), a);
    exact += mpfr_sqrt(root.get(), x.get(), MPFR_RNDN) == 0;
  }
  EXPECT_GT(exact, kDraws / 4);
}

TEST(CaseClasses, TiesAreExactlyHalfway) {
  for (Operation op : {Operation::add, Operation::sub, Operation::mul}) {
    CaseSource source(2);
    MpfrValue x(64), y(64), exact(256), at65(65), at64(64);
    for (int i = 0; i < kDraws; ++i) {
      X80 a, b;
      source.draw(CaseClass::exactTies, op, a, b);
      setExact(x.get(), a);
      setExact(y.get(), b);
      if (op == Operation::add) mpfr_add(exact.get(), x.get(), y.get(), MPFR_RNDN);
      if (op == Operation::sub) mpfr_sub(exact.get(), x.get(), y.get(), MPFR_RNDN);
      if (op == Operation::mul) mpfr_mul(exact.get(), x.get(), y.get(), MPFR_RNDN);
      const bool fits65 = mpfr_set(at65.get(), exact.get(), MPFR_RNDN) == 0;
      const bool fits64 = mpfr_set(at64.get(), exact.get(), MPFR_RNDN) == 0;
      ASSERT_TRUE(fits65 && !fits64) << nameOf(op) << " " << a << " " << b;
    }
  }
}

TEST(CaseClasses, DenormalTiesAreHalfwayAtTheDenormalPosition) {
  CaseSource source(3);
  MpfrValue x(64), y(64), units(256);
  int exact = 0;
  for (int i = 0; i < kDraws; ++i) {
    X80 a, b;
    source.draw(CaseClass::denormalTies, Operation::mul, a, b);
    setExact(x.get(), a);
    setExact(y.get(), b);
    // The product in units of the smallest denormal, 2^-16445.
    mpfr_mul(units.get(), x.get(), y.get(), MPFR_RNDN);
    mpfr_abs(units.get(), units.get(), MPFR_RNDN);
    mpfr_mul_2si(units.get(), units.get(), 16445, MPFR_RNDN);
    ASSERT_LT(mpfr_cmp_ui_2exp(units.get(), 1, 63), 0) << a << " " << b << " is not denormal";
    // Halfway but for bits below the product's 64th significant one.
    const double d = distanceFromHalf(units.get());
    ASSERT_LT(d, std::ldexp(1.0, static_cast<int>(mpfr_get_exp(units.get())) - 64))
        << a << " " << b;
    exact += d == 0.0;
  }
  // Exact ties and ties with bits below them, on both sides.
  EXPECT_GT(exact, 0);
  EXPECT_LT(exact, kDraws / 2);
}

TEST(CaseClasses, EdgeClassesReachTheirEdges) {
  const std::uint16_t kTopBinade = 0x7FFE;
  for (Operation op : {Operation::add, Operation::sub, Operation::mul}) {
    CaseSource source(4);
    int infinities = 0, denormalResults = 0, shiftedPast = 0;
    for (int i = 0; i < kDraws; ++i) {
      X80 a, b;
      source.draw(CaseClass::overflow, op, a, b);
      const X80 big = op == Operation::add   ? oracle::add(a, b)
                      : op == Operation::sub ? oracle::sub(a, b)
                                             : oracle::mul(a, b);
      const std::uint16_t e = oracle::exponentField(big);
      ASSERT_TRUE(e >= kTopBinade - 66) << nameOf(op) << " " << a << " " << b;
      infinities += e == 0x7FFF;
      source.draw(CaseClass::denormals, op, a, b);
      const X80 small = op == Operation::add   ? oracle::add(a, b)
                        : op == Operation::sub ? oracle::sub(a, b)
                                               : oracle::mul(a, b);
      const bool denormalOperand = oracle::exponentField(a) == 0 || oracle::exponentField(b) == 0;
      ASSERT_TRUE(denormalOperand || oracle::exponentField(small) < 70)
          << nameOf(op) << " " << a << " " << b;
      denormalResults += oracle::exponentField(small) == 0;
      if (op == Operation::mul) continue;
      source.draw(CaseClass::shiftedPastEnd, op, a, b);
      const int apart = oracle::exponentField(a) - oracle::exponentField(b);
      shiftedPast += apart >= 63 || apart <= -63;
    }
    EXPECT_GT(infinities, kDraws / 10) << nameOf(op);
    EXPECT_LT(infinities, 9 * kDraws / 10) << nameOf(op);
    EXPECT_GT(denormalResults, kDraws / 10) << nameOf(op);
    if (op != Operation::mul) {
      EXPECT_EQ(shiftedPast, kDraws) << nameOf(op);
    }
  }
}

TEST(CaseClasses, SpecialsAlwaysHoldANonNormalOperand) {
  for (Operation op : kOperations) {
    CaseSource source(5);
    for (int i = 0; i < kDraws; ++i) {
      X80 a, b;
      source.draw(CaseClass::specials, op, a, b);
      auto normal = [](const X80 &v) {
        const std::uint16_t e = oracle::exponentField(v);
        return e != 0 && e != 0x7FFF && (oracle::significandField(v) >> 63) != 0;
      };
      ASSERT_TRUE(!normal(a) || (isBinary(op) && !normal(b))) << nameOf(op) << " " << a << " " << b;
    }
  }
}

}  // namespace
}  // namespace softtest
