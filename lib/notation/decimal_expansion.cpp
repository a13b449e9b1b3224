#include "decimal_expansion.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "big_unsigned.hpp"

namespace notation {

namespace {

// The digits of a whole number other than 0, nine a division.
DecimalExpansion digitsOf(BigUnsigned whole) {
  std::string reversed;
  while (!whole.isZero()) {
    std::uint32_t chunk = whole.divide(1000000000u);
    for (int k = 0; k < 9 && (chunk != 0 || !whole.isZero()); ++k) {
      reversed += static_cast<char>('0' + chunk % 10);
      chunk /= 10;
    }
  }
  DecimalExpansion exact;
  exact.digits.assign(reversed.rbegin(), reversed.rend());
  exact.exponent = static_cast<int>(exact.digits.size()) - 1;
  exact.digits.erase(exact.digits.find_last_not_of('0') + 1);
  return exact;
}

}  // namespace

DecimalExpansion expandDecimal(std::uint64_t significand, int binaryExponent) {
  // A negative power of two is a power of five over the same power of ten.
  BigUnsigned whole(significand);
  if (binaryExponent >= 0) {
    return digitsOf(whole.shiftedLeft(binaryExponent));
  }
  multiplyByPowerOfFive(whole, -binaryExponent);
  DecimalExpansion exact = digitsOf(whole);
  exact.exponent += binaryExponent;
  return exact;
}

DecimalExpansion leadingDecimal(std::uint64_t significand, int binaryExponent) {
  // The value lies in [2^top, 2^(top + 1)), so its decimal exponent is within
  // one of top log10(2); scaled by 10^scale it is a whole number of 25 to 27
  // digits and a fraction, which only has to be told from zero.
  int top = binaryExponent - 1;
  for (std::uint64_t rest = significand; rest != 0; rest >>= 1) {
    ++top;
  }
  const int scale = 25 - static_cast<int>(std::floor(top * 0.30102999566398120));
  BigUnsigned whole(significand);
  bool inexact = false;
  if (scale >= 0) {
    // value 10^scale = significand 5^scale 2^(binaryExponent + scale)
    multiplyByPowerOfFive(whole, scale);
    const int shift = binaryExponent + scale;
    whole = shift >= 0 ? whole.shiftedLeft(shift) : whole.shiftedRight(-shift, inexact);
  } else {
    // value / 10^-scale = (significand 2^(binaryExponent + scale)) / 5^-scale,
    // the power of two exact: the value is at least 10^26, above 2^64.
    whole = whole.shiftedLeft(binaryExponent + scale);
    const BigUnsigned divisor = powerOfFive(-scale);
    BigUnsigned quotient;
    const int quotientBits = whole.bitLength() - divisor.bitLength();
    BigUnsigned step = divisor.shiftedLeft(std::max(quotientBits, 0));
    for (int bit = quotientBits; bit >= 0; --bit) {
      const bool fits = compare(whole, step) >= 0;
      if (fits) {
        whole.subtract(step);
      }
      quotient.multiplyAdd(2, fits ? 1 : 0);
      step.shiftRightOne();
    }
    inexact = !whole.isZero();
    whole = quotient;
  }
  DecimalExpansion leading = digitsOf(whole);
  leading.exponent -= scale;
  leading.inexact = inexact;
  return leading;
}

DecimalExpansion leadingDecimal(const ExtendedFields &fields) {
  const int exponent = fields.exponent == 0 ? 1 - 16383 : fields.exponent - 16383;
  return leadingDecimal(fields.significand, exponent - 63);
}

std::string wholeText(const DecimalExpansion &exact) {
  const auto length = static_cast<std::size_t>(exact.exponent) + 1;
  return exact.digits + std::string(length - exact.digits.size(), '0');
}

std::string roundedDigits(const DecimalExpansion &exact, int kept) {
  if (kept < 0) {
    return "0";
  }
  const auto count = static_cast<std::size_t>(kept);
  std::string shown = exact.digits.substr(0, count);
  shown.resize(count, '0');
  if (exact.digits.size() > count) {
    // What is cut off is below, at or above half a unit of the last kept digit;
    // trailing zeros are gone, so a lone 5 is exactly half. Cut-off digits
    // that are all zero before an inexact tail are below half.
    const char first = exact.digits[count];
    const bool half = first == '5' && exact.digits.size() == count + 1 && !exact.inexact;
    const bool odd = count > 0 && (shown.back() - '0') % 2 != 0;
    if (first > '5' || (first == '5' && !half) || (half && odd)) {
      std::size_t i = count;
      while (i > 0 && shown[i - 1] == '9') {
        shown[--i] = '0';
      }
      if (i == 0) {
        shown.insert(shown.begin(), '1');
      } else {
        ++shown[i - 1];
      }
    }
  }
  return shown.empty() ? "0" : shown;
}

std::string scientificText(const DecimalExpansion &exact, int digits) {
  const std::string rounded = roundedDigits(exact, digits);
  // A carry out of the first digit moves the point one place.
  const int exponent = exact.exponent + (rounded.size() > static_cast<std::size_t>(digits) ? 1 : 0);
  std::string text = rounded.substr(0, 1);
  if (digits > 1) {
    text += "." + rounded.substr(1, static_cast<std::size_t>(digits) - 1);
  }
  const std::string magnitude = std::to_string(std::abs(exponent));
  return text + (exponent < 0 ? "e-" : "e+") + (magnitude.size() < 2 ? "0" : "") + magnitude;
}

}  // namespace notation
