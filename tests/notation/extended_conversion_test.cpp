// The integer-coded conversions of one extended value against independent
// references: MPFR's correctly rounded conversions and decimal output on every
// machine, and where there is an x87 unit, the unit's own stores and the C
// library on its long double (what the notation computed with before).
#include "extended_conversion.hpp"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "case_generator.hpp"
#include "decimal_expansion.hpp"
#include "extended_value.hpp"
#include "mpfr_value.hpp"

namespace notation {
namespace {

constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

Ext80 ext(bool negative, std::uint16_t exponent, std::uint64_t significand) {
  return encodeExtended({negative, exponent, significand});
}

oracle::X80 x80(const Ext80 &value) {
  return oracle::fromBytes(value.data());
}

template <typename Float>
std::string bitsOf(Float value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof value);
  char text[24];
  std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(bits));
  return text;
}

bool finiteNonzero(const Ext80 &value) {
  const ExtendedFields fields = decodeExtended(value);
  return fields.exponent != 0 && fields.exponent != 0x7FFF && (fields.significand & kIntegerBit);
}

// Values on every rounding of the two stores: for each exponent around the
// normal, denormal and overflow ranges of double and single, a random
// significand whose lowest L bits (L = 1 ... 63) are exactly half of 2^L, just
// below or just above it; then the generator's mix of every encoding.
std::vector<Ext80> operands() {
  std::vector<Ext80> values;
  std::mt19937_64 random(0xC0471);
  std::vector<int> exponents;                                   // unbiased
  for (int e = -1080; e <= -1018; ++e) exponents.push_back(e);  // double denormals
  for (int e = -155; e <= -122; ++e) exponents.push_back(e);    // single denormals
  for (int e : {-1, 0, 1, 52, 53, 64, 126, 127, 128, 1022, 1023, 1024}) exponents.push_back(e);
  for (int e : exponents) {
    for (int lost = 1; lost < 64; ++lost) {
      const std::uint64_t half = std::uint64_t{1} << (lost - 1);
      const std::uint64_t low = (std::uint64_t{1} << lost) - 1;
      for (const std::uint64_t tail : {half, half - 1, half + 1}) {
        const std::uint64_t significand = kIntegerBit | (random() & ~low & ~kIntegerBit) | tail;
        values.push_back(ext(random() & 1, static_cast<std::uint16_t>(e + 16383), significand));
      }
    }
  }
  oracle::CaseGenerator generator(0xC0472);
  for (int i = 0; i < 20000; ++i) {
    const oracle::X80 value = generator.next();
    values.push_back(Ext80{});
    std::memcpy(values.back().data(), value.bytes.data(), 10);
  }
  return values;
}

TEST(ExtendedStores, FiniteValuesRoundAsMpfrDoes) {
  oracle::MpfrValue exact(64);
  for (const Ext80 &value : operands()) {
    if (!finiteNonzero(value)) continue;
    oracle::setFrom(exact.get(), x80(value));
    ASSERT_EQ(bitsOf(extendedToDouble(value)), bitsOf(mpfr_get_d(exact.get(), MPFR_RNDN)))
        << rawHex(value);
    ASSERT_EQ(bitsOf(extendedToSingle(value)), bitsOf(mpfr_get_flt(exact.get(), MPFR_RNDN)))
        << rawHex(value);
  }
}

