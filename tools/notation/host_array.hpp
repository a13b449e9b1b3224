// A value as the host array it stands for: extended values as extended objects
// on int8 storage, numbers in their own class, cells, structs, objects, handles.
#pragma once

#include "mexhost.hpp"
#include "value.hpp"

namespace notation {

// The host array for a value, owned by the caller. A refused allocation throws
// NotationError (without a column) with the memory message of the array.
mexhost::ArrayPtr makeArray(const Value &value);

}  // namespace notation
