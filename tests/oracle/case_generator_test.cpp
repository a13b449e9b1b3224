// The generator keeps its promises: a seed replays its cases, the built tie
// and cancellation cases are what they claim (checked in exact arithmetic),
// and the tables reach every class of encoding.
#include "case_generator.hpp"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cstdint>
#include <set>
#include <string>

#include "mpfr_value.hpp"

namespace oracle {
namespace {

// Exactly halfway between two 64-bit values: 65 significant bits, the last one set.
bool isTie(mpfr_ptr exact) {
  MpfrValue at65(65), at64(64);
  return mpfr_set(at65.get(), exact, MPFR_RNDN) == 0 && mpfr_set(at64.get(), exact, MPFR_RNDN) != 0;
}

TEST(CaseGenerator, SeedReplaysItsCases) {
  CaseGenerator first(42), again(42), other(43);
  int differ = 0;
  for (int n = 0; n < 1000; ++n) {
    X80 a1, b1, a2, b2, a3, b3;
    first.pair(a1, b1);
    again.pair(a2, b2);
    other.pair(a3, b3);
    ASSERT_EQ(a1, a2);
    ASSERT_EQ(b1, b2);
    ASSERT_EQ(first.next(), again.next());
    differ += a1 != a3;
  }
  EXPECT_GT(differ, 900);
  EXPECT_EQ(first.seed(), 42U);
}

TEST(CaseGenerator, BuiltTiesAreExactlyHalfway) {
  CaseGenerator gen(0x71E5);
  int sumTies = 0;
  for (int n = 0; n < 2000; ++n) {
    X80 a, b;
    gen.tieProduct(a, b);
    MpfrValue x(64), y(64), p(128);
    setFrom(x.get(), a);
    setFrom(y.get(), b);
    mpfr_mul(p.get(), x.get(), y.get(), MPFR_RNDN);
    ASSERT_TRUE(isTie(p.get())) << a << " * " << b;

    gen.tieSum(a, b);
    MpfrValue s(256);
    setFrom(x.get(), a);
    setFrom(y.get(), b);
    ASSERT_EQ(mpfr_add(s.get(), x.get(), y.get(), MPFR_RNDN), 0);
    sumTies += isTie(s.get());
  }
  // Opposite signs (a quarter of the pairs) and carries out of the top bit
  // may move the tie; most sums must still be ties.
  EXPECT_GT(sumTies, 1000);
}

TEST(CaseGenerator, NearCancelProductsAgreeInAlmostEveryBit) {
  CaseGenerator gen(0xCA7CE1);
  for (int n = 0; n < 2000; ++n) {
    X80 a, b, c, d;
    gen.nearCancel(a, b, c, d);
    MpfrValue x(64), y(64), ab(128), cd(128), diff(256);
    setFrom(x.get(), a);
    setFrom(y.get(), b);
    mpfr_mul(ab.get(), x.get(), y.get(), MPFR_RNDN);
    setFrom(x.get(), c);
    setFrom(y.get(), d);
    mpfr_mul(cd.get(), x.get(), y.get(), MPFR_RNDN);
    mpfr_sub(diff.get(), ab.get(), cd.get(), MPFR_RNDN);
    // |ab - cd| <= 2^-58 |ab|: at most the last few bits of the products differ.
    mpfr_mul_2si(diff.get(), diff.get(), 58, MPFR_RNDN);
    ASSERT_LE(mpfr_cmpabs(diff.get(), ab.get()), 0) << a << " " << b << " " << c << " " << d;
  }
}

std::string kind(const X80 &v) {
  const std::uint16_t e = exponentField(v);
  const std::uint64_t s = significandField(v);
  const bool integerBit = (s >> 63) != 0;
  if (e == 0) return s == 0 ? "zero" : integerBit ? "pseudo-denormal" : "denormal";
  if (!integerBit) return e == 0x7FFF ? (s == 0 ? "pseudo-infinity" : "pseudo-NaN") : "unnormal";
  if (e != 0x7FFF) return "normal";
  if ((s << 1) == 0) return "infinity";
  return (s >> 62 & 1) != 0 ? "quiet NaN" : "signalling NaN";
}

TEST(CaseGenerator, TablesReachEveryClassOfEncoding) {
  CaseGenerator gen(0x7AB1E5);
  std::set<std::string> seen, seenNegative;
  for (int n = 0; n < 20000; ++n) {
    const X80 v = gen.special();
    seen.insert(kind(v));
    if (isNegative(v)) seenNegative.insert(kind(v));
  }
  const std::set<std::string> all = {
      "zero",      "denormal",       "pseudo-denormal", "normal",          "infinity",
      "quiet NaN", "signalling NaN", "unnormal",        "pseudo-infinity", "pseudo-NaN"};
  EXPECT_EQ(seen, all);
  EXPECT_EQ(seenNegative, all);
}

}  // namespace
}  // namespace oracle
