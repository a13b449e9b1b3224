#include "widening.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

// The converters only move bits: every source value is exact in the 80-bit
// format, so integer code can build the same ten bytes as the x87 load and
// 80-bit store, faster and without touching the x87 state (widenUint32 resets
// it on purpose, where there is one). The tests compare each converter with the x87 load and store
// over every pattern of the narrow types.

static_assert(std::numeric_limits<double>::is_iec559 && sizeof(double) == 8 &&
                  std::numeric_limits<float>::is_iec559 && sizeof(float) == 4,
              "the sources are IEEE binary64 and binary32, read as their bits");

namespace {

constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;
constexpr unsigned kExponentBias = 16383;
constexpr std::uint16_t kTopExponent = 0x7FFF;

// Ten bytes at a ten-byte stride: an 8-byte significand and a 2-byte sign and
// exponent, with no alignment assumed.
inline void put(unsigned char *at, std::uint64_t significand, unsigned signAndExponent) {
  const auto top = static_cast<std::uint16_t>(signAndExponent);
  std::memcpy(at, &significand, sizeof significand);
  std::memcpy(at + sizeof significand, &top, sizeof top);
}

// The layout of an IEEE binary format, as the widening needs it.
struct DoubleFormat {
  using Bits = std::uint64_t;
  static constexpr unsigned kFractionBits = 52;
  static constexpr unsigned kExponentBits = 11;
};

struct SingleFormat {
  using Bits = std::uint32_t;
  static constexpr unsigned kFractionBits = 23;
  static constexpr unsigned kExponentBits = 8;
};

template <typename Format>
struct TopTable {
  std::uint16_t top[std::size_t{2} << Format::kExponentBits];
};

// The sign-and-exponent half of the extended value for each sign-and-exponent
// field of a normal source. 0, which no normal number has, marks the fields
// of zeros, denormals, infinities and NaNs.
template <typename Format>
constexpr TopTable<Format> makeTopTable() {
  constexpr unsigned kMaxExponent = (1u << Format::kExponentBits) - 1;
  constexpr unsigned kRebias = kExponentBias - (kMaxExponent >> 1);
  TopTable<Format> table{};
  for (unsigned field = 0; field < (2u << Format::kExponentBits); ++field) {
    const unsigned exponent = field & kMaxExponent;
    const unsigned sign = (field >> Format::kExponentBits) << 15;
    const bool normal = exponent != 0 && exponent != kMaxExponent;
    table.top[field] = static_cast<std::uint16_t>(normal ? sign | (exponent + kRebias) : 0);
  }
  return table;
}

template <typename Format>
constexpr TopTable<Format> kTopTable = makeTopTable<Format>();

// Zeros, denormals, infinities and NaNs: rare, so kept out of the loop.
template <typename Format>
__attribute__((noinline)) void widenNonNormal(unsigned char *at, typename Format::Bits bits) {
  constexpr unsigned kFraction = Format::kFractionBits;
  constexpr unsigned kBias = (1u << (Format::kExponentBits - 1)) - 1;
  const std::uint64_t fraction = bits & ((typename Format::Bits{1} << kFraction) - 1);
  const unsigned sign = static_cast<unsigned>(bits >> (kFraction + Format::kExponentBits)) << 15;
  const bool zeroExponent = ((bits >> kFraction) & ((1u << Format::kExponentBits) - 1)) == 0;
  if (!zeroExponent) {
    // Infinity, or a NaN: the load sets the quiet bit and keeps the payload.
    const std::uint64_t quiet = fraction != 0 ? kQuietBit : 0;
    put(at, kIntegerBit | quiet | (fraction << (63 - kFraction)), sign | kTopExponent);
  } else if (fraction == 0) {
    put(at, 0, sign);
  } else {
    // A denormal f x 2^(1 - bias - kFraction) becomes a normal extended value.
    const auto shift = static_cast<unsigned>(__builtin_clzll(fraction));
    put(at, fraction << shift, sign | (kExponentBias + 63 + 1 - kBias - kFraction - shift));
  }
}

// Normal numbers: the table gives sign and exponent, and the significand is
// the fraction moved up under the explicit integer bit (the shift pushes the
// sign and exponent out; the integer bit covers the exponent's lowest bit).
template <typename Format>
void widenFloating(unsigned char *destination, const void *source, Count n) {
  using Bits = typename Format::Bits;
  constexpr unsigned kAlign = 63 - Format::kFractionBits;
  const auto *bytes = static_cast<const unsigned char *>(source);
  for (Count i = n - 1; i >= 0; --i) {
    Bits bits;
    std::memcpy(&bits, bytes + i * static_cast<Count>(sizeof bits), sizeof bits);
    const std::uint16_t top = kTopTable<Format>.top[bits >> Format::kFractionBits];
    unsigned char *at = destination + i * kValueBytes;
    if (__builtin_expect(top != 0, 1)) {
      put(at, kIntegerBit | (std::uint64_t{bits} << kAlign), top);
    } else {
      widenNonNormal<Format>(at, bits);
    }
  }
}

// Every integer of up to 32 bits is exact as a double, and a normal double
// carries the extended value's sign, exponent and fraction: the conversion
// (one instruction) takes the place of a search for the leading one. Only the
// integer bit, implicit in the double, is set here; zero gets none, and its
// all-zero table entry is the +0 that the integer loads give.
inline void putInteger(unsigned char *at, std::int64_t value) {
  const double exact = static_cast<double>(value);
  std::uint64_t bits;
  std::memcpy(&bits, &exact, sizeof bits);
  const std::uint64_t integerBit = std::uint64_t{value != 0} << 63;
  put(at, integerBit | (bits << 11), kTopTable<DoubleFormat>.top[bits >> 52]);
}

template <typename Source>
void widenInteger(unsigned char *destination, const void *source, Count n) {
  const auto *values = static_cast<const Source *>(source);
  for (Count i = n - 1; i >= 0; --i) {
    putInteger(destination + i * kValueBytes, std::int64_t{values[i]});
  }
}

}  // namespace

void widenDouble(unsigned char *destination, const void *source, Count n) {
  widenFloating<DoubleFormat>(destination, source, n);
}

void widenSingle(unsigned char *destination, const void *source, Count n) {
  widenFloating<SingleFormat>(destination, source, n);
}

void widenInt32(unsigned char *destination, const void *source, Count n) {
  widenInteger<std::int32_t>(destination, source, n);
}

void widenUint32(unsigned char *destination, const void *source, Count n) {
#if XV_HAVE_X87
  resetX87();
#endif
  widenInteger<std::uint32_t>(destination, source, n);
}

void widenInt16(unsigned char *destination, const void *source, Count n) {
  widenInteger<std::int16_t>(destination, source, n);
}

void widenUint16(unsigned char *destination, const void *source, Count n) {
  widenInteger<std::uint16_t>(destination, source, n);
}

void widenInt8(unsigned char *destination, const void *source, Count n) {
  widenInteger<std::int8_t>(destination, source, n);
}

void widenUint8(unsigned char *destination, const void *source, Count n) {
  widenInteger<std::uint8_t>(destination, source, n);
}
