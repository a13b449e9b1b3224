#include "extended_literal.hpp"

#include <algorithm>

#include "big_unsigned.hpp"

namespace notation {
namespace {

// Smallest exponent of a significand's lowest bit: the denormal quantum 2^-16445.
constexpr int kMinQuantumExponent = -16382 - 63;
// Largest exponent of the lowest bit of a normal significand.
constexpr int kMaxQuantumExponent = 16383 - 63;
// Beyond these decimal magnitudes the result is infinity or zero whatever the
// digits; clamping keeps the exact arithmetic small.
constexpr long kDecimalExponentClamp = 6000;
constexpr long kBinaryExponentClamp = 20000;

struct Division {
  std::uint64_t quotient = 0;
  bool quotientTooWide = false;  // at least 2^64
  BigUnsigned remainder;
};

// numerator / denominator for a quotient below 2^65.
Division divide(BigUnsigned numerator, const BigUnsigned &denominator) {
  Division result;
  if (compare(numerator, denominator.shiftedLeft(64)) >= 0) {
    result.quotientTooWide = true;
    return result;
  }
  BigUnsigned shifted = denominator.shiftedLeft(63);
  for (int bit = 63; bit >= 0; --bit) {
    if (compare(numerator, shifted) >= 0) {
      numerator.subtract(shifted);
      result.quotient |= std::uint64_t{1} << bit;
    }
    shifted.shiftRightOne();
  }
  result.remainder = std::move(numerator);
  return result;
}

// numerator / denominator x 2^binaryExponent, rounded once to nearest even.
Ext80 roundQuotient(const BigUnsigned &numerator, const BigUnsigned &denominator,
                    long binaryExponent) {
  ExtendedFields fields;
  if (numerator.isZero()) {
    return encodeExtended(fields);
  }
  // Chosen so that the scaled value lies in [2^63, 2^65).
  long quantum = numerator.bitLength() - denominator.bitLength() + binaryExponent - 64;
  for (;;) {
    const long exponent = std::max<long>(quantum, kMinQuantumExponent);
    const long shift = binaryExponent - exponent;
    const BigUnsigned scaledNumerator =
        shift > 0 ? numerator.shiftedLeft(static_cast<int>(shift)) : numerator;
    const BigUnsigned scaledDenominator =
        shift < 0 ? denominator.shiftedLeft(static_cast<int>(-shift)) : denominator;
    Division division = divide(scaledNumerator, scaledDenominator);
    if (division.quotientTooWide) {
      ++quantum;
      continue;
    }
    std::uint64_t significand = division.quotient;
    long lowBit = exponent;
    const int half = compare(division.remainder.shiftedLeft(1), scaledDenominator);
    if (half > 0 || (half == 0 && (significand & 1) != 0)) {
      if (significand == ~std::uint64_t{0}) {
        significand = std::uint64_t{1} << 63;
        ++lowBit;
      } else {
        ++significand;
      }
    }
    if (lowBit > kMaxQuantumExponent) {
      fields.exponent = 0x7FFF;
      fields.significand = std::uint64_t{1} << 63;
    } else if ((significand >> 63) != 0) {
      fields.exponent = static_cast<std::uint16_t>(lowBit - kMinQuantumExponent + 1);
      fields.significand = significand;
    } else {
      fields.significand = significand;  // denormal, or zero after rounding down
    }
    return encodeExtended(fields);
  }
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

int hexDigitValue(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

// Reads [+-]digits after an exponent letter, clamped to +-limit.
std::optional<long> readExponent(std::string_view text, std::size_t &at, long limit) {
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    negative = text[at] == '-';
    ++at;
  }
  if (at >= text.size() || !isDigit(text[at])) {
    return std::nullopt;
  }
  long value = 0;
  for (; at < text.size() && isDigit(text[at]); ++at) {
    value = std::min(value * 10 + (text[at] - '0'), limit);
  }
  return negative ? -value : value;
}

}  // namespace

std::optional<Ext80> decimalToExtended(std::string_view text) {
  BigUnsigned digits;
  long scale = 0;  // decimal exponent of the last digit read
  long significantDigits = 0;
  bool anyDigit = false;
  bool seenPoint = false;
  // Nine digits at a time fit a limb.
  std::uint32_t chunk = 0;
  std::uint32_t chunkScale = 1;
  std::size_t at = 0;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (isDigit(c)) {
      anyDigit = true;
      if (significantDigits > 0 || c != '0') {
        ++significantDigits;
      }
      chunk = chunk * 10 + static_cast<std::uint32_t>(c - '0');
      chunkScale *= 10;
      if (chunkScale == 1000000000u) {
        digits.multiplyAdd(chunkScale, chunk);
        chunk = 0;
        chunkScale = 1;
      }
      if (seenPoint) {
        --scale;
      }
    } else if (c == '.' && !seenPoint) {
      seenPoint = true;
    } else {
      break;
    }
  }
  digits.multiplyAdd(chunkScale, chunk);
  if (!anyDigit) {
    return std::nullopt;
  }
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    const std::optional<long> exponent = readExponent(text, at, 1000000);
    if (!exponent) {
      return std::nullopt;
    }
    scale += *exponent;
  }
  if (at != text.size()) {
    return std::nullopt;
  }
  if (digits.isZero()) {
    return encodeExtended({});
  }
  // The value lies in [10^(magnitude-1), 10^magnitude).
  const long magnitude = scale + significantDigits;
  if (magnitude > kDecimalExponentClamp) {
    return encodeExtended({false, 0x7FFF, std::uint64_t{1} << 63});
  }
  if (magnitude < -kDecimalExponentClamp) {
    return encodeExtended({});
  }
  // digits x 10^scale = digits x 5^scale x 2^scale.
  if (scale >= 0) {
    multiplyByPowerOfFive(digits, scale);
    return roundQuotient(digits, BigUnsigned(1), scale);
  }
  return roundQuotient(digits, powerOfFive(-scale), scale);
}

