// The helpers' first argument names an entry of their table of operations.
#pragma once

#include <cstddef>

#include "class_operand.hpp"
#include "mex.h"

// The row of `table` whose name is the text of `argument`, or null when the
// argument is not char or names none.
template <class Row, std::size_t N>
const Row *rowNamed(const mxArray *argument, const Row (&table)[N]) {
  for (const Row &row : table) {
    if (isText(argument, row.name)) {
      return &row;
    }
  }
  return nullptr;
}
