/*
 * Turns a parsed operand tree into a Value by recursive descent, one node at a time. The flag
 * passed down with each node says whether number literals become doubles or 80-bit values; it
 * starts false and turns true below a function that asks for it, never back. Children are
 * evaluated before the node that holds them, and an error without a column picks one up on its way
 * out. A single literal has its own entry, which tries a direct conversion first and falls back to
 * the parser and the same recursion in extended mode.
 */
#include "evaluator.hpp"

#include <cstdlib>
#include <limits>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "extended_conversion.hpp"
#include "extended_literal.hpp"
#include "functions.hpp"
#include "notation_error.hpp"

namespace notation {
namespace {

using Kind = Node::Kind;

[[noreturn]] void fail(const Node &node, const std::string &what) {
  failAt(node.position, what);
}

// Only these four spellings count. They name a constant only without parentheses; with them, the
// name is looked up as a function instead.
bool isConstantName(const std::string &name) {
  return name == "Inf" || name == "inf" || name == "NaN" || name == "nan";
}

// Looks through signs, so -Inf is a literal. A Binary node is not, which is how 1+2i+3i is
// refused.
bool isLiteral(const Node &node) {
  switch (node.kind) {
    case Kind::Number:
    case Kind::Raw:
      return true;
    case Kind::Call:
      return !node.parenthesised && isConstantName(node.text);
    case Kind::Unary:
      return isLiteral(node.arguments[0]);
    default:
      return false;
  }
}

// Only a Number can carry the imaginary mark; Inf, NaN and raw values are always real here.
bool isImaginaryLiteral(const Node &node) {
  if (node.kind == Kind::Unary) {
    return isImaginaryLiteral(node.arguments[0]);
  }
  return node.kind == Kind::Number && node.imaginary;
}

// The hex test reads the second character, so it relies on text without a sign, as in 0x1F; signs
// are Unary nodes of their own.
Ext80 numberBits(const Node &node, bool extended) {
  const bool hex = node.text.size() > 1 && (node.text[1] == 'x' || node.text[1] == 'X');
  if (extended) {
    const std::optional<Ext80> bits = hex ? hexToExtended(node.text) : decimalToExtended(node.text);
    if (!bits) {
      fail(node, "malformed number " + quoted(node.text));
    }
    return *bits;
  }
  char *end = nullptr;
  const double value = std::strtod(node.text.c_str(), &end);
  // strtod stops at the first character it cannot use, so the whole text must have been consumed.
  // Range is not checked: 1e999 passes and becomes infinity.
  if (end != node.text.c_str() + node.text.size()) {
    fail(node, "malformed number " + quoted(node.text));
  }
  return extendedFromDouble(value);
}

// Infinity has the same bits in both modes, but NaN does not: extended mode takes the 80-bit
// default, double mode widens the double one.
Ext80 constantBits(const std::string &name, bool extended) {
  if (name == "Inf" || name == "inf") {
    return extendedFromDouble(std::numeric_limits<double>::infinity());
  }
  return extended ? defaultNaN() : extendedFromDouble(matlabNaN());
}

class Evaluator {
 public:
  Evaluator(std::uint64_t memoryLimit, FileAccess files) : budget_(memoryLimit), files_(files) {}

  // An error raised without a column gets the column of the innermost
  // expression being evaluated.
  Value evaluate(const Node &node, bool extended) {
    try {
      return evaluateUnplaced(node, extended);
    } catch (const NotationError &error) {
      if (error.column()) {
        throw;
      }
      fail(node, error.reason());
    }
  }

