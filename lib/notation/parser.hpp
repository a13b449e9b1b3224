// Operand expressions in MATLAB's notation, parsed into a tree. Inside brackets
// and braces MATLAB's spacing rules hold: whitespace separates elements, except
// that a + or - with whitespace on both sides (or on neither) is an operator, so
// `[1 -2]` has two elements and `[1 - 2]` one. Evaluation is in evaluator.hpp.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace notation {

struct Node {
  enum class Kind {
    Number,  // text: the literal as written; imaginary: had an i or j suffix
    Raw,     // text: the 20 hex digits after '#'
    String,  // text: the characters, quotes undone
    Call,    // text: the name; arguments; parenthesised: written with (...)
    Handle,  // text: the function name after '@'
    Matrix,  // rows of elements, [...]
    Cell,    // rows of elements, {...}
    Unary,   // op applied to arguments[0]; a run of signs is one sign
    Binary,  // arguments[0] op arguments[1]; a longer chain keeps every operand
             // and its last operator
  };
  Kind kind = Kind::Number;
  std::string text;
  bool imaginary = false;
  bool parenthesised = false;
  char op = 0;
  std::vector<Node> arguments;
  std::vector<std::vector<Node>> rows;
  std::size_t position = 0;  // offset in the operand text, for messages
};

// (...), [...], {...} and f(...) nest at most this deep, which bounds every
// recursion over the text, the tree and the values made from it.
constexpr std::size_t kMaxNesting = 256;

// Throws NotationError, naming the offending column.
Node parseExpression(std::string_view text);

}  // namespace notation
