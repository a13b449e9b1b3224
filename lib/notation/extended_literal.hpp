// Number literals read straight into the x87 80-bit format: decimal text rounded
// once to nearest (ties to even) at a 64-bit significand with the full exponent
// range, hex floats, and raw ten-byte patterns. Exact integer arithmetic only,
// so the result never depends on the rounding mode or on the C library.
#pragma once

#include <optional>
#include <string_view>

#include "extended_bits.hpp"

namespace notation {

// Unsigned decimal text ("12", "1.5", ".5e-3", "1."); nullopt if malformed.
std::optional<Ext80> decimalToExtended(std::string_view text);
// Unsigned C hex float ("0x1.8p3", "0xAp-1", "0x.8"); the p exponent is optional.
std::optional<Ext80> hexToExtended(std::string_view text);
// Exactly 20 hex digits, bytes 0 to 9 in order.
std::optional<Ext80> rawToExtended(std::string_view digits);

}  // namespace notation