 private:
  // Children go back through evaluate rather than this method, so that an error in a child is
  // placed at the child and not at its parent.
  Value evaluateUnplaced(const Node &node, bool extended) {
    switch (node.kind) {
      case Kind::Number: {
        const Ext80 bits = numberBits(node, extended);
        const ValueClass valueClass = extended ? ValueClass::Extended : ValueClass::Double;
        // An imaginary number such as 3i gets real part 0 and its own bits in imag, where
        // complexLiteral picks them up.
        Value value = scalar(valueClass, node.imaginary ? extendedFromDouble(0.0) : bits);
        if (node.imaginary) {
          value.complex = true;
          value.imag = {bits};
        }
        return value;
      }
      case Kind::Raw: {
        if (!extended) {
          fail(node, "raw values '#...' are allowed only inside extended(...)");
        }
        return scalar(ValueClass::Extended, *rawToExtended(node.text));
      }
      case Kind::String: {
        Value value;
        value.valueClass = ValueClass::Char;
        // Empty text is 0x0, while 'abc' is 1x3.
        value.dims = {node.text.empty() ? 0u : 1u, node.text.size()};
        for (char c : node.text) {
          // The cast keeps bytes above 127 positive where char is signed: 0xE9 gives 233, not -23.
          value.real.push_back(extendedFromDouble(static_cast<unsigned char>(c)));
        }
        return value;
      }
      case Kind::Handle: {
        Value value;
        value.valueClass = ValueClass::FunctionHandle;
        value.dims = {1, 1};
        value.name = node.text;
        return value;
      }
      case Kind::Matrix: {
        std::vector<std::vector<Value>> rows;
        for (const auto &row : node.rows) {
          rows.emplace_back();
          for (const Node &element : row) {
            rows.back().push_back(evaluate(element, extended));
          }
        }
        return concatenate(std::move(rows), budget_);
      }
      case Kind::Cell:
        return cell(node, extended);
      case Kind::Unary:
        return signedLiteral(node, extended);
      case Kind::Binary:
        return complexLiteral(node, extended);
      case Kind::Call:
        return call(node, extended);
    }
    fail(node, "unexpected expression");
  }

  // Elements stay separate children and are not joined as in a matrix. The first row sets the
  // column count and every other row must match it; no rows gives 0x0.
  Value cell(const Node &node, bool extended) {
    Value value;
    value.valueClass = ValueClass::Cell;
    const std::size_t rows = node.rows.size();
    const std::size_t columns = rows == 0 ? 0 : node.rows[0].size();
    value.dims = {rows, columns};
    std::vector<std::vector<Value>> cells;
    for (const auto &row : node.rows) {
      if (row.size() != columns) {
        fail(node, "rows of a cell array must have the same number of elements");
      }
      cells.emplace_back();
      for (const Node &element : row) {
        cells.back().push_back(evaluate(element, extended));
      }
    }
    // Children are stored column by column, though the text is read by rows: {1,2;3,4} is kept as
    // 1, 3, 2, 4.
    for (std::size_t column = 0; column < columns; ++column) {
      for (std::size_t row = 0; row < rows; ++row) {
        value.children.push_back(std::move(cells[row][column]));
      }
    }
    return value;
  }

  Value signedLiteral(const Node &node, bool extended) {
    if (!isLiteral(node.arguments[0])) {
      fail(node, "a sign may stand only before a number (no arithmetic)");
    }
    Value value = evaluate(node.arguments[0], extended);
    // Flipping the sign bit instead of subtracting keeps -0 distinct from 0. Both parts are
    // flipped, so -3i has real part -0.
    if (node.op == '-') {
      for (Ext80 &bits : value.real) {
        bits = negateExtended(bits);
      }
      for (Ext80 &bits : value.imag) {
        bits = negateExtended(bits);
      }
    }
    return value;
  }

  // a + bi and a - bi: the only binary + and - there is.
  Value complexLiteral(const Node &node, bool extended) {
    const Node &left = node.arguments[0];
    const Node &right = node.arguments.back();
    // Order matters: 3+4i passes, 4i+3 does not.
    if (node.arguments.size() != 2 || !isLiteral(left) || isImaginaryLiteral(left) ||
        !isImaginaryLiteral(right)) {
      fail(node, std::string("'") + node.op +
                     "' only joins a complex literal such as 3+4i (no arithmetic)");
    }
    Value value = evaluate(left, extended);
    const Value imaginary = evaluate(right, extended);
    value.complex = true;
    // Only the imaginary part of the right operand is used; its zero real part is dropped, so the
    // left operand's real bits stay exact.
    value.imag = {node.op == '-' ? negateExtended(imaginary.imag[0]) : imaginary.imag[0]};
    return value;
  }

