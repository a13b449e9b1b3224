/*
 * Builds a tree of Nodes from an operand's text by recursive descent. The text is tokenized whole,
 * then one shared cursor moves over the tokens: sums read signed values, signed values read
 * primaries, and parentheses, call arguments and brackets lead back to sums. A method leaves the
 * cursor on the first token it did not take, so its caller decides what may follow. Nothing is
 * evaluated here, and rows of unequal length pass.
 */
#include "parser.hpp"

#include <utility>

#include "lexer.hpp"
#include "notation_error.hpp"

namespace notation {
namespace {

// Relies on the token list ending with an End token: at_ moves only past tokens already matched as
// something else, so current() needs no bounds check.
class Parser {
 public:
  explicit Parser(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

  Node parseAll() {
    Node node = parseSum(false);
    // Catches what a sum leaves behind: for "1 2" the sum ends after 1, and the 2 is reported
    // here.
    if (current().kind != Token::Kind::End) {
      failAt(current().position, "unexpected " + describe(current()));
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
        return quoted(token.text);
    }
  }

  void expect(char symbol) {
    if (!isSymbol(symbol)) {
      failAt(current().position,
             std::string("expected '") + symbol + "', found " + describe(current()));
    }
    ++at_;
  }

  // In brackets, " -2" (space before the sign, none after) starts a new element.
  bool startsElement() const {
    return current().spaceBefore && !following().spaceBefore &&
           following().kind != Token::Kind::End;
  }

  // Loops over the operators instead of recursing: "1 - 2 + 3" becomes one Binary with arguments
  // 1, 2, 3, op '+' and the position of that '+'. A parenthesised sum on the left is extended the
  // same way, since parentheses leave no node of their own.
  Node parseSum(bool inBrackets) {
    Node left = parseSigned();
    while (isSymbol('+') || isSymbol('-')) {
      if (inBrackets && startsElement()) {
        break;
      }
      const char op = current().symbol;
      const std::size_t position = current().position;
      ++at_;
      Node right = parseSigned();
      // A longer chain only gathers operands: it cannot evaluate, and a flat
      // node keeps a long one from building a deep tree.
      if (left.kind != Node::Kind::Binary) {
        Node binary;
        binary.kind = Node::Kind::Binary;
        binary.arguments.push_back(std::move(left));
        left = std::move(binary);
      }
      left.arguments.push_back(std::move(right));
      left.op = op;
      left.position = position;
    }
    return left;
  }

  // A run of signs is one sign, so "----1" builds no deep tree either.
  Node parseSigned() {
    if (!isSymbol('+') && !isSymbol('-')) {
      return parsePrimary();
    }
    Node unary;
    unary.kind = Node::Kind::Unary;
    unary.position = current().position;
    bool negative = false;
    while (isSymbol('+') || isSymbol('-')) {
      // Each minus flips the sign: "-+-5" ends with '+'. The Unary node stays even when the signs
      // cancel.
      negative = negative != (current().symbol == '-');
      ++at_;
    }
    unary.op = negative ? '-' : '+';
    unary.arguments.push_back(parsePrimary());
    return unary;
  }

  Node parsePrimary() {
    const Token &token = current();
    Node node;
    node.position = token.position;
    switch (token.kind) {
      // A literal token is a leaf of its own kind.
      case Token::Kind::Number:
      case Token::Kind::Raw:
      case Token::Kind::String:
        node.kind = token.kind == Token::Kind::Number ? Node::Kind::Number
                    : token.kind == Token::Kind::Raw  ? Node::Kind::Raw
                                                      : Node::Kind::String;
        node.text = token.text;
        node.imaginary = token.imaginary;
        ++at_;
        return node;
      case Token::Kind::Name:
        node.kind = Node::Kind::Call;
        node.text = token.text;
        ++at_;
        // Between brackets a space splits a name from a parenthesis: `[f (1)]` has two elements,
        // `[f(1)]` one. Elsewhere "f (1)" is a call.
        if (isSymbol('(') && !(inBracketsDepth_ > 0 && current().spaceBefore)) {
          node.parenthesised = true;
          node.arguments = parseArguments();
        }
        return node;
      case Token::Kind::Symbol:
        break;
      case Token::Kind::End:
        failAt(token.position, "expected a value, found end of operand");
    }
    switch (token.symbol) {
      case '(': {
        const Nesting level(*this, token.position);
        ++at_;
        const int saved = inBracketsDepth_;
        // Inside parentheses spaces no longer separate, even within brackets, so `[(1 -2)]` is one
        // element. The saved depth brings the bracket rules back afterwards.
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
        const Nesting level(*this, token.position);
        ++at_;
        node.rows = parseRows(close);
        return node;
      }
      case '@':
        ++at_;
        if (current().kind != Token::Kind::Name || current().spaceBefore) {
          failAt(token.position, "'@' needs a function name");
        }
        node.kind = Node::Kind::Handle;
        node.text = current().text;
        ++at_;
        return node;
      default:
        failAt(token.position, "expected a value, found " + describe(token));
    }
  }

  std::vector<Node> parseArguments() {
    const Nesting level(*this, current().position);
    expect('(');
    const int saved = inBracketsDepth_;
    inBracketsDepth_ = 0;
    std::vector<Node> arguments;
    // "f()" gives no arguments, but "f(1,)" fails, as a value must follow each comma.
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

  // elementAllowed is true at the start and after a ',' or ';'. So `[1,,2]` and `[,1]` fail at the
  // comma, while `[1,]` closes normally with one element.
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
          failAt(current().position, "empty element");
        }
        ++at_;
        elementAllowed = true;
        continue;
      }
      // With no separator token, a space must do: `[1 -2]` reaches this with the cursor on the
      // '-', whose space lets a second element start, while `[1(2)]` fails.
      if (!elementAllowed && !current().spaceBefore) {
        failAt(current().position, "expected ',', ';' or a space before " + describe(current()));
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

  // One level of (...), [...], {...} or f(...) while it is parsed.
  class Nesting {
   public:
    // Every recursive path back to parseSum holds one of these, so the count bounds the stack: 256
    // levels pass, the 257th fails.
    Nesting(Parser &parser, std::size_t position) : parser_(parser) {
      if (++parser_.nesting_ > kMaxNesting) {
        failAt(position, "nesting deeper than " + std::to_string(kMaxNesting) + " levels");
      }
    }
    ~Nesting() { --parser_.nesting_; }
    Nesting(const Nesting &) = delete;
    Nesting &operator=(const Nesting &) = delete;

   private:
    Parser &parser_;
  };

  std::vector<Token> tokens_;
  std::size_t at_ = 0;
  int inBracketsDepth_ = 0;
  std::size_t nesting_ = 0;
};

}  // namespace

Node parseExpression(std::string_view text) {
  // A new Parser for each call, so counters left raised by a failed parse are never reused.
  return Parser(tokenize(text)).parseAll();
}

}  // namespace notation
