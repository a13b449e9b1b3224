// What the reader refuses however the text or the sizes are chosen: nesting
// past 256 levels, arrays whose count or bytes do not fit in 64 bits or in the
// memory allowed, and every refusal as the notation's own error with a column.
// The expected byte counts are worked by hand (ten bytes a value, twenty when
// complex).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "evaluator.hpp"
#include "host_array.hpp"
#include "notation_error.hpp"

namespace notation {
namespace {

std::string repeated(const std::string &piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) {
    text += piece;
  }
  return text;
}

// The message for `text`, or "(accepted)".
std::string refusal(const std::string &text, std::uint64_t memoryLimit = physicalMemoryBytes()) {
  try {
    evaluateOperand(text, memoryLimit);
  } catch (const NotationError &error) {
    return error.what();
  }
  return "(accepted)";
}

// Every way of opening a level, nested `levels` deep around the number 1.
struct Nesting {
  const char *name;
  std::string open;
  std::string close;
  std::size_t levels;  // opened by one `open`
};
const Nesting kNestings[] = {
    {"brackets", "[", "]", 1},
    {"parentheses", "(", ")", 1},
    {"braces", "{", "}", 1},
    {"function arguments", "double(", ")", 1},
    {"extended arguments", "extended(", ")", 1},
    {"struct fields", "struct('a',", ")", 1},
    {"cells, structs and parentheses", "{struct('a',((", ")))}", 4},
    {"brackets, calls and parentheses", "[double(([", "]))]", 4},
};

// At least `levels` deep: whole pieces.
std::string nested(const Nesting &nesting, std::size_t levels) {
  const std::size_t pieces = (levels + nesting.levels - 1) / nesting.levels;
  return repeated(nesting.open, pieces) + "1" + repeated(nesting.close, pieces);
}

TEST(NotationLimits, TwoHundredFiftySixLevelsAreRead) {
  for (const Nesting &nesting : kNestings) {
    SCOPED_TRACE(nesting.name);
    const std::string text = nested(nesting, 256);
    EXPECT_EQ(refusal(text), "(accepted)");
    // The value, cells and structs 256 deep included, becomes a host array.
    EXPECT_NE(makeArray(evaluateOperand(text)), nullptr);
  }
}

TEST(NotationLimits, TheTwoHundredFiftySeventhLevelIsRefusedAtItsColumn) {
  for (const Nesting &nesting : kNestings) {
    SCOPED_TRACE(nesting.name);
    const std::string text = nested(nesting, 257);
    // The opening of level 257: counted over the text's opening symbols.
    std::size_t level = 0;
    std::size_t column = 0;
    for (std::size_t i = 0; i < text.size() && column == 0; ++i) {
      if ((text[i] == '[' || text[i] == '(' || text[i] == '{') && ++level == 257) {
        column = i + 1;
      }
    }
    EXPECT_EQ(refusal(text), "nesting deeper than 256 levels at column " + std::to_string(column));
  }
  // Far past the limit the reader stops at the same place, without exhausting the stack.
  EXPECT_EQ(refusal(nested(kNestings[0], 100000)), "nesting deeper than 256 levels at column 257");
}

TEST(NotationLimits, LongRunsOfSignsAndOperatorsBuildNoDeepTree) {
  // An even run of minus signs is a plus: -(-1) is 1.
  const mexhost::ArrayPtr one = makeArray(evaluateOperand(repeated("-", 100000) + "1"));
  ASSERT_EQ(mxGetNumberOfElements(one.get()), 1u);
  EXPECT_EQ(mxGetPr(one.get())[0], 1.0);
  const mexhost::ArrayPtr minusTwo = makeArray(evaluateOperand("[" + repeated("+-", 50001) + "2]"));
  EXPECT_EQ(mxGetPr(minusTwo.get())[0], -2.0);
  // A chain is refused at its last operator, however long.
  const std::string chain = "1" + repeated("+1", 100000);
  EXPECT_EQ(refusal(chain),
            "'+' only joins a complex literal such as 3+4i (no arithmetic) at column " +
                std::to_string(chain.size() - 1));
  EXPECT_EQ(refusal("1+2i-3i"),
            "'-' only joins a complex literal such as 3+4i (no arithmetic) at column 5");
}

TEST(NotationLimits, OversizedArraysNameTheirDimensionsAndBytes) {
  struct Case {
    const char *text;
    const char *message;
  };
  const Case cases[] = {
      // More than any machine's memory.
      {"zeros(3,1e12)",
       "not enough memory for a 3x1000000000000 array (30000000000000 bytes) at column 1"},
      {"zeros(1e6,1e6,1e6)",
       "not enough memory for a 1000000x1000000x1000000 array (10000000000000000000 bytes) at "
       "column 1"},
      {"true(1e5, 1e5, 1e5)",
       "not enough memory for a 100000x100000x100000 array (10000000000000000 bytes) at column 1"},
      {"extended(ones([1 2 3 4 5 6 7 8 9 10 11 12 13 14]))",
       "not enough memory for a 1x2x3x4x5x6x7x8x9x10x11x12x13x14 array (871782912000 bytes) at "
       "column 10"},
      // Counts or bytes beyond 64 bits.
      {"zeros(1e7,1e7,1e7)",
       "not enough memory for a 10000000x10000000x10000000 array (2^64 "
       "bytes or more) at column 1"},
      {"ones(1, 2305843009213693952)",
       "not enough memory for a 1x2305843009213693952 array (2^64 bytes or more) at column 1"},
      {"rand(1e10)",
       "not enough memory for a 10000000000x10000000000 array (2^64 bytes or more) "
       "at column 1"},
      {"cell(1e10, 1e10)",
       "not enough memory for a 10000000000x10000000000 array (2^64 bytes or "
       "more) at column 1"},
      {"{1, zeros(18446744073709551616)}",
       "not enough memory for a 18446744073709551616x18446744073709551616 array (a dimension of "
       "2^64 or more) at column 5"},
      {"NaN(0, 1e30)",
       "not enough memory for a 0x1000000000000000019884624838656 array (a dimension of 2^64 or "
       "more) at column 1"},
      // Sizes whose product wraps around 64 bits cannot keep a count.
      {"reshape([], 4294967296, 4294967296)",
       "reshape() must keep the number of elements at column 1"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(refusal(c.text), c.message) << c.text;
  }
}

TEST(NotationLimits, EveryArrayOfAnOperandCountsAgainstItsLimit) {
  struct Case {
    const char *text;
    std::uint64_t limit;
    const char *message;  // null: accepted
  };
  const Case cases[] = {
      {"zeros(1,100)", 1000, nullptr},  // exactly the limit
      {"zeros(1,101)", 1000, "not enough memory for a 1x101 array (1010 bytes) at column 1"},
      {"{zeros(1,50), ones(1,50)}", 1000, nullptr},
      {"{zeros(1,50), ones(1,51)}", 1000,
       "not enough memory for a 1x51 array (510 bytes) at column 15"},
      // Two halves and the whole they are joined into.
      {"[zeros(1,40) zeros(1,40)]", 1000,
       "not enough memory for a 1x80 array (800 bytes) at column 1"},
      // A complex value takes twenty bytes a value.
      {"[zeros(1,20) 1i]", 1000, nullptr},
      {"[zeros(1,40) 1i]", 1000, "not enough memory for a 1x41 array (820 bytes) at column 1"},
      {"complex(zeros(1,50))", 1000, nullptr},
      {"complex(zeros(1,51))", 1000, "not enough memory for a 1x51 array (510 bytes) at column 1"},
      {"complex(zeros(1,50), 1)", 1000, nullptr},
      {"complex(1, zeros(1,51))", 1000,
       "not enough memory for a 1x51 array (510 bytes) at column 1"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(refusal(c.text, c.limit), c.message != nullptr ? c.message : "(accepted)") << c.text;
  }
}

TEST(NotationLimits, EveryRefusalNamesAColumnOfTheText) {
  // Errors raised where no text is at hand take the column of the expression.
  struct Case {
    std::string text;
    const char *message;
  };
  const Case cases[] = {
      {"NaN(2, 'logical')", "NaN cannot be converted to logical at column 1"},
      {"extended({1})", "expected a numeric array, found cell at column 10"},
      {"double({})", "expected a numeric array, found cell at column 8"},
      {"[1, {2}]", "cannot put cell values in brackets at column 1"},
      {"extended(1i, 2)", "extended(E, F) takes real parts at column 1"},
      {"['a' 1i]", "complex values cannot be converted to char at column 1"},
      {"[1 2", "expected ',', ';' or a space before end of operand at column 5"},
      // Bytes outside printable ASCII are shown by their code, so a message stays one line.
      {std::string("zero\0s", 6), "unexpected character '\\x00' at column 5"},
      {"1 'a\tb\xE9'", "unexpected 'a\\x09b\\xE9' at column 3"},
      {"", "expected a value, found end of operand at column 1"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(refusal(c.text), c.message) << c.text;
  }
}

// A long text in a message shows its first 40 bytes and its length; up to 60
// bytes it shows whole, so short messages read as before.
TEST(NotationLimits, LongTextsAreQuotedShort) {
  const std::string a40 = repeated("a", 40);
  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {repeated("a", 60), "unknown function '" + repeated("a", 60) + "' at column 1"},
      {repeated("a", 61), "unknown function '" + a40 + "...' (61 characters) at column 1"},
      {repeated("a", 70000) + "(1)",
       "unknown function '" + a40 + "...' (70000 characters) at column 1"},
      {"1 '" + repeated("a", 61) + "'", "unexpected '" + a40 + "...' (61 characters) at column 3"},
      // Only the bytes shown are escaped, each as four characters.
      {"1 '" + repeated("\x01", 61) + "'",
       "unexpected '" + repeated("\\x01", 40) + "...' (61 characters) at column 3"},
      {"[1.2." + repeated("9", 60) + "]",
       "malformed number '1.2." + repeated("9", 36) + "...' (64 characters) at column 2"},
      {"extended(1.2." + repeated("9", 60) + ")",
       "malformed number '1.2." + repeated("9", 36) + "...' (64 characters) at column 10"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(refusal(c.text), c.message) << c.text.substr(0, 80);
  }
}

}  // namespace
}  // namespace notation
