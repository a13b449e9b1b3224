/*
 * Turns the text of one operand into a tree of nodes, first splitting it into tokens and then
 * parsing them by recursive descent. The lexer finishes the whole text before parsing starts, so a
 * bad character near the end is reported ahead of a syntax error near the beginning. Each token
 * records whether white space came before it, because inside square brackets and braces a space
 * can separate elements. Number and raw literals stay as text in the tree, and nothing is
 * evaluated here. Failures in either stage throw an ExpressionError that carries a column.
 */
#include "expression.hpp"

#include <cctype>
#include <utility>

namespace mexrun {
namespace {

// The defaults describe the End token, which the lexer returns unchanged apart from its position
// and spaceBefore.
struct Token {
  enum class Kind { Number, Name, String, Raw, Symbol, End };
  Kind kind = Kind::End;
  std::string text;
  bool imaginary = false;
  char symbol = 0;
  bool spaceBefore = false;
  std::size_t position = 0;
};

bool isNameStart(char c) {
  // The cast matters because a negative char passed to the cctype functions is undefined
  // behaviour.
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

[[noreturn]] void fail(std::size_t position, const std::string &what) {
  // Positions are zero-based offsets into the text, so offset 0 is reported as column 1.
  throw ExpressionError(what + " at column " + std::to_string(position + 1));
}

// True for a token that can be the last one of an operand, which is how the lexer tells a
// transpose quote from an opening quote.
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
      // The pointer into result is used only during this call; the push_back that follows may
      // reallocate the vector.
      Token token = next(result.empty() ? nullptr : &result.back());
      result.push_back(token);
      if (token.kind == Token::Kind::End) {
        return result;
      }
    }
  }