// The rules for what has no finite normal value, worked out by hand.
TEST(ExtendedStores, SpecialEncodings) {
  struct Case {
    Ext80 value;
    std::uint64_t asDouble;
    std::uint32_t asSingle;
    const char *why;
  };
  const Case cases[] = {
      {ext(false, 0, 0), 0, 0, "+0"},
      {ext(true, 0, 0), 0x8000000000000000, 0x80000000, "-0"},
      {ext(true, 0, 1), 0x8000000000000000, 0x80000000, "denormal: far below either format"},
      {ext(false, 0, kIntegerBit), 0, 0, "pseudo-denormal, 2^-16382"},
      {ext(false, 0x7FFF, kIntegerBit), 0x7FF0000000000000, 0x7F800000, "+Inf"},
      {ext(true, 0x7FFF, kIntegerBit), 0xFFF0000000000000, 0xFF800000, "-Inf"},
      {ext(false, 0x7FFF, 0xC000000000000000), 0x7FF8000000000000, 0x7FC00000, "quiet NaN"},
      {ext(true, 0x7FFF, 0xC0000000000007FF), 0xFFF8000000000000, 0xFFC00000,
       "payload below the kept bits"},
      {ext(false, 0x7FFF, 0xC000000000000800), 0x7FF8000000000001, 0x7FC00000,
       "lowest kept payload bit of a double"},
      {ext(false, 0x7FFF, 0x8000000000000001), 0x7FF8000000000000, 0x7FC00000,
       "signalling NaN: quieted"},
      {ext(false, 0x7FFF, 0xA000010000000000), 0x7FFC000020000000, 0x7FE00001,
       "signalling NaN keeps its payload"},
      {ext(false, 0x7FFF, 0x4000000000000000), 0xFFF8000000000000, 0xFFC00000,
       "pseudo-NaN: the default NaN"},
      {ext(false, 0x7FFF, 0), 0xFFF8000000000000, 0xFFC00000, "pseudo-infinity"},
      {ext(false, 0x3FFF, 0x4000000000000000), 0xFFF8000000000000, 0xFFC00000, "unnormal"},
      {ext(false, 0x43FE, ~std::uint64_t{0}), 0x7FF0000000000000, 0x7F800000,
       "rounds up past the largest double"},
      {ext(false, 0x43FE, 0xFFFFFFFFFFFFFBFF), 0x7FEFFFFFFFFFFFFF, 0x7F800000,
       "just under the double overflow tie"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(bitsOf(extendedToDouble(c.value)), bitsOf(c.asDouble));
    EXPECT_EQ(bitsOf(extendedToSingle(c.value)), bitsOf(c.asSingle));
  }
}

// Exact value of a result that must be whole, or a test failure.
void setWhole(mpfr_ptr to, const Ext80 &value) {
  const ExtendedFields fields = decodeExtended(value);
  if (fields.exponent == 0 && fields.significand == 0) {
    mpfr_set_zero(to, fields.negative ? -1 : 1);
    return;
  }
  ASSERT_TRUE(finiteNonzero(value)) << rawHex(value);
  oracle::setFrom(to, x80(value));
}

TEST(ExtendedRounding, HalfAwayFromZeroHeldToTheRangeAsMpfrDoes) {
  struct Range {
    std::int64_t lowest;
    std::uint64_t highest;
  };
  const Range ranges[] = {
      {-128, 127},    {0, 255}, {INT32_MIN, INT32_MAX}, {0, UINT32_MAX}, {INT64_MIN, INT64_MAX},
      {0, UINT64_MAX}};
  oracle::MpfrValue exact(64), rounded(64), got(64);
  std::vector<Ext80> values = operands();
  // Whole numbers and halves near every range bound.
  for (int e = 0; e < 66; ++e) {
    for (const std::uint64_t s : {kIntegerBit, ~std::uint64_t{0}, kIntegerBit | 1}) {
      for (const bool negative : {false, true}) {
        values.push_back(ext(negative, static_cast<std::uint16_t>(16383 + e), s));
      }
    }
  }
  for (const Ext80 &value : values) {
    const bool number = finiteNonzero(value) || decodeExtended(value).exponent == 0 ||
                        decodeExtended(value).significand == kIntegerBit;
    for (const Range &range : ranges) {
      const Ext80 result = roundIntoRange(value, range.lowest, range.highest);
      setWhole(got.get(), result);
      if (isUnordered(value)) {
        EXPECT_EQ(rawHex(result), rawHex(ext(false, 0, 0))) << rawHex(value);
        continue;
      }
      ASSERT_TRUE(number) << rawHex(value);
      const ExtendedFields fields = decodeExtended(value);
      if (fields.exponent == 0x7FFF) {
        mpfr_set_inf(exact.get(), fields.negative ? -1 : 1);
      } else if (fields.exponent == 0) {
        mpfr_set_ui_2exp(exact.get(), fields.significand, -16445, MPFR_RNDN);
        if (fields.negative) mpfr_neg(exact.get(), exact.get(), MPFR_RNDN);
      } else {
        oracle::setFrom(exact.get(), x80(value));
      }
      mpfr_round(rounded.get(), exact.get());
      if (mpfr_cmp_si(rounded.get(), range.lowest) < 0) {
        mpfr_set_si(rounded.get(), range.lowest, MPFR_RNDN);
      } else if (mpfr_cmp_ui(rounded.get(), range.highest) > 0) {
        mpfr_set_ui(rounded.get(), range.highest, MPFR_RNDN);
      }
      EXPECT_TRUE(mpfr_equal_p(got.get(), rounded.get()) &&
                  mpfr_signbit(got.get()) == mpfr_signbit(rounded.get()))
          << rawHex(value) << " in [" << range.lowest << ", " << range.highest << "] gave "
          << rawHex(result);
      EXPECT_EQ(isWhole(value), fields.exponent != 0x7FFF && mpfr_integer_p(exact.get()) != 0)
          << rawHex(value);
    }
  }
}

// Pairs of every encoding, and the numbers with two encodings (signed zeros, a
// pseudo-denormal and its normal twin): equal as MPFR's exact values are, and
// never for an unordered value.
TEST(ExtendedCompare, SameNumberAsExactValues) {
  // One operand in ten, the generator's specials among them.
  std::vector<Ext80> values;
  const std::vector<Ext80> all = operands();
  for (std::size_t i = 0; i < all.size(); i += 10) {
    values.push_back(all[i]);
  }
  for (const Ext80 &v : {ext(false, 0, 0), ext(true, 0, 0), ext(false, 0, kIntegerBit | 5),
                         ext(false, 1, kIntegerBit | 5), ext(true, 0, kIntegerBit),
                         ext(true, 1, kIntegerBit), ext(false, 0, 5)}) {
    values.push_back(v);
  }
  oracle::MpfrValue a(64), b(64);
  const auto setExact = [](mpfr_ptr to, const Ext80 &value) {
    const ExtendedFields fields = decodeExtended(value);
    if (fields.exponent == 0x7FFF) {
      mpfr_set_inf(to, fields.negative ? -1 : 1);
      return;
    }
    const long scale = (fields.exponent == 0 ? 1 : fields.exponent) - 16383 - 63;
    mpfr_set_ui_2exp(to, fields.significand, scale, MPFR_RNDN);
    if (fields.negative) mpfr_neg(to, to, MPFR_RNDN);
  };
  std::mt19937_64 random(0x5A3E);
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Each value against itself, its neighbour in the list, a random one and the tail.
    for (const std::size_t j :
         {i, (i + 1) % values.size(), static_cast<std::size_t>(random() % values.size()),
          values.size() - 1 - i % 7}) {
      const Ext80 &x = values[i];
      const Ext80 &y = values[j];
      bool expected = false;
      if (!isUnordered(x) && !isUnordered(y)) {
        setExact(a.get(), x);
        setExact(b.get(), y);
        expected = mpfr_equal_p(a.get(), b.get()) != 0;
      }
      ASSERT_EQ(sameNumber(x, y), expected) << rawHex(x) << " " << rawHex(y);
#if XV_HAVE_X87
      long double p = 0, q = 0;
      std::memcpy(&p, x.data(), 10);
      std::memcpy(&q, y.data(), 10);
      ASSERT_EQ(sameNumber(x, y), p == q) << rawHex(x) << " " << rawHex(y);
#endif
    }
  }
}

