// A value as the host array it stands for: extended values as extended objects
// on int8 storage, numbers in their own class, cells, structs, objects, handles.
#pragma once

#include <cstdint>
#include <string_view>

#include "evaluator.hpp"
#include "memory_budget.hpp"
#include "mexhost.hpp"
#include "value.hpp"

namespace notation {

// The host array for a value, owned by the caller. A refused allocation throws
// NotationError (without a column) with the memory message of the array.
mexhost::ArrayPtr makeArray(const Value &value);

// The operand `text` read and made into its host array. Every NotationError
// names a column; a host array refused for the whole operand names the first.
mexhost::ArrayPtr readOperand(std::string_view text,
                              std::uint64_t memoryLimit = physicalMemoryBytes(),
                              FileAccess files = FileAccess::None);

}  // namespace notation
