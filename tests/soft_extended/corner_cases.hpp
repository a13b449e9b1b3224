// Hand-built cases that random operands all but never meet, each with the
// result worked out by hand. The corner test also checks every expectation
// against the MPFR model and the unit, so the table itself is verified.
#pragma once

#include <vector>

#include "case_classes.hpp"

namespace softtest {

struct Corner {
  const char *why;
  Operation op;
  X80 a;
  X80 b;  // a again for a one-operand operation
  X80 expected;
};

const std::vector<Corner> &cornerCases();

}  // namespace softtest
