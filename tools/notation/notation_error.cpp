#include "notation_error.hpp"

namespace notation {

void failAt(std::size_t position, const std::string &what) {
  throw NotationError(what + " at column " + std::to_string(position + 1));
}

}  // namespace notation
