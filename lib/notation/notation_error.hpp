// The one error the notation raises: text that cannot be read or a value that
// cannot be made. It names the column of the text it is about; an error raised
// where no text is at hand gets the column of the expression being evaluated.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace notation {

class NotationError : public std::runtime_error {
 public:
  // Not yet placed: the evaluator adds the column.
  explicit NotationError(const std::string &reason);
  // "REASON at column N", N counting from 1 at text offset `position`.
  NotationError(const std::string &reason, std::size_t position);

  const std::string &reason() const { return reason_; }
  std::optional<std::size_t> column() const { return column_; }

 private:
  std::string reason_;
  std::optional<std::size_t> column_;
};

// Text of the operand as a message quotes it: bytes outside printable ASCII as
// \xHH, so that a message is one line of plain text whatever the operand held.
// A text longer than 60 bytes shows its first 40 and its length,
// 'aaa...' (70000 characters), so that a message stays short; columns still
// count in the whole text.
std::string quoted(std::string_view text);

// Throws NotationError(what, position).
[[noreturn]] void failAt(std::size_t position, const std::string &what);

}  // namespace notation
