// The one error the notation raises: text that cannot be read or a value that
// cannot be made. The message names the column where it can.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace notation {

class NotationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws NotationError "WHAT at column N", N counting from 1 at text offset 0.
[[noreturn]] void failAt(std::size_t position, const std::string &what);

}  // namespace notation
