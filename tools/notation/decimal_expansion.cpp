#include "decimal_expansion.hpp"

#include <cstdlib>

#include "big_unsigned.hpp"

namespace notation {

DecimalExpansion expandDecimal(std::uint64_t significand, int binaryExponent) {
  // A negative power of two is a power of five over the same power of ten, so
  // the value is always a whole number times 10^scale.
  BigUnsigned whole(significand);
  int scale = 0;
  if (binaryExponent >= 0) {
    whole = whole.shiftedLeft(binaryExponent);
  } else {
    multiplyByPowerOfFive(whole, -binaryExponent);
    scale = binaryExponent;
  }
  // Nine digits a division, least significant first.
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
  exact.exponent = static_cast<int>(exact.digits.size()) - 1 + scale;
  exact.digits.erase(exact.digits.find_last_not_of('0') + 1);
  return exact;
}

DecimalExpansion expandDecimal(const ExtendedFields &fields) {
  const int exponent = fields.exponent == 0 ? 1 - 16383 : fields.exponent - 16383;
  return expandDecimal(fields.significand, exponent - 63);
}

std::string wholeText(const DecimalExpansion &exact) {
  const auto length = static_cast<std::size_t>(exact.exponent) + 1;
  return exact.digits + std::string(length - exact.digits.size(), '0');
}

std::string scientificText(const DecimalExpansion &exact, int digits) {
  const auto kept = static_cast<std::size_t>(digits);
  std::string shown = exact.digits.substr(0, kept);
  shown.resize(kept, '0');
  int exponent = exact.exponent;
  if (exact.digits.size() > kept) {
    // What is cut off is below, at or above half a unit of the last kept digit;
    // trailing zeros are gone, so a lone 5 is exactly half.
    const char first = exact.digits[kept];
    const bool half = first == '5' && exact.digits.size() == kept + 1;
    const bool up =
        first > '5' || (first == '5' && !half) || (half && (shown.back() - '0') % 2 != 0);
    if (up) {
      std::size_t i = kept;
      while (i > 0 && shown[i - 1] == '9') {
        shown[--i] = '0';
      }
      if (i == 0) {
        shown.insert(shown.begin(), '1');
        shown.pop_back();
        ++exponent;
      } else {
        ++shown[i - 1];
      }
    }
  }
  std::string text = shown.substr(0, 1);
  if (kept > 1) {
    text += "." + shown.substr(1);
  }
  const std::string magnitude = std::to_string(std::abs(exponent));
  return text + (exponent < 0 ? "e-" : "e+") + (magnitude.size() < 2 ? "0" : "") + magnitude;
}

}  // namespace notation
