// The display's decimals checked with MPFR, not with the notation's reader:
// each text of a finite value is read by MPFR at the 64-bit significand with
// the extended exponent range and gives back the value, and the nearest
// decimal with one significant digit fewer does not.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <random>
#include <string>

#include "display.hpp"
#include "mpfr_value.hpp"

namespace {

// MPFR's exponents are one above the binary point's: 2^-16445, the smallest
// denormal, is 0.5 x 2^-16444.
constexpr mpfr_exp_t kMinExponent = -16444;
constexpr mpfr_exp_t kMaxExponent = 16384;

class NotationDisplayOracle : public ::testing::Test {
 protected:
  void SetUp() override {
    savedMin_ = mpfr_get_emin();
    savedMax_ = mpfr_get_emax();
    mpfr_set_emin(kMinExponent);
    mpfr_set_emax(kMaxExponent);
  }
  void TearDown() override {
    mpfr_set_emin(savedMin_);
    mpfr_set_emax(savedMax_);
  }

 private:
  mpfr_exp_t savedMin_ = 0;
  mpfr_exp_t savedMax_ = 0;
};

// Decimal text read once to nearest at 64 bits, denormals included.
void readDecimal(mpfr_ptr to, const std::string &text) {
  const int ternary = mpfr_strtofr(to, text.c_str(), nullptr, 10, MPFR_RNDN);
  mpfr_subnormalize(to, ternary, MPFR_RNDN);
}

// Significant digits of "-0.00125", "1.5e+300", "100": 3, 2, 1.
int significantDigits(const std::string &text) {
  std::string digits;
  for (char c : text.substr(0, text.find('e'))) {
    if (c >= '0' && c <= '9' && !(digits.empty() && c == '0')) {
      digits += c;
    }
  }
  while (!digits.empty() && digits.back() == '0') {
    digits.pop_back();
  }
  return static_cast<int>(digits.size());
}

TEST_F(NotationDisplayOracle, DecimalsReadBackAndAreTheShortest) {
  std::mt19937_64 generator(0xD15C);
  oracle::MpfrValue exact(64);
  oracle::MpfrValue read(64);
  oracle::MpfrValue shorter(64);
  for (int i = 0; i < 3000; ++i) {
    const bool denormal = i % 8 == 0;
    const auto exponent =
        denormal ? std::uint16_t{0} : static_cast<std::uint16_t>(1 + generator() % 0x7FFE);
    std::uint64_t significand = generator() >> (generator() % 4 == 0 ? generator() % 60 : 0);
    significand = denormal ? significand >> 1 : significand | (std::uint64_t{1} << 63);
    const oracle::X80 value = oracle::make((generator() & 1) != 0, exponent, significand);
    notation::Ext80 bits;
    std::copy(value.bytes.begin(), value.bytes.end(), bits.begin());
    const std::string text = notation::formatExtended(bits);
    if (oracle::significandField(value) == 0) {
      EXPECT_EQ(text, oracle::isNegative(value) ? "-0" : "0");
      continue;
    }
    oracle::setFrom(exact.get(), value);
    readDecimal(read.get(), text);
    ASSERT_EQ(mpfr_cmp(read.get(), exact.get()), 0) << oracle::hex(value) << " " << text;
    const int digits = significantDigits(text);
    ASSERT_LE(digits, 21) << text;
    if (digits > 1) {
      mpfr_exp_t decimalExponent = 0;
      char *fewer = mpfr_get_str(nullptr, &decimalExponent, 10,
                                 static_cast<std::size_t>(digits - 1), exact.get(), MPFR_RNDN);
      const std::string candidate =
          std::string(fewer) + "e" + std::to_string(decimalExponent - (digits - 1));
      mpfr_free_str(fewer);
      readDecimal(shorter.get(), candidate);
      EXPECT_NE(mpfr_cmp(shorter.get(), exact.get()), 0) << oracle::hex(value) << " " << text;
    }
  }
}

}  // namespace