  Value call(const Node &node, bool extended) {
    if (isConstantName(node.text) && !node.parenthesised) {
      return scalar(extended ? ValueClass::Extended : ValueClass::Double,
                    constantBits(node.text, extended));
    }
    const Function *function = findFunction(node.text);
    const bool readsExtended = function != nullptr && function->readsExtended;
    // extended() refuses a wrong count before reading its arguments in the other mode.
    if (readsExtended) {
      checkArgumentCount(*function, node);
    }
    Call call{node, {}, budget_};
    for (const Node &argument : node.arguments) {
      // Once on, extended mode holds for all nested calls, whatever their own functions ask for.
      call.values.push_back(evaluate(argument, extended || readsExtended));
    }
    // Tested after the arguments, so an error inside one of them is reported before the unknown
    // name.
    if (function == nullptr) {
      fail(node, "unknown function " + quoted(node.text));
    }
    checkArgumentCount(*function, node);
    // Must come before apply, which is where the function does its work.
    if (function->readsFile && files_ == FileAccess::None) {
      fail(node, node.text + "() reads a file, which this reader of operands does not");
    }
    return function->apply(call);
  }

  MemoryBudget budget_;
  FileAccess files_;
};

}  // namespace

Value evaluate(const Node &node, std::uint64_t memoryLimit, FileAccess files) {
  return Evaluator(memoryLimit, files).evaluate(node, false);
}

Value evaluateOperand(std::string_view text, std::uint64_t memoryLimit, FileAccess files) {
  // The parse is inside the try too, so running out of memory there also ends as a NotationError.
  try {
    return evaluate(parseExpression(text), memoryLimit, files);
  } catch (const std::bad_alloc &) {
    // Every large array is charged and allocated with its own message; this is
    // what is left (the tree of a long text, say).
    failAt(0, "not enough memory to read the operand");
  }
}

Ext80 readLiteral(std::string_view text) {
  constexpr std::string_view blanks = " \t\n\r";
  std::size_t at = text.find_first_not_of(blanks);
  bool negative = false;
  if (at != std::string_view::npos && (text[at] == '+' || text[at] == '-')) {
    negative = text[at] == '-';
    // The parser folds a run of signs into one, as MATLAB reads them; a
    // literal takes one alone, so the run is refused before it is folded.
    at = text.find_first_not_of(blanks, at + 1);
    if (at != std::string_view::npos && (text[at] == '+' || text[at] == '-')) {
      throw NotationError("one sign at most");
    }
  }
  // A plain decimal or hex number, the common case, needs no parse; anything
  // else, a malformed number included, goes through the parser for its name
  // of what is wrong.
  if (at != std::string_view::npos) {
    // The sign is already stripped, so the hex test sees x in second place: for " -0x1F " body is
    // 0x1F and the sign is applied afterwards. Blank text or a lone sign skips this step.
    const std::string_view body = text.substr(at, text.find_last_not_of(blanks) + 1 - at);
    const bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
    const std::optional<Ext80> bits = hex ? hexToExtended(body) : decimalToExtended(body);
    if (bits) {
      return negative ? negateExtended(*bits) : *bits;
    }
  }
  // The whole text is parsed again, sign included, so the result must not be negated a second
  // time.
  const Node node = parseExpression(text);
  if (!isLiteral(node) || isImaginaryLiteral(node)) {
    throw NotationError("not one real number");
  }
  // Extended mode is needed here for raw '#' values, which double mode refuses.
  return Evaluator(physicalMemoryBytes(), FileAccess::None).evaluate(node, true).real[0];
}

}  // namespace notation
