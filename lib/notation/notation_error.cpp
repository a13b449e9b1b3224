/*
 * Builds the error's message with or without a column, and makes operand text printable for such
 * messages.
 */
#include "notation_error.hpp"

namespace notation {

NotationError::NotationError(const std::string &reason)
    : std::runtime_error(reason), reason_(reason) {}

// Offset 0 reads as column 1. reason_ leaves the column out, so a catcher can word the error anew
// without naming a column twice.
NotationError::NotationError(const std::string &reason, std::size_t position)
    : std::runtime_error(reason + " at column " + std::to_string(position + 1)),
      reason_(reason),
      column_(position + 1) {}

std::string quoted(std::string_view text) {
  static const char kDigits[] = "0123456789ABCDEF";
  constexpr std::size_t kWhole = 60;
  constexpr std::size_t kShown = 40;
  const bool cut = text.size() > kWhole;
  std::string shown = "'";
  for (char c : cut ? text.substr(0, kShown) : text) {
    // Unsigned, so that a byte such as 0xE9 gives the digit indexes 14 and 9 rather than negative
    // ones.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      shown += c;
    } else {
      shown += std::string("\\x") + kDigits[byte >> 4] + kDigits[byte & 0xF];
    }
  }
  if (cut) {
    return shown + "...' (" + std::to_string(text.size()) + " characters)";
  }
  return shown + "'";
}

void failAt(std::size_t position, const std::string &what) {
  throw NotationError(what, position);
}

}  // namespace notation
