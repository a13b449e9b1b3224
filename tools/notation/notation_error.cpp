/*
 * Turns a reason and an optional text offset into the exception's message, offset 4 giving "at
 * column 5", and keeps the bare reason too.
 */
#include "notation_error.hpp"

namespace notation {

NotationError::NotationError(const std::string &reason)
    : std::runtime_error(reason), reason_(reason) {}

NotationError::NotationError(const std::string &reason, std::size_t position)
    : std::runtime_error(reason + " at column " + std::to_string(position + 1)),
      reason_(reason),
      column_(position + 1) {}

void failAt(std::size_t position, const std::string &what) {
  throw NotationError(what, position);
}

}  // namespace notation
