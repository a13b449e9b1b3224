// One x87 80-bit value as its ten bytes, the fields they hold, and the one text
// form of a raw pattern (20 hex digits). The runner, the notation and the tests
// all describe values by this type.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace notation {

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

Ext80 negateExtended(Ext80 value);

// The x87 default NaN FFFF C000000000000000: the widening of MATLAB's NaN.
Ext80 defaultNaN();

// Bytes 0 to 9 as 20 upper-case hex digits ("0000000000000080FF3F" is 1); the
// inverse of rawToExtended (extended_literal.hpp).
std::string rawHex(const Ext80 &value);
// Any bytes the same way, two digits a byte in memory order.
std::string hexDigits(const std::uint8_t *bytes, std::size_t count);

}  // namespace notation
