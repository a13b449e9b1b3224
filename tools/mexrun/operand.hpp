// Evaluation of an operand expression into a Value. Outside extended(...) number
// literals are doubles as strtod reads them; inside, every literal at any depth
// is read straight into the 80-bit format (extended_literal.hpp), and values
// made by functions there are widened exactly.
#pragma once

#include <string_view>

#include "expression.hpp"
#include "value.hpp"

namespace mexrun {

// MATLAB's NaN: the double with bits FFF8000000000000.
double matlabNaN();

Value evaluate(const Node &node);
// Parses and evaluates; throws ExpressionError.
Value evaluateOperand(std::string_view text);

}  // namespace mexrun
