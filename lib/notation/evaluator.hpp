// Evaluation of an operand expression into a Value. Outside extended(...) number
// literals are doubles as strtod reads them; inside, every literal at any depth
// is read straight into the 80-bit format (extended_literal.hpp), and values
// made by functions there are widened exactly. The functions are functions.hpp.
#pragma once

#include <cstdint>
#include <string_view>

#include "memory_budget.hpp"
#include "parser.hpp"
#include "value.hpp"

namespace notation {

// Whether the functions that read a file (npy) may: the runner lets them, a
// reader of text alone (the fuzzer, the class's helpers) does not.
enum class FileAccess { None, Read };

// Throws NotationError naming a column of the text, also when the operand's
// arrays would take more than `memoryLimit` bytes (memory_budget.hpp).
Value evaluate(const Node &node, std::uint64_t memoryLimit = physicalMemoryBytes(),
               FileAccess files = FileAccess::None);
// Parses and evaluates.
Value evaluateOperand(std::string_view text, std::uint64_t memoryLimit = physicalMemoryBytes(),
                      FileAccess files = FileAccess::None);
// One real number alone, as the class's constructor reads text: one sign at
// most, then a decimal or hex number, Inf, NaN or a raw '#' value, blanks
// around any of them. Throws NotationError for anything else.
Ext80 readLiteral(std::string_view text);

}  // namespace notation
