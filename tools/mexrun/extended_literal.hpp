// Number literals read straight into the x87 80-bit format: decimal text rounded
// once to nearest (ties to even) at a 64-bit significand with the full exponent
// range, hex floats, and raw ten-byte patterns. Exact integer arithmetic only,
// so the result never depends on the rounding mode or on the C library.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "long double must be the x87 80-bit format");

namespace mexrun {

// Bytes 0 to 9 of one value: significand least significant byte first, then
// the exponent with the sign in the top bit of byte 9.
using Ext80 = std::array<std::uint8_t, 10>;

struct ExtendedFields {
  bool negative = false;
  std::uint16_t exponent = 0;  // biased, 15 bits
  std::uint64_t significand = 0;
};

Ext80 encodeExtended(const ExtendedFields &fields);
ExtendedFields decodeExtended(const Ext80 &value);

// Through memory, never through arithmetic: every pattern survives.
Ext80 fromLongDouble(long double value);
long double toLongDouble(const Ext80 &value);

Ext80 negateExtended(Ext80 value);

// Unsigned decimal text ("12", "1.5", ".5e-3", "1."); nullopt if malformed.
std::optional<Ext80> decimalToExtended(std::string_view text);
// Unsigned C hex float ("0x1.8p3", "0xAp-1", "0x.8"); the p exponent is optional.
std::optional<Ext80> hexToExtended(std::string_view text);
// Exactly 20 hex digits, bytes 0 to 9 in order.
std::optional<Ext80> rawToExtended(std::string_view digits);
// The inverse of rawToExtended, upper case.
std::string rawHex(const Ext80 &value);

// The x87 default NaN FFFF C000000000000000: the widening of MATLAB's NaN.
Ext80 defaultNaN();

}  // namespace mexrun
