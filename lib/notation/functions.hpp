// The functions the notation knows: one table of {name, argument counts,
// function}, which the evaluator calls through and which also writes the
// function list that --help shows.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "memory_budget.hpp"
#include "parser.hpp"
#include "value.hpp"

namespace notation {

// One call as a function sees it.
struct Call {
  const Node &node;           // the name, the argument nodes (for columns), the call's column
  std::vector<Value> values;  // the arguments, read; a function may take them over
  MemoryBudget &budget;       // what the arrays it makes are charged to
};

constexpr std::size_t kAnyCount = std::numeric_limits<std::size_t>::max();

struct Function {
  const char *name;
  std::size_t least;  // argument counts taken
  std::size_t most;
  // Outside that range: this message, or (null) "NAME() takes LEAST to MOST arguments".
  const char *countMessage;
  // Its arguments are read with every number literal straight into 80 bits.
  bool readsExtended;
  Value (*apply)(Call &call);
  // Its words in the --help list, with what follows them; empty where another
  // row's words stand for it.
  const char *help;
  // It opens a file, which only a caller that allows it lets happen.
  bool readsFile = false;
};

// Null for a name that is not a function.
const Function *findFunction(std::string_view name);
// Throws NotationError at the call's column when the argument count is outside.
void checkArgumentCount(const Function &function, const Node &call);

// The list of functions for --help, each line indented by `indent` spaces.
std::string functionList(std::size_t indent);

}  // namespace notation
