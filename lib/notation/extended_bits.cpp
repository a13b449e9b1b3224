/*
 * Converts between the ten stored bytes of an 80-bit value and its sign, exponent and significand,
 * and prints bytes as hex. Shifts rather than memory copies do the work, so the layout, lowest
 * byte first, does not depend on the machine's byte order.
 */
#include "extended_bits.hpp"

#include <cstring>

namespace notation {

Ext80 encodeExtended(const ExtendedFields &fields) {
  Ext80 bytes{};
  for (int i = 0; i < 8; ++i) {
    bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(fields.significand >> (8 * i));
  }
  bytes[8] = static_cast<std::uint8_t>(fields.exponent);
  // The mask keeps exponent bits out of the sign's place: exponent 0x3FFF with a set sign gives
  // 0xBF.
  bytes[9] =
      static_cast<std::uint8_t>(((fields.exponent >> 8) & 0x7F) | (fields.negative ? 0x80 : 0));
  return bytes;
}

ExtendedFields decodeExtended(const Ext80 &value) {
  ExtendedFields fields;
  for (int i = 7; i >= 0; --i) {
    fields.significand = (fields.significand << 8) | value[static_cast<std::size_t>(i)];
  }
  fields.exponent = static_cast<std::uint16_t>(((value[9] & 0x7F) << 8) | value[8]);
  fields.negative = (value[9] & 0x80) != 0;
  return fields;
}

// Touches only the sign bit, so zeros and NaN payloads survive and a second call restores the
// value.
Ext80 negateExtended(Ext80 value) {
  value[9] = static_cast<std::uint8_t>(value[9] ^ 0x80);
  return value;
}

Ext80 defaultNaN() {
  return encodeExtended({true, 0x7FFF, std::uint64_t{0xC} << 60});
}

std::string rawHex(const Ext80 &value) {
  return hexDigits(value.data(), value.size());
}

std::string hexDigits(const std::uint8_t *bytes, std::size_t count) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 0xF];
  }
  return text;
}

}  // namespace notation
