#include "extended_conversion.hpp"

#include <cstring>
#include <limits>

#include "widening.hpp"

namespace notation {
namespace {

constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr int kBias = 16383;
constexpr std::uint16_t kTopExponent = 0x7FFF;

bool refused(const ExtendedFields &fields) {
  return fields.exponent != 0 && (fields.significand & kIntegerBit) == 0;
}

// The layout of an IEEE binary format, as the stores need it.
template <typename BitsType, int kFraction, int kExponent>
struct Format {
  using Bits = BitsType;
  static constexpr int kFractionBits = kFraction;
  static constexpr int kBinaryBias = (1 << (kExponent - 1)) - 1;
  static constexpr unsigned kTopField = (1u << kExponent) - 1;
  static constexpr Bits kInfinity = static_cast<Bits>(Bits{kTopField} << kFraction);
  static constexpr Bits kQuiet = Bits{1} << (kFraction - 1);
  static constexpr Bits kSign = Bits{1} << (kFraction + kExponent);
};
using DoubleFormat = Format<std::uint64_t, 52, 11>;
using SingleFormat = Format<std::uint32_t, 23, 8>;

// significand / 2^shift rounded to nearest even, for any shift from 1 up.
std::uint64_t roundedShift(std::uint64_t significand, int shift) {
  if (shift > 64) {
    return 0;  // below a quarter: nothing is left
  }
  const std::uint64_t kept = shift == 64 ? 0 : significand >> shift;
  const std::uint64_t lost =
      shift == 64 ? significand : significand & ((std::uint64_t{1} << shift) - 1);
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  return lost > half || (lost == half && (kept & 1) != 0) ? kept + 1 : kept;
}

template <typename F>
typename F::Bits store(const Ext80 &value) {
  using Bits = typename F::Bits;
  constexpr int kFractionBits = F::kFractionBits;
  const ExtendedFields fields = decodeExtended(value);
  const Bits sign = fields.negative ? F::kSign : 0;
  if (refused(fields)) {
    return F::kSign | F::kInfinity | F::kQuiet;
  }
  if (fields.exponent == kTopExponent) {
    if (fields.significand == kIntegerBit) {
      return sign | F::kInfinity;
    }
    // The top fraction bits survive; the quiet bit is set.
    const auto payload = static_cast<Bits>((fields.significand << 1) >> (64 - kFractionBits));
    return sign | F::kInfinity | F::kQuiet | payload;
  }
  if (fields.exponent == 0) {
    // Denormals and pseudo-denormals lie below 2^-16382: far under half the
    // smallest denormal of either format.
    return sign;
  }
  // The significand's top bit becomes the implicit bit at exponent field
  // `field`; below the smallest normal the rounding moves up to the denormal
  // position, and a carry out of the kept bits raises the exponent field
  // through the addition, to infinity at the top.
  int field = fields.exponent - kBias + F::kBinaryBias;
  int shift = 63 - kFractionBits;
  if (field < 1) {
    shift += 1 - field;
    field = 1;
  }
  if (field >= static_cast<int>(F::kTopField)) {
    return sign | F::kInfinity;
  }
  const std::uint64_t bits = (static_cast<std::uint64_t>(field - 1) << kFractionBits) +
                             roundedShift(fields.significand, shift);
  if ((bits >> kFractionBits) >= F::kTopField) {
    return sign | F::kInfinity;
  }
  return static_cast<Bits>(sign | bits);
}

// How far the significand's lowest bit lies below the units: value =
// significand / 2^shift (negative: above).
int unitShift(const ExtendedFields &fields) {
  return fields.exponent == 0 ? 63 + kBias - 1 : 63 + kBias - fields.exponent;
}

// The magnitude rounded half away from zero and held at 2^64 - 1; 0 for an
// unordered value.
std::uint64_t roundedMagnitude(const Ext80 &value) {
  if (isUnordered(value)) {
    return 0;
  }
  const ExtendedFields fields = decodeExtended(value);
  const int shift = unitShift(fields);
  if (fields.exponent == kTopExponent || shift < 0) {
    return std::numeric_limits<std::uint64_t>::max();  // 2^64 and more, infinity included
  }
  if (shift == 0) {
    return fields.significand;
  }
  if (shift > 64) {
    return 0;  // below a half
  }
  // Half away from zero: the highest lost bit alone decides.
  const std::uint64_t kept = shift == 64 ? 0 : fields.significand >> shift;
  return kept + ((fields.significand >> (shift - 1)) & 1);
}

}  // namespace

double matlabNaN() {
  const std::uint64_t bits = 0xFFF8000000000000u;
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

Ext80 extendedFromDouble(double value) {
  Ext80 bytes;
  widenDouble(bytes.data(), &value, 1);
  return bytes;
}

Ext80 extendedFromSingle(float value) {
  Ext80 bytes;
  widenSingle(bytes.data(), &value, 1);
  return bytes;
}

Ext80 extendedFromWhole(bool negative, std::uint64_t magnitude) {
  ExtendedFields fields;
  fields.negative = negative;
  if (magnitude != 0) {
    int shift = 0;
    while ((magnitude << shift & kIntegerBit) == 0) {
      ++shift;
    }
    fields.exponent = static_cast<std::uint16_t>(kBias + 63 - shift);
    fields.significand = magnitude << shift;
  }
  return encodeExtended(fields);
}

double extendedToDouble(const Ext80 &value) {
  const std::uint64_t bits = store<DoubleFormat>(value);
  double result;
  std::memcpy(&result, &bits, sizeof result);
  return result;
}

float extendedToSingle(const Ext80 &value) {
  const std::uint32_t bits = store<SingleFormat>(value);
  float result;
  std::memcpy(&result, &bits, sizeof result);
  return result;
}

bool isUnordered(const Ext80 &value) {
  const ExtendedFields fields = decodeExtended(value);
  return refused(fields) || (fields.exponent == kTopExponent && fields.significand != kIntegerBit);
}

bool isZero(const Ext80 &value) {
  const ExtendedFields fields = decodeExtended(value);
  return fields.exponent == 0 && fields.significand == 0;
}

bool sameNumber(const Ext80 &a, const Ext80 &b) {
  if (isUnordered(a) || isUnordered(b)) {
    return false;
  }
  if (isZero(a) || isZero(b)) {
    return isZero(a) && isZero(b);
  }
  // A pseudo-denormal's exponent means what exponent 1 means.
  const auto normalised = [](const Ext80 &value) {
    ExtendedFields fields = decodeExtended(value);
    if (fields.exponent == 0 && (fields.significand & kIntegerBit) != 0) {
      fields.exponent = 1;
    }
    return encodeExtended(fields);
  };
  return normalised(a) == normalised(b);
}

bool isWhole(const Ext80 &value) {
  const ExtendedFields fields = decodeExtended(value);
  if (isUnordered(value) || fields.exponent == kTopExponent || fields.significand == 0) {
    return !isUnordered(value) && fields.exponent != kTopExponent;
  }
  const int shift = unitShift(fields);
  return shift <= 0 ||
         (shift < 64 && (fields.significand & ((std::uint64_t{1} << shift) - 1)) == 0);
}

std::optional<std::uint64_t> wholeMagnitude(const Ext80 &value) {
  const int shift = unitShift(decodeExtended(value));
  if (!isWhole(value) || shift < 0) {
    return std::nullopt;
  }
  return isZero(value) ? 0 : decodeExtended(value).significand >> shift;
}

Ext80 roundIntoRange(const Ext80 &value, std::int64_t lowest, std::uint64_t highest) {
  const std::uint64_t magnitude = roundedMagnitude(value);
  if (isUnordered(value) || !decodeExtended(value).negative) {
    return extendedFromWhole(false, magnitude > highest ? highest : magnitude);
  }
  const std::uint64_t limit = lowest < 0 ? 0 - static_cast<std::uint64_t>(lowest) : 0;
  if (magnitude > limit) {
    return extendedFromWhole(lowest < 0, limit);
  }
  return extendedFromWhole(true, magnitude);
}

}  // namespace notation
