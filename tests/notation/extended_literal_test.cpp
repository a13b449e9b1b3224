// Literals read into the 80-bit format. Expected bits come from hand-worked
// encodings, from the C library where its long double is this format
// (nextafterl for neighbours, printf for exact decimal expansions, strtold as a
// second correctly rounded reader), and from exact decimal digit-string
// arithmetic written here.
#include "extended_literal.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "extended_conversion.hpp"

namespace notation {
namespace {

std::string hexOf(const std::optional<Ext80> &value) {
  return value ? rawHex(*value) : std::string("(rejected)");
}

// The C library's long double is the 80-bit format here, so the C library
// is a second reader.
#define XV_LONG_DOUBLE_IS_EXTENDED (LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384)
#if XV_LONG_DOUBLE_IS_EXTENDED
std::string hexOf(long double value) {
  Ext80 bytes;
  std::memcpy(bytes.data(), &value, bytes.size());
  return rawHex(bytes);
}
#endif

TEST(NotationExtendedLiteral, WorkedEncodings) {
  struct Case {
    const char *text;
    const char *bits;  // bytes 0 to 9
  };
  const Case cases[] = {
      {"1", "0000000000000080FF3F"},
      {"3", "00000000000000C00040"},
      {"0.5", "0000000000000080FE3F"},
      {".5", "0000000000000080FE3F"},
      {"5.", "00000000000000A00140"},
      {"12e-1", "9A99999999999999FF3F"},  // 1.2: ...999999 99 plus a round up
      {"0", "00000000000000000000"},
      {"0.000e999999", "00000000000000000000"},
      {"1e99999999", "0000000000000080FF7F"},
      {"1e-99999999", "00000000000000000000"},
      // 2^63 - 1 needs all 64 significand bits.
      {"9223372036854775807", "FEFFFFFFFFFFFFFF3D40"},
      // 1 + 5e-20 is below 1 + 2^-64 (5.42e-20): stays 1; 1 + 6e-20 is above it.
      {"1.00000000000000000005", "0000000000000080FF3F"},
      {"1.00000000000000000006", "0100000000000080FF3F"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(hexOf(decimalToExtended(c.text)), c.bits) << c.text;
  }
  EXPECT_EQ(rawHex(defaultNaN()), "00000000000000C0FFFF");
}

TEST(NotationExtendedLiteral, MalformedDecimalsAreRejected) {
  for (const char *text : {"", ".", "e5", "1e", "1e+", "1.2.3", "1x", "-1", "1 ", "0x1"}) {
    EXPECT_FALSE(decimalToExtended(text)) << text;
  }
}

#if XV_LONG_DOUBLE_IS_EXTENDED
// Exact non-negative decimal: digits x 10^-scale.
struct Decimal {
  std::string digits;
  std::size_t scale = 0;

  std::string text() const { return digits + "e-" + std::to_string(scale); }
};

Decimal exactDecimal(long double value) {
  // glibc prints the exact expansion when given enough digits.
  std::vector<char> buffer(40000);
  std::snprintf(buffer.data(), buffer.size(), "%.17000Lf", value);
  std::string text(buffer.data());
  const std::size_t point = text.find('.');
  Decimal result;
  result.digits = text.substr(0, point) + text.substr(point + 1);
  result.scale = text.size() - point - 1;
  return result;
}

Decimal withScale(Decimal value, std::size_t scale) {
  value.digits.append(scale - value.scale, '0');
  value.scale = scale;
  return value;
}

Decimal add(Decimal a, Decimal b) {
  const std::size_t scale = std::max(a.scale, b.scale);
  a = withScale(a, scale);
  b = withScale(b, scale);
  std::string sum;
  int carry = 0;
  for (std::size_t i = 0; i < std::max(a.digits.size(), b.digits.size()) || carry != 0; ++i) {
    int digit = carry;
    if (i < a.digits.size()) digit += a.digits[a.digits.size() - 1 - i] - '0';
    if (i < b.digits.size()) digit += b.digits[b.digits.size() - 1 - i] - '0';
    sum.insert(sum.begin(), static_cast<char>('0' + digit % 10));
    carry = digit / 10;
  }
  return {sum, scale};
}

Decimal half(Decimal value) {
  value = withScale(value, value.scale + 1);
  std::string quotient;
  int remainder = 0;
  for (char c : value.digits) {
    const int current = remainder * 10 + (c - '0');
    quotient += static_cast<char>('0' + current / 2);
    remainder = current % 2;
  }
  return {quotient, value.scale};
}

// One unit in a new last place above, or below.
Decimal nudgedUp(Decimal value) {
  value.digits += '1';
  ++value.scale;
  return value;
}

Decimal nudgedDown(Decimal value) {
  value.digits += '0';
  ++value.scale;
  std::size_t i = value.digits.size();
  while (value.digits[--i] == '0') {
    value.digits[i] = '9';
  }
  --value.digits[i];
  return value;
}

bool evenSignificand(long double value) {
  Ext80 bytes;
  std::memcpy(bytes.data(), &value, bytes.size());
  return (bytes[0] & 1) == 0;
}

// Around the midpoint of two neighbours a < b: a, just below, the tie, just
// above, b. The tie goes to the neighbour with the even significand.
void checkNeighbours(long double a, long double b, const Decimal &da, const Decimal &db,
                     const char *what) {
  const Decimal tie = half(add(da, db));
  const long double even = std::isinf(b) || evenSignificand(b) ? b : a;
  const struct {
    Decimal text;
    long double expected;
    const char *label;
  } cases[] = {{da, a, "a"},
               {nudgedDown(tie), a, "below the tie"},
               {tie, even, "the tie"},
               {nudgedUp(tie), b, "above the tie"}};
  for (const auto &c : cases) {
    EXPECT_EQ(hexOf(decimalToExtended(c.text.text())), hexOf(c.expected))
        << what << ": " << c.label;
  }
}

TEST(NotationExtendedLiteral, DecimalTiesAndBoundariesRoundToNearestEven) {
  const long double inf = std::numeric_limits<long double>::infinity();
  const long double minDenormal = LDBL_TRUE_MIN;
  const long double maxDenormal = std::nextafter(LDBL_MIN, 0.0L);
  const struct {
    long double a;
    const char *what;
  } lows[] = {
      {1.0L, "1 (even) and its successor"},
      {std::nextafter(1.0L, 2.0L), "odd successor of 1"},
      {0.0L, "zero and the smallest denormal"},
      {minDenormal, "smallest denormal (odd) and twice it"},
      {maxDenormal, "largest denormal and the smallest normal"},
      {LDBL_MIN, "smallest normal and its successor"},
      {std::nextafter(0.1L, 0.0L), "below 0.1"},
      {1e4000L, "near 1e4000"},
  };
  for (const auto &low : lows) {
    const long double b = std::nextafter(low.a, inf);
    checkNeighbours(low.a, b, exactDecimal(low.a), exactDecimal(b), low.what);
  }
  // Past the largest finite value the next step is 2^16384, which overflows.
  const Decimal twoTo16383 = exactDecimal(std::ldexp(1.0L, 16383));
  checkNeighbours(LDBL_MAX, inf, exactDecimal(LDBL_MAX), add(twoTo16383, twoTo16383),
                  "largest finite value and the overflow threshold");
}

// Far past the digits that can matter a literal still rounds by all of them:
// the ties above padded with many zeros stay ties, and one unit in the last
// of many places moves them either way.
TEST(NotationExtendedLiteral, LongDecimalsRoundByEveryDigit) {
  const long double inf = std::numeric_limits<long double>::infinity();
  const struct {
    long double a;
    const char *what;
  } lows[] = {
      {1.0L, "1 (even) and its successor"},
      {LDBL_TRUE_MIN, "smallest denormal (odd) and twice it"},
      {std::nextafter(LDBL_MIN, 0.0L), "largest denormal and the smallest normal"},
      {1e4000L, "near 1e4000"},
  };
  for (const auto &low : lows) {
    const long double b = std::nextafter(low.a, inf);
    const long double even = evenSignificand(b) ? b : low.a;
    const Decimal tie = withScale(half(add(exactDecimal(low.a), exactDecimal(b))),
                                  exactDecimal(b).scale + 1 + 30000);
    EXPECT_EQ(hexOf(decimalToExtended(tie.text())), hexOf(even)) << low.what << ": the tie";
    EXPECT_EQ(hexOf(decimalToExtended(nudgedUp(tie).text())), hexOf(b)) << low.what;
    EXPECT_EQ(hexOf(decimalToExtended(nudgedDown(tie).text())), hexOf(low.a)) << low.what;
  }
}

// Long random digit strings, the denormals' range included, against strtold.
TEST(NotationExtendedLiteral, AgreesWithStrtoldOnLongDecimals) {
  std::mt19937_64 random(20261226);
  for (int i = 0; i < 24; ++i) {
    std::string text = std::to_string(1 + random() % 9) + ".";
    const int digits = 11000 + static_cast<int>(random() % 20000);
    for (int d = 0; d < digits; ++d) {
      text += static_cast<char>('0' + random() % 10);
    }
    const long exponent = static_cast<long>(random() % 9900) - 4960;
    text += "e" + std::to_string(exponent);
    EXPECT_EQ(hexOf(decimalToExtended(text)), hexOf(std::strtold(text.c_str(), nullptr)))
        << "exponent " << exponent;
  }
}

// glibc's strtold rounds correctly in the current rounding mode (nearest after
// start-up): a second, independent reader.
TEST(NotationExtendedLiteral, AgreesWithStrtoldOnSeededDecimals) {
  std::mt19937_64 random(20240601);
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    const int digits = 1 + static_cast<int>(random() % 30);
    for (int d = 0; d < digits; ++d) {
      text += static_cast<char>('0' + random() % 10);
      if (d == 0 && digits > 1 && random() % 2 == 0) {
        text += '.';
      }
    }
    // Exponents across the whole range, the denormals and overflow included.
    const long exponent = static_cast<long>(random() % 9900) - 4960;
    text += "e" + std::to_string(exponent);
    EXPECT_EQ(hexOf(decimalToExtended(text)), hexOf(std::strtold(text.c_str(), nullptr))) << text;
  }
}

#endif

TEST(NotationExtendedLiteral, HexFloatsAreExactUpTo64BitsAndRoundBeyond) {
  struct Case {
    const char *text;
    const char *bits;
  };
  const Case cases[] = {
      {"0x1.8p3", "00000000000000C00240"},
      {"0x1p0", "0000000000000080FF3F"},
      {"0XAP-1", "00000000000000A00140"},
      {"0x.8", "0000000000000080FE3F"},
      {"0x0p0", "00000000000000000000"},
      {"0x1.fffffffffffffffep0", "FFFFFFFFFFFFFFFFFF3F"},  // 64 bits, exact
      {"0x1.0000000000000001p0", "0000000000000080FF3F"},  // 1 + 2^-64: tie, even
      {"0x1.0000000000000003p0", "0200000000000080FF3F"},  // tie, up to even
      {"0x1.00000000000000010001p0", "0100000000000080FF3F"},
      {"0x1.ffffffffffffffffp0", "00000000000000800040"},  // carries into 2
      {"0x1p-16445", "01000000000000000000"},              // smallest denormal
      {"0x1p-16446", "00000000000000000000"},              // half of it: tie to 0
      {"0x1.8p-16445", "02000000000000000000"},            // 1.5 quanta: tie to 2
      {"0x1.0000001p-16446", "01000000000000000000"},
      {"0x1p-16382", "00000000000000800100"},                   // smallest normal
      {"0x1.fffffffffffffffcp-16383", "FFFFFFFFFFFFFF7F0000"},  // largest denormal
      {"0x1.fffffffffffffffep16383", "FFFFFFFFFFFFFFFFFE7F"},   // largest finite
      {"0x1.ffffffffffffffffp16383", "0000000000000080FF7F"},   // tie: overflows
      {"0x1p16384", "0000000000000080FF7F"},
      {"0x1p99999999", "0000000000000080FF7F"},
      {"0x1p-99999999", "00000000000000000000"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(hexOf(hexToExtended(c.text)), c.bits) << c.text;
#if XV_LONG_DOUBLE_IS_EXTENDED
    EXPECT_EQ(hexOf(hexToExtended(c.text)), hexOf(std::strtold(c.text, nullptr))) << c.text;
#endif
  }
  for (const char *text : {"0x", "0x.", "0xp3", "0x1p", "0x1g", "1p3", "0x1.8.1"}) {
    EXPECT_FALSE(hexToExtended(text)) << text;
  }
}

// Literals of many digits: leading and trailing zeros, digits of the integer
// part past those that can matter, and ties decided by a last digit far out.
TEST(NotationExtendedLiteral, LongLiteralsKeepTheirValue) {
  const std::string zeros(100000, '0');
  // 1 + 2^-64, the tie between 1 and its successor, as decimal digits.
  const std::string tie = "10000000000000000000542101086242752217003726400434970855712890625";
  const struct {
    std::string text;
    const char *bits;
  } cases[] = {
      {"1." + zeros, "0000000000000080FF3F"},
      {"0." + zeros + "1e100001", "0000000000000080FF3F"},
      {"1" + zeros + "e-100000", "0000000000000080FF3F"},
      {"1" + zeros + "e-99999", "00000000000000A00240"},    // 10
      {tie + zeros + "e-100064", "0000000000000080FF3F"},   // tie, even
      {tie + zeros + "1e-100065", "0100000000000080FF3F"},  // just above it
      {"1." + tie.substr(1) + zeros, "0000000000000080FF3F"},
      {"1." + tie.substr(1) + zeros + "1", "0100000000000080FF3F"},
      {"0." + zeros + "1", "00000000000000000000"},  // 10^-100001
      {"1" + zeros, "0000000000000080FF7F"},         // 10^100000
      {"0x1.0000000000000001" + zeros + "p0", "0000000000000080FF3F"},
      {"0x1.0000000000000001" + zeros + "1p0", "0100000000000080FF3F"},
      {"0x1.0000000000000000" + std::string(100000, 'f') + "p0", "0000000000000080FF3F"},
      {"0x1" + zeros + "p-400000", "0000000000000080FF3F"},
      {"0x0." + zeros + "1p400004", "0000000000000080FF3F"},
  };
  for (const auto &c : cases) {
    const bool hex = c.text.compare(0, 2, "0x") == 0;
    EXPECT_EQ(hexOf(hex ? hexToExtended(c.text) : decimalToExtended(c.text)), c.bits)
        << c.text.substr(0, 30) << "... (" << c.text.size() << " characters)";
  }
}

TEST(NotationExtendedLiteral, RawValuesKeepEveryByte) {
  // A signalling NaN and an unnormal: patterns no arithmetic could make.
  for (const char *digits : {"0100000000000000FF7F", "0000000000000000FF3F", "0123456789ABCDEFFEDC",
                             "000000000000000000C0"}) {
    const std::optional<Ext80> value = rawToExtended(digits);
    ASSERT_TRUE(value) << digits;
    EXPECT_EQ(rawHex(*value), digits);
  }
  EXPECT_EQ(hexOf(rawToExtended("abcdefabcdefabcdefab")), "ABCDEFABCDEFABCDEFAB");
  EXPECT_EQ((*rawToExtended("0000000000000080FF3F"))[7], 0x80);
  for (const char *digits :
       {"", "0000000000000080FF3", "0000000000000080FF3F0", "0000000000000080FF3G"}) {
    EXPECT_FALSE(rawToExtended(digits)) << digits;
  }
}

TEST(NotationExtendedLiteral, FieldsRoundTrip) {
  const ExtendedFields fields{true, 0x4000, 0xC000000000000000u};
  EXPECT_EQ(rawHex(encodeExtended(fields)), "00000000000000C000C0");
  const ExtendedFields back = decodeExtended(encodeExtended(fields));
  EXPECT_TRUE(back.negative);
  EXPECT_EQ(back.exponent, 0x4000);
  EXPECT_EQ(back.significand, 0xC000000000000000u);
  EXPECT_EQ(rawHex(negateExtended(encodeExtended(fields))), "00000000000000C00040");
  EXPECT_EQ(rawHex(encodeExtended(fields)), rawHex(extendedFromDouble(-3.0)));
}

}  // namespace
}  // namespace notation
