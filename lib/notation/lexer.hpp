// The words of an operand: numbers, names, quoted text, raw values and symbols,
// each with its offset and whether whitespace stood before it (which decides,
// inside brackets, whether a sign starts a new element).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace notation {

struct Token {
  enum class Kind { Number, Name, String, Raw, Symbol, End };
  Kind kind = Kind::End;
  std::string text;  // Number: as written; String: quotes undone; Raw: the hex digits
  bool imaginary = false;
  char symbol = 0;
  bool spaceBefore = false;
  std::size_t position = 0;
};

// Ends with one End token; throws NotationError naming the column.
std::vector<Token> tokenize(std::string_view text);

}  // namespace notation