std::optional<Ext80> hexToExtended(std::string_view text) {
  if (text.size() < 3 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) {
    return std::nullopt;
  }
  BigUnsigned digits;
  long scale = 0;
  bool anyDigit = false;
  bool seenPoint = false;
  std::size_t at = 2;
  for (; at < text.size(); ++at) {
    const int value = hexDigitValue(text[at]);
    if (value >= 0) {
      anyDigit = true;
      digits.multiplyAdd(16, static_cast<std::uint32_t>(value));
      if (seenPoint) {
        scale -= 4;
      }
    } else if (text[at] == '.' && !seenPoint) {
      seenPoint = true;
    } else {
      break;
    }
  }
  if (!anyDigit) {
    return std::nullopt;
  }
  if (at < text.size() && (text[at] == 'p' || text[at] == 'P')) {
    ++at;
    const std::optional<long> exponent = readExponent(text, at, kBinaryExponentClamp);
    if (!exponent) {
      return std::nullopt;
    }
    scale += *exponent;
  }
  if (at != text.size()) {
    return std::nullopt;
  }
  const long magnitude = scale + digits.bitLength();
  if (magnitude > kBinaryExponentClamp) {
    return encodeExtended({false, 0x7FFF, std::uint64_t{1} << 63});
  }
  if (magnitude < -kBinaryExponentClamp) {
    return encodeExtended({});
  }
  return roundQuotient(digits, BigUnsigned(1), scale);
}

std::optional<Ext80> rawToExtended(std::string_view digits) {
  if (digits.size() != 20) {
    return std::nullopt;
  }
  Ext80 bytes{};
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const int high = hexDigitValue(digits[2 * i]);
    const int low = hexDigitValue(digits[2 * i + 1]);
    if (high < 0 || low < 0) {
      return std::nullopt;
    }
    bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
  }
  return bytes;
}

}  // namespace notation