// Every significant-digit count the display asks for, on values of every
// magnitude, the denormals included.
TEST(DecimalExpansion, ScientificTextMatchesMpfrOutput) {
  std::mt19937_64 random(0xDEC1);
  oracle::MpfrValue exact(64);
  char expected[64];
  for (int i = 0; i < 600; ++i) {
    std::uint64_t significand = random() | (i % 3 == 0 ? 0 : kIntegerBit);
    if (significand == 0) significand = 1;
    const int exponent = i % 7 == 0 ? -16445 : static_cast<int>(random() % 32766) - 16382 - 63;
    mpfr_set_ui_2exp(exact.get(), significand, exponent, MPFR_RNDN);
    const DecimalExpansion every = expandDecimal(significand, exponent);
    const DecimalExpansion leading = leadingDecimal(significand, exponent);
    for (int digits = 1; digits <= 21; ++digits) {
      mpfr_snprintf(expected, sizeof expected, "%.*RNe", digits - 1, exact.get());
      ASSERT_EQ(scientificText(every, digits), expected)
          << significand << " x 2^" << exponent << ", " << digits << " digits";
      ASSERT_EQ(scientificText(leading, digits), expected)
          << significand << " x 2^" << exponent << ", " << digits << " leading digits";
    }
  }
}

// Exact decimal ties, which random values never give: the rounding goes to
// the even digit, and a carry through nines moves the exponent.
TEST(DecimalExpansion, TiesGoToTheEvenDigit) {
  struct Case {
    std::uint64_t significand;
    int exponent;
    int digits;
    const char *text;
  };
  const Case cases[] = {
      {25, -1, 2, "1.2e+01"},    // 12.5
      {35, -1, 1, "2e+01"},      // 17.5: above half
      {5, -1, 1, "2e+00"},       // 2.5
      {15, -1, 1, "8e+00"},      // 7.5
      {1, -1, 1, "5e-01"},       // 0.5
      {1, -2, 1, "2e-01"},       // 0.25
      {3, -2, 1, "8e-01"},       // 0.75
      {3, -3, 2, "3.8e-01"},     // 0.375
      {1999, 0, 3, "2.00e+03"},  // carries into a new digit
      {99999, 0, 2, "1.0e+05"}, {1, 0, 21, "1.00000000000000000000e+00"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(scientificText(expandDecimal(c.significand, c.exponent), c.digits), c.text)
        << c.significand << " x 2^" << c.exponent;
    EXPECT_EQ(scientificText(leadingDecimal(c.significand, c.exponent), c.digits), c.text)
        << c.significand << " x 2^" << c.exponent << ", leading digits";
  }
}

#if XV_HAVE_X87
long double asLongDouble(const Ext80 &value) {
  long double result = 0;
  std::memcpy(&result, value.data(), value.size());
  return result;
}

// The unit's stores, and the C library's roundl and printf on the unit's own
// format, over every operand: each gives what the integer code gives.
TEST(AgainstTheUnit, StoresRoundingAndDecimalsAgree) {
  char expected[64];
  int shown = 0;
  for (const Ext80 &value : operands()) {
    const long double number = asLongDouble(value);
    ASSERT_EQ(bitsOf(extendedToDouble(value)), bitsOf(static_cast<double>(number)))
        << rawHex(value);
    ASSERT_EQ(bitsOf(extendedToSingle(value)), bitsOf(static_cast<float>(number))) << rawHex(value);
    if (!isUnordered(value)) {
      const long double rounded = std::round(number);
      const long double held = rounded < -128 ? -128 : rounded > 127 ? 127 : rounded;
      Ext80 heldBits{};
      std::memcpy(heldBits.data(), &held, heldBits.size());
      EXPECT_EQ(rawHex(roundIntoRange(value, -128, 127)), rawHex(heldBits)) << rawHex(value);
      EXPECT_EQ(isWhole(value), !std::isinf(number) && number == std::floor(number))
          << rawHex(value);
    }
    // The exact decimals of one operand in sixteen: each costs a big division.
    const ExtendedFields fields = decodeExtended(value);
    if (++shown % 16 == 0 &&
        (finiteNonzero(value) || (fields.exponent == 0 && fields.significand != 0))) {
      const int exponent = (fields.exponent == 0 ? -16382 : fields.exponent - 16383) - 63;
      const long double magnitude =
          std::ldexp(static_cast<long double>(fields.significand), exponent);
      const DecimalExpansion expansion = leadingDecimal(fields.significand, exponent);
      for (const int digits : {1, 2, 17, 20, 21}) {
        std::snprintf(expected, sizeof expected, "%.*Le", digits - 1, magnitude);
        ASSERT_EQ(scientificText(expansion, digits), expected) << rawHex(value);
      }
    }
  }
}
#endif

}  // namespace
}  // namespace notation
