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

// The significant digits of a literal, the first `limit` of them as an exact
// integer (a one appended in a new last place when any digit past them is not
// zero), and the power of the base of that integer's last digit.
struct Significand {
  BigUnsigned digits;
  long scale = 0;
  long kept = 0;
  bool anyDigit = false;
};

// Reads digits and at most one point from `at`, decimal or hex; the scale
// counts powers of ten for decimal digits and of two for hex ones.
Significand readSignificand(std::string_view text, std::size_t &at, bool hex, long limit) {
  Significand result;
  const std::uint32_t base = hex ? 16 : 10;
  const long step = hex ? 4 : 1;
  bool seenPoint = false;
  bool dropped = false;
  // Several digits at a time fit a limb: nine decimal, seven hex.
  const std::uint32_t chunkLimit = hex ? 1u << 28 : 1000000000u;
  std::uint32_t chunk = 0;
  std::uint32_t chunkScale = 1;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    const int value = hex ? hexDigitValue(c) : (isDigit(c) ? c - '0' : -1);
    if (value < 0) {
      if (c == '.' && !seenPoint) {
        seenPoint = true;
        continue;
      }
      break;
    }
    result.anyDigit = true;
    if (result.kept == 0 && value == 0) {
      result.scale -= seenPoint ? step : 0;  // a leading zero
    } else if (result.kept < limit) {
      ++result.kept;
      result.scale -= seenPoint ? step : 0;
      chunk = chunk * base + static_cast<std::uint32_t>(value);
      chunkScale *= base;
      if (chunkScale == chunkLimit) {
        result.digits.multiplyAdd(chunkScale, chunk);
        chunk = 0;
        chunkScale = 1;
      }
    } else {
      // Past the kept digits only whether one is not zero matters.
      dropped = dropped || value != 0;
      result.scale += seenPoint ? 0 : step;
    }
  }
  result.digits.multiplyAdd(chunkScale, chunk);
  if (dropped) {
    result.digits.multiplyAdd(base, 1);
    result.scale -= step;
    ++result.kept;
  }
  return result;
}

// A value of the format, and a midpoint between two neighbours, has at most
// 11515 significant decimal digits ((2^65 - 1) x 2^-16446 has the most) and
// at most 66 significant bits. A literal with more digits rounds as the same
// digits cut after these with a non-zero digit put in place of the rest: both
// lie strictly between the same two numbers of that many digits, and no
// midpoint or value lies between those. This keeps the exact arithmetic at a
// bounded size whatever the literal's length.
constexpr long kKeptDecimalDigits = 11600;
constexpr long kKeptHexDigits = 24;

// The significand from `at` and the exponent after its letter (e or p), the
// whole rest of the text; nullopt if malformed.
std::optional<Significand> readNumber(std::string_view text, std::size_t at, bool hex) {
  Significand read = readSignificand(text, at, hex, hex ? kKeptHexDigits : kKeptDecimalDigits);
  if (!read.anyDigit) {
    return std::nullopt;
  }
  const char letter = hex ? 'p' : 'e';
  if (at < text.size() && (text[at] == letter || text[at] == letter - 'a' + 'A')) {
    ++at;
    // Past the digits' own span and the clamp the result no longer depends on
    // the exponent.
    const long limit = hex ? kBinaryExponentClamp + 4 * static_cast<long>(text.size())
                           : kDecimalExponentClamp + static_cast<long>(text.size());
    const std::optional<long> exponent = readExponent(text, at, limit);
    if (!exponent) {
      return std::nullopt;
    }
    read.scale += *exponent;
  }
  if (at != text.size()) {
    return std::nullopt;
  }
  return read;
}

}  // namespace

std::optional<Ext80> decimalToExtended(std::string_view text) {
  std::optional<Significand> number = readNumber(text, 0, false);
  if (!number) {
    return std::nullopt;
  }
  Significand &read = *number;
  if (read.digits.isZero()) {
    return encodeExtended({});
  }
  // The value lies in [10^(magnitude-1), 10^magnitude).
  const long magnitude = read.scale + read.kept;
  if (magnitude > kDecimalExponentClamp) {
    return encodeExtended({false, 0x7FFF, std::uint64_t{1} << 63});
  }
  if (magnitude < -kDecimalExponentClamp) {
    return encodeExtended({});
  }
  // digits x 10^scale = digits x 5^scale x 2^scale.
  if (read.scale >= 0) {
    multiplyByPowerOfFive(read.digits, read.scale);
    return roundQuotient(read.digits, BigUnsigned(1), read.scale);
  }
  return roundQuotient(read.digits, powerOfFive(-read.scale), read.scale);
}

std::optional<Ext80> hexToExtended(std::string_view text) {
  if (text.size() < 3 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) {
    return std::nullopt;
  }
  std::optional<Significand> number = readNumber(text, 2, true);
  if (!number) {
    return std::nullopt;
  }
  Significand &read = *number;
  const long magnitude = read.scale + read.digits.bitLength();
  if (magnitude > kBinaryExponentClamp) {
    return encodeExtended({false, 0x7FFF, std::uint64_t{1} << 63});
  }
  if (magnitude < -kBinaryExponentClamp) {
    return encodeExtended({});
  }
  return roundQuotient(read.digits, BigUnsigned(1), read.scale);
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
