// printf's numeric conversions of extended values. The table's %e and %f texts
// come from Python's decimal module on the exact binary value (round half even),
// the others are worked by hand; the random cases are checked against MPFR's
// printf of the same exact value.
#include "printf_conversion.hpp"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "extended_literal.hpp"
#include "mpfr_value.hpp"

namespace notation {
namespace {

std::string printed(const char *bits, const char *spec) {
  const std::optional<Conversion> conversion = parseConversion(spec);
  if (!conversion) {
    return "(refused)";
  }
  return formatConversion(*rawToExtended(bits), *conversion);
}

struct Case {
  const char *bits;
  const char *spec;
  const char *text;
};

template <std::size_t N>
void expectPrinted(const Case (&cases)[N]) {
  for (const Case &c : cases) {
    EXPECT_EQ(printed(c.bits, c.spec), c.text) << c.bits << " " << c.spec;
  }
}

TEST(PrintfConversion, ExactValuesRoundOnceToNearestEven) {
  const Case cases[] = {
      // 0.1 rounded to 64 bits, whose exact value has 67 decimals
      {"CDCCCCCCCCCCCCCCFB3F", "%.30e", "1.000000000000000000013552527156e-01"},
      {"CDCCCCCCCCCCCCCCFB3F", "%.70f",
       "0.1000000000000000000013552527156068805425093160010874271392822265625000"},
      {"CDCCCCCCCCCCCCCCFB3F", "%.19f", "0.1000000000000000000"},
      {"CDCCCCCCCCCCCCCCFB3F", "%e", "1.000000e-01"},
      {"ABAAAAAAAAAAAAAAFD3F", "%.25f", "0.3333333333333333333423684"},  // 1/3
      {"ABAAAAAAAAAAAAAAFDBF", "%+.3e", "-3.333e-01"},
      {"01000000000000000000", "%.30e", "3.645199531882474602528405933619e-4951"},  // 2^-16445
      {"01000000000000000000", "%.0e", "4e-4951"},
      {"FFFFFFFFFFFFFF7F0000", "%.20e", "3.36210314311209350590e-4932"},  // largest denormal
      {"00000000000000800000", "%.5e", "3.36210e-4932"},  // pseudo-denormal: 2^-16382
      {"FFFFFFFFFFFFFFFFFE7F", "%.25e", "1.1897314953572317650212639e+4932"},
      {"00000000000000806340", "%f", "1267650600228229401496703205376.000000"},  // 2^100
      // ties: 2.5, 3.5, 0.125, 0.375 and 25 at their last digit
      {"00000000000000A00040", "%.0f", "2"},
      {"00000000000000E00040", "%.0f", "4"},
      {"0000000000000080FC3F", "%.2f", "0.12"},
      {"00000000000000C0FD3F", "%.2f", "0.38"},
      {"00000000000000C80340", "%.0e", "2e+01"},
      {"0000000000000080FC3F", "%.0f", "0"},  // 0.125: below half a unit
      {"0000000000000080FE3F", "%.0f", "0"},  // 0.5: a tie, to even 0
      {"00000000000000C0FE3F", "%.0f", "1"},  // 0.75
      {"0000000000000080F43F", "%.1f", "0.0"},
      // flags and widths
      {"0000000000000080FF3F", "%f", "1.000000"},
      {"0000000000000080FF3F", "%.0e", "1e+00"},
      {"00000000000000C000C0", "%+08.2f", "-0003.00"},
      {"00000000000000C0FF3F", "%-10.2e", "1.50e+00  "},
      {"0000000000000080FF3F", "% f", " 1.000000"},
      {"00000000000000C0FF3F", "%012.3E", "0001.500E+00"},
      {"00000000000000800040", "%#.0f", "2."},
      {"00000000000000800040", "%#.0e", "2.e+00"},
      {"00000000000000800040", "%-+6.0f|", "(refused)"},
      {"00000000000000000080", "%e", "-0.000000e+00"},
      {"00000000000000000080", "%.0f", "-0"},
      {"00000000000000000000", "%+.2e", "+0.00e+00"},
      {"0000000000000080FCBF", "%.1f", "-0.1"},  // -0.125 to -0.1
      {"0000000000000080F4BF", "%.1f", "-0.0"},  // a negative that rounds to zero keeps its sign
  };
  expectPrinted(cases);
}

TEST(PrintfConversion, GeneralFormPicksFixedOrScientificAfterRounding) {
  const Case cases[] = {
      {"00000000000050C30F40", "%g", "100000"},
      {"00000000000050C31040", "%g", "200000"},
      {"00000000000024F41240", "%g", "1e+06"},  // 10^6: exponent 6 is not below 6
      {"2384471B47ACC5A7EE3F", "%g", "1e-05"},  // 10^-5 rounded to 64 bits
      {"2384471B47ACC5A7EE3F", "%#g", "1.00000e-05"},
      {"2C6519E25817B7D1F13F", "%g", "0.0001"},       // 10^-4: still fixed
      {"00000000A0A279EB1940", "%g", "1.23457e+08"},  // 123456789
      {"00000000A0A279EB1940", "%.9g", "123456789"},
      {"00000000000000800040", "%#g", "2.00000"},
      {"00000000000000800040", "%.0g", "2"},
      {"00000000000000000000", "%g", "0"},
      {"00000000000000000080", "%g", "-0"},
      {"00000000000000000000", "%#g", "0.00000"},
      // 999999.5 is a tie at six digits: the odd 9 goes up, and the carry to 10^6
      // makes it scientific
      {"0000000000F823F41240", "%g", "1e+06"},
      {"0000000000E823F41240", "%g", "999998"},  // 999998.5: to the even 8
      {"00000000000000C0FF3F", "%G", "1.5"},
      {"01000000000000000000", "%G", "3.6452E-4951"},
      {"00000000000000C0FF3F", "%+010.3g", "+0000001.5"},
  };
  expectPrinted(cases);
}

// %d, %i and %u print whole values below 2^64 exactly; anything else goes to
// %g with the same flags, width and precision, as Octave does for doubles.
TEST(PrintfConversion, IntegersAreExactAndOtherValuesGoToGeneralForm) {
  const Case cases[] = {
      {"FFFFFFFFFFFFFFFF3E40", "%d", "18446744073709551615"},  // 2^64 - 1
      {"FFFFFFFFFFFFFFFF3EC0", "%i", "-18446744073709551615"},
      {"00000000000000803F40", "%d", "1.84467e+19"},  // 2^64
      {"00807A17B726D7D84440", "%d", "1e+21"},
      {"0100000000000080FF3F", "%d", "1"},  // 1 + 2^-63: %g's six digits
      {"0100000000000080FF3F", "%.20d", "1.0000000000000000001"},
      {"00000000000000A00040", "%d", "2.5"},
      {"00000000000000A00040", "%5.2d", "  2.5"},
      {"000000000000008001C0", "%u", "-4"},
      {"00000000000000A001C0", "%u", "-5"},
      {"00000000000000A001C0", "%+.3u", "-5"},
      {"0000000000FFFFFF16C0", "%u", "-1.67772e+07"},  // %u of a negative: %g
      {"0000000000FFFFFF16C0", "%d", "-16777215"},
      {"00000000000000000080", "%u", "0"},
      {"00000000000000E00140", "%05d", "00007"},
      {"00000000000000E00140", "%5.3d", "  007"},
      {"00000000000000E00140", "%05.3d", "  007"},  // a precision turns '0' off
      {"00000000000000E00140", "%-5d|", "(refused)"},
      {"00000000000000E00140", "%-5d", "7    "},
      {"00000000000000E00140", "%+d", "+7"},
      {"00000000000000E00140", "% d", " 7"},
      {"00000000000000000080", "%d", "0"},  // no negative zero among integers
      {"00000000000000000080", "%+d", "+0"},
      {"00000000000000000000", "%.0d", ""},
      {"00000000000000E00140", "%ld", "7"},
  };
  expectPrinted(cases);
}

TEST(PrintfConversion, InfinitiesAndNaNsAreWordsPaddedWithBlanks) {
  const Case cases[] = {
      {"0000000000000080FF7F", "%f", "Inf"},
      {"0000000000000080FFFF", "%e", "-Inf"},
      {"0000000000000080FF7F", "%+d", "+Inf"},
      {"0000000000000080FFFF", "%08.3f", "    -Inf"},
      {"0000000000000080FF7F", "%-6g|", "(refused)"},
      {"0000000000000080FF7F", "%-6g", "Inf   "},
      {"0000000000000080FF7F", "%E", "Inf"},
      {"00000000000000C0FFFF", "%f", "NaN"},  // the sign bit is not shown
      {"00000000000000C0FF7F", "%+8d", "    +NaN"},
      {"00000000000000C0FF7F", "% e", "NaN"},
      {"0100000000000080FF7F", "%g", "NaN"},  // signalling
      {"0000000000000000FF3F", "%e", "NaN"},  // unnormal: what the unit makes of it
      {"0000000000000040FF7F", "%d", "NaN"},  // pseudo-NaN
      {"0000000000000000FF7F", "%f", "NaN"},  // pseudo-infinity
  };
  expectPrinted(cases);
}

TEST(PrintfConversion, OnlyNumericConversionsAreRead) {
  for (const char *spec : {"", "d", "%", "%s", "%c", "%x", "%5", "%lld", "%k", "%d ", "%*d", "%.*f",
                           "%1000001d", "%.1000001f"}) {
    EXPECT_FALSE(parseConversion(spec)) << spec;
  }
  const std::optional<Conversion> all = parseConversion("%-+ 0#12.34Le");
  ASSERT_TRUE(all);
  EXPECT_TRUE(all->leftAlign && all->plus && all->space && all->zeroPad && all->alternate);
  EXPECT_EQ(all->width, 12);
  EXPECT_EQ(all->precision, 34);
  EXPECT_EQ(all->type, 'e');
  ASSERT_TRUE(parseConversion("%.f"));
  EXPECT_EQ(parseConversion("%.f")->precision, 0);
}

// Random values over the whole range, denormals included, at random precisions:
// MPFR's printf of the exact value, rounding to nearest (ties to even).
TEST(PrintfConversion, AgreesWithMpfrOnRandomValues) {
  const mpfr_exp_t savedMin = mpfr_get_emin();
  mpfr_set_emin(-16444);
  std::mt19937_64 generator(0x9F1E);
  oracle::MpfrValue exact(64);
  std::vector<char> buffer(20000);
  for (int i = 0; i < 2000; ++i) {
    const bool denormal = i % 10 == 0;
    // Fixed notation only where the digits stay few.
    const bool fixed = i % 3 == 0;
    const auto exponent = static_cast<std::uint16_t>(denormal ? 0
                                                     : fixed  ? 16383 - 80 + generator() % 160
                                                              : 1 + generator() % 0x7FFE);
    std::uint64_t significand = generator() >> (generator() % 4 == 0 ? generator() % 60 : 0);
    significand = denormal ? significand >> 1 : significand | (std::uint64_t{1} << 63);
    const oracle::X80 value = oracle::make((generator() & 1) != 0, exponent, significand);
    oracle::setFrom(exact.get(), value);
    const int precision = static_cast<int>(generator() % 40);
    const char type = fixed ? 'f' : "eg"[generator() % 2];
    const std::string spec = "%." + std::to_string(precision) + type;
    const std::string mpfrSpec = "%.*R" + std::string(1, type);
    mpfr_snprintf(buffer.data(), buffer.size(), mpfrSpec.c_str(), precision, exact.get());
    Ext80 bits;
    std::copy(value.bytes.begin(), value.bytes.end(), bits.begin());
    ASSERT_EQ(formatConversion(bits, *parseConversion(spec)), std::string(buffer.data()))
        << oracle::hex(value) << " " << spec;
  }
  mpfr_set_emin(savedMin);
}

}  // namespace
}  // namespace notation
