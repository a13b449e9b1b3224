// Evaluation of an operand expression into a Value. Outside extended(...) number
// literals are doubles as strtod reads them; inside, every literal at any depth
// is read straight into the 80-bit format (extended_literal.hpp), and values
// made by functions there are widened exactly. The functions are functions.hpp.
#pragma once

#include <string_view>

#include "parser.hpp"
#include "value.hpp"

namespace notation {

// MATLAB's NaN: the double with bits FFF8000000000000.
double matlabNaN();

Value evaluate(const Node &node);
// Parses and evaluates; throws NotationError.
Value evaluateOperand(std::string_view text);
// One real number alone, as inside extended(...): signs, then a decimal or hex
// number, Inf, NaN or a raw '#' value. Throws NotationError for anything else.
Ext80 readLiteral(std::string_view text);

}  // namespace notation