 private:
  char peek(std::size_t ahead = 0) const {
    // Reading past the end gives '\0', which is no digit, name character or dot, so the scanning
    // loops stop without their own bounds checks.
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
      // Spacing decides what a quote means: in "a'" it touches a value and is refused as a
      // transpose, while in "[a 'x']" the space makes it open a string.
      if (previous != nullptr && !token.spaceBefore && endsValue(*previous)) {
        fail(at_, "transposes are not supported");
      }
      readString(token);
    } else if (c == '#') {
      token.kind = Token::Kind::Raw;
      ++at_;
      while (at_ < text_.size() && isHexDigit(text_[at_])) {
        token.text += text_[at_++];
      }
      // The check for a following name character rejects a 21st hex digit too, since the loop
      // above has already taken every hex digit it could.
      if (token.text.size() != 20 || (at_ < text_.size() && isNameChar(text_[at_]))) {
        fail(token.position, "a raw value is '#' and exactly 20 hex digits");
      }
    } else if (std::string_view("()[]{},;+-@").find(c) != std::string_view::npos) {
      token.kind = Token::Kind::Symbol;
      token.symbol = c;
      ++at_;
    } else {
      fail(at_, std::string("unexpected character '") + c + "'");
    }
    return token;
  }

  // Takes the longest run that looks like a number and keeps it as text, prefix and exponent
  // included. For "1.5e-3i" the text is "1.5e-3" and imaginary is set. Digits and dots are
  // accepted in any mix, so "1.2.3" comes through as one Number token.
  void readNumber(Token &token) {
    token.kind = Token::Kind::Number;
    const std::size_t start = at_;
    if (peek() == '0' && (peek(1) == 'x' || peek(1) == 'X')) {
      at_ += 2;
      // Here 'e' is an ordinary hex digit, which is why only 'p' introduces an exponent in this
      // branch.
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
    // The suffix counts only when the name ends there: "2i" is imaginary, but "2in" falls through
    // to the malformed number error below.
    if ((peek() == 'i' || peek() == 'j') && !isNameChar(peek(1))) {
      token.imaginary = true;
      ++at_;
    }
    if (isNameChar(peek()) || peek() == '.') {
      fail(token.position, "malformed number");
    }
  }

  void readExponentDigits(std::size_t numberStart) {
    ++at_;
    if (peek() == '+' || peek() == '-') {
      ++at_;
    }
    if (!isDigit(peek())) {
      fail(numberStart, "malformed number");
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
        fail(token.position, "unterminated text");
      }
      if (text_[at_] == '\'') {
        // A doubled quote stands for one quote inside the string, so 'it''s' yields it's. This has
        // to be tested before a quote is taken as the end.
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

// Walks the token list with at_ as its only cursor. The list must end with an End token, and no
// method steps past it, so current() is always in range.
class Parser {
 public:
  explicit Parser(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

  Node parseAll() {
    Node node = parseSum(false);
    // A complete sum may still leave tokens behind, as in "1 2", and those are an error at the top
    // level.
    if (current().kind != Token::Kind::End) {
      fail(current().position, "unexpected " + describe(current()));
    }
    return node;
  }

 private:
  const Token &current() const { return tokens_[at_]; }
  const Token &following() const { return tokens_[at_ + 1 < tokens_.size() ? at_ + 1 : at_]; }
  bool isSymbol(char symbol) const {
    return current().kind == Token::Kind::Symbol && current().symbol == symbol;
  }

  static std::string describe(const Token &token) {
    switch (token.kind) {
      case Token::Kind::End:
        return "end of operand";
      case Token::Kind::Symbol:
        return std::string("'") + token.symbol + "'";
      default:
        return "'" + token.text + "'";
    }
  }

  void expect(char symbol) {
    if (!isSymbol(symbol)) {
      fail(current().position,
           std::string("expected '") + symbol + "', found " + describe(current()));
    }
    ++at_;
  }

  // In brackets, " -2" (space before the sign, none after) starts a new element.
  bool startsElement() const {
    // With End following there is no element to start, so "[1 -" goes on as a subtraction and
    // fails for its missing operand.
    return current().spaceBefore && !following().spaceBefore &&
           following().kind != Token::Kind::End;
  }

  // Builds a left-associative tree by wrapping what has been read so far: "1 - 2 - 3" becomes (1 -
  // 2) - 3. Inside brackets, "[1 -2]" stops before the sign and leaves it to parseRows as a second
  // element, whereas "[1 - 2]" and "[1-2]" stay one element.
  Node parseSum(bool inBrackets) {
    Node left = parseSigned();
    while (isSymbol('+') || isSymbol('-')) {
      if (inBrackets && startsElement()) {
        break;
      }
      Node binary;
      binary.kind = Node::Kind::Binary;
      binary.op = current().symbol;
      binary.position = current().position;
      ++at_;
      binary.arguments.push_back(std::move(left));
      binary.arguments.push_back(parseSigned());
      left = std::move(binary);
    }
    return left;
  }

  Node parseSigned() {
    if (isSymbol('+') || isSymbol('-')) {
      Node unary;
      unary.kind = Node::Kind::Unary;
      unary.op = current().symbol;
      unary.position = current().position;
      ++at_;
      // Recursion lets signs stack, so "--2" gives two nested Unary nodes and a literal's own text
      // never holds a sign.
      unary.arguments.push_back(parseSigned());
      return unary;
    }
    return parsePrimary();
  }

  Node parsePrimary() {
    // The reference stays valid while at_ advances, because tokens_ is not changed during parsing.
    const Token &token = current();
    Node node;
    node.position = token.position;
    switch (token.kind) {
      case Token::Kind::Number:
        node.kind = Node::Kind::Number;
        node.text = token.text;
        node.imaginary = token.imaginary;
        ++at_;
        return node;
      case Token::Kind::Raw:
        node.kind = Node::Kind::Raw;
        node.text = token.text;
        ++at_;
        return node;
      case Token::Kind::String:
        node.kind = Node::Kind::String;
        node.text = token.text;
        ++at_;
        return node;
      case Token::Kind::Name:
        node.kind = Node::Kind::Call;
        node.text = token.text;
        ++at_;
        // In brackets a space ends the name, so "[f (1)]" has two elements; elsewhere "f (1)" is
        // still a call.
        if (isSymbol('(') && !(inBracketsDepth_ > 0 && current().spaceBefore)) {
          // Tells "f()" from a bare "f", as both have no arguments.
          node.parenthesised = true;
          node.arguments = parseArguments();
        }
        return node;
      case Token::Kind::Symbol:
        break;
      case Token::Kind::End:
        fail(token.position, "expected a value, found end of operand");
    }
    switch (token.symbol) {
      case '(': {
        ++at_;
        const int saved = inBracketsDepth_;
        // Parentheses suspend the bracket spacing rules, so "[(1 -2)]" holds one subtraction. The
        // saved depth brings the rules back for the rest of the row.
        inBracketsDepth_ = 0;
        node = parseSum(false);
        inBracketsDepth_ = saved;
        expect(')');
        return node;
      }
      case '[':
      case '{': {
        const char close = token.symbol == '[' ? ']' : '}';
        node.kind = token.symbol == '[' ? Node::Kind::Matrix : Node::Kind::Cell;
        ++at_;
        node.rows = parseRows(close);
        return node;
      }
      case '@':
        ++at_;
        if (current().kind != Token::Kind::Name || current().spaceBefore) {
          fail(token.position, "'@' needs a function name");
        }
        node.kind = Node::Kind::Handle;
        node.text = current().text;
        ++at_;
        return node;
      default:
        fail(token.position, "expected a value, found " + describe(token));
    }
  }

  std::vector<Node> parseArguments() {
    expect('(');
    const int saved = inBracketsDepth_;
    inBracketsDepth_ = 0;
    std::vector<Node> arguments;
    if (!isSymbol(')')) {
      for (;;) {
        arguments.push_back(parseSum(false));
        if (!isSymbol(',')) {
          break;
        }
        ++at_;
      }
    }
    expect(')');
    inBracketsDepth_ = saved;
    return arguments;
  }

  // Reads up to and including the closing symbol, the opening one being already consumed.
  // elementAllowed is true at the start and after a separator, when an element may follow without
  // a space. A comma in that state is an empty element, so "[,1]" and "[1,,2]" fail, but "[1,]" is
  // accepted because the closing symbol is tested first.
  std::vector<std::vector<Node>> parseRows(char close) {
    ++inBracketsDepth_;
    std::vector<std::vector<Node>> rows(1);
    bool elementAllowed = true;
    for (;;) {
      if (isSymbol(close)) {
        ++at_;
        break;
      }
      if (isSymbol(';')) {
        ++at_;
        rows.emplace_back();
        elementAllowed = true;
        continue;
      }
      if (isSymbol(',')) {
        if (elementAllowed) {
          fail(current().position, "empty element");
        }
        ++at_;
        elementAllowed = true;
        continue;
      }
      // Without a separator only white space can divide elements: "[1 2]" passes and "[1(2)]"
      // fails here.
      if (!elementAllowed && !current().spaceBefore) {
        fail(current().position, "expected ',', ';' or a space before " + describe(current()));
      }
      rows.back().push_back(parseSum(true));
      elementAllowed = false;
    }
    --inBracketsDepth_;
    // Rows left empty by a trailing or doubled ';' do not count, as in MATLAB.
    std::vector<std::vector<Node>> kept;
    for (auto &row : rows) {
      if (!row.empty()) {
        kept.push_back(std::move(row));
      }
    }
    return kept;
  }

  std::vector<Token> tokens_;
  std::size_t at_ = 0;
  // Above zero while the innermost enclosing group is a matrix or cell; parsePrimary reads it
  // because it gets no inBrackets argument.
  int inBracketsDepth_ = 0;
};

}  // namespace

Node parseExpression(std::string_view text) {
  return Parser(Lexer(text).tokens()).parseAll();
}

}  // namespace mexrun
