/*
 * Cuts the operand's text into tokens in one pass from left to right. tokenize runs a Lexer, whose
 * loop calls next until it returns End; next skips whitespace, chooses the kind by the first
 * character and leaves numbers and quoted text to their own readers. They share the offset at_,
 * which moves only forward. Numbers are checked for their outline and kept as text, not converted.
 */
#include "lexer.hpp"

#include <cctype>

#include "notation_error.hpp"

namespace notation {
namespace {

// The cast matters: a byte above 0x7F may be a negative char, for which isalpha is undefined.
bool isNameStart(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool isNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
bool isHexDigit(char c) {
  return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}
bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Tells whether a quote directly after this token would be a transpose rather than the start of a
// text.
bool endsValue(const Token &token) {
  switch (token.kind) {
    case Token::Kind::Number:
    case Token::Kind::Name:
    case Token::Kind::String:
    case Token::Kind::Raw:
      return true;
    case Token::Kind::Symbol:
      return token.symbol == ')' || token.symbol == ']' || token.symbol == '}';
    case Token::Kind::End:
      break;
  }
  return false;
}

class Lexer {
 public:
  explicit Lexer(std::string_view text) : text_(text) {}

  std::vector<Token> tokens() {
    std::vector<Token> result;
    for (;;) {
      // The pointer to the last token is used only during the call, before push_back can move the
      // vector's elements.
      Token token = next(result.empty() ? nullptr : &result.back());
      result.push_back(token);
      if (token.kind == Token::Kind::End) {
        return result;
      }
    }
  }

 private:
  // Past the end this gives '\0', which no character class here accepts, so the scanning loops
  // built on it stop without a bounds check.
  char peek(std::size_t ahead = 0) const {
    return at_ + ahead < text_.size() ? text_[at_ + ahead] : '\0';
  }

  Token next(const Token *previous) {
    Token token;
    while (at_ < text_.size() && isSpace(text_[at_])) {
      token.spaceBefore = true;
      ++at_;
    }
    token.position = at_;
    if (at_ >= text_.size()) {
      // The kind is still End here, the default, and the position is the text's length.
      return token;
    }
    const char c = text_[at_];
    if (isDigit(c) || (c == '.' && isDigit(peek(1)))) {
      readNumber(token);
    } else if (isNameStart(c)) {
      token.kind = Token::Kind::Name;
      while (at_ < text_.size() && isNameChar(text_[at_])) {
        token.text += text_[at_++];
      }
    } else if (c == '\'') {
      // Whitespace decides: a' is refused as a transpose, while in [a 'b'] the quote starts a
      // text.
      if (previous != nullptr && !token.spaceBefore && endsValue(*previous)) {
        failAt(at_, "transposes are not supported");
      }
      readString(token);
    } else if (c == '#') {
      token.kind = Token::Kind::Raw;
      ++at_;
      while (at_ < text_.size() && isHexDigit(text_[at_])) {
        token.text += text_[at_++];
      }
      // Also refuses a name character right after the 20 digits, so a longer run is not split into
      // two tokens.
      if (token.text.size() != 20 || (at_ < text_.size() && isNameChar(text_[at_]))) {
        failAt(token.position, "a raw value is '#' and exactly 20 hex digits");
      }
    } else if (std::string_view("()[]{},;+-@").find(c) != std::string_view::npos) {
      token.kind = Token::Kind::Symbol;
      token.symbol = c;
      ++at_;
    } else {
      failAt(at_, "unexpected character " + quoted(std::string_view(&c, 1)));
    }
    return token;
  }

  // Dots are taken freely, so 1.2.3 becomes one Number token; a token's text is no proof that it
  // is a valid number.
  void readNumber(Token &token) {
    token.kind = Token::Kind::Number;
    const std::size_t start = at_;
    if (peek() == '0' && (peek(1) == 'x' || peek(1) == 'X')) {
      at_ += 2;
      // An e is a digit here: 0x1e5 has no exponent, which in hex is marked by p.
      while (isHexDigit(peek()) || peek() == '.') {
        ++at_;
      }
      if (peek() == 'p' || peek() == 'P') {
        readExponentDigits(token.position);
      }
    } else {
      while (isDigit(peek()) || peek() == '.') {
        ++at_;
      }
      if (peek() == 'e' || peek() == 'E') {
        readExponentDigits(token.position);
      }
    }
    token.text = std::string(text_.substr(start, at_ - start));
    // The suffix stays out of the text: 3i gives "3" and imaginary. In 3in the i is not taken, and
    // the check below refuses the number.
    if ((peek() == 'i' || peek() == 'j') && !isNameChar(peek(1))) {
      token.imaginary = true;
      ++at_;
    }
    if (isNameChar(peek()) || peek() == '.') {
      failAt(token.position, "malformed number");
    }
  }

  void readExponentDigits(std::size_t numberStart) {
    ++at_;
    if (peek() == '+' || peek() == '-') {
      ++at_;
    }
    if (!isDigit(peek())) {
      failAt(numberStart, "malformed number");
    }
    while (isDigit(peek())) {
      ++at_;
    }
  }

  void readString(Token &token) {
    token.kind = Token::Kind::String;
    ++at_;
    for (;;) {
      if (at_ >= text_.size()) {
        failAt(token.position, "unterminated text");
      }
      if (text_[at_] == '\'') {
        // A doubled quote stands for one, so 'it''s' gives it's; a single one ends the text.
        if (peek(1) == '\'') {
          token.text += '\'';
          at_ += 2;
          continue;
        }
        ++at_;
        return;
      }
      token.text += text_[at_++];
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

std::vector<Token> tokenize(std::string_view text) {
  return Lexer(text).tokens();
}

}  // namespace notation
