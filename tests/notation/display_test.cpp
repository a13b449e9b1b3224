// How results are shown. Expected digits are the shortest decimals that read
// back to each encoding, found independently with exact rational arithmetic
// (the nearest p-digit decimal for p = 1, 2, ... rounded back to 64 bits).
#include "display.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "evaluator.hpp"
#include "extended_literal.hpp"
#include "host_array.hpp"

namespace notation {
namespace {

Ext80 raw(const char *digits) {
  return *rawToExtended(digits);
}

TEST(NotationDisplay, ValuesShowTheShortestDecimalThatReadsBack) {
  struct Case {
    const char *bits;
    const char *text;
  };
  const Case cases[] = {
      {"0000000000000080FF3F", "1"},
      {"00000000000000800040", "2"},
      {"000000000000008000C0", "-2"},
      {"00000000000000000080", "-0"},
      {"00000000000000000000", "0"},
      {"CDCCCCCCCCCCCCCCFB3F", "0.1"},                     // 0.1 correctly rounded
      {"00D0CCCCCCCCCCCCFB3F", "0.10000000000000000555"},  // the double 0.1
      {"0100000000000080FF3F", "1.0000000000000000001"},   // 1 + 2^-63
      {"ABAAAAAAAAAAAAAAFD3F", "0.33333333333333333334"},  // 1/3: 20 digits
      {"FFFFFFFFFFFFFFFFFE7F", "1.189731495357231765e+4932"},
      {"01000000000000000000", "4e-4951"},
      {"FFFFFFFFFFFFFF7F0000", "3.362103143112093506e-4932"},  // largest denormal
      {"00807A17B726D7D84440", "1e+21"},
      {"000062ACC5EB78AD41C0", "-100000000000000000000"},
      {"2384471B47ACC5A7EE3F", "0.00001"},
      {"B6696CAF05BD3786EB3F", "1e-06"},
      {"A245B6F3FD6420F10F40", "123456.789"},
      {"0000000000000080FF7F", "Inf"},
      {"0000000000000080FFFF", "-Inf"},
      {"00000000000000C0FFFF", "NaN"},   // the default NaN, what "NaN" reads as
      {"00000000000000C0FF7F", "-NaN"},  // its negation, the sign-clear one
      // Encodings no decimal or word gives back show their bits.
      {"01000000000000C0FF7F", "#01000000000000C0FF7F"},  // quiet NaN with a payload
      {"00000000000000E0FFFF", "#00000000000000E0FFFF"},  // its top payload bit only
      {"0100000000000080FF7F", "#0100000000000080FF7F"},  // signalling
      {"0000000000000040FF7F", "#0000000000000040FF7F"},  // pseudo-NaN: integer bit clear
      {"0000000000000000FF7F", "#0000000000000000FF7F"},  // pseudo-infinity
      {"0000000000000000FF3F", "#0000000000000000FF3F"},  // unnormal: refused by the unit
      {"00000000000000800000", "#00000000000000800000"},  // pseudo-denormal
  };
  for (const Case &c : cases) {
    EXPECT_EQ(formatExtended(raw(c.bits)), c.text) << c.bits;
    // The class's literal reader takes the text back, words included.
    EXPECT_EQ(rawHex(readLiteral(c.text)), c.bits) << c.text;
  }
}

// Every text reads back to its bits through the notation's own literal reader.
TEST(NotationDisplay, EveryValueReadsBackToItsBits) {
  std::mt19937_64 generator(0x5EED);
  for (int i = 0; i < 4000; ++i) {
    ExtendedFields fields;
    fields.negative = (generator() & 1) != 0;
    // Mostly normal numbers over the whole range, some denormals and specials.
    const std::uint64_t pick = generator() % 16;
    fields.exponent = pick == 0   ? 0
                      : pick == 1 ? 0x7FFF
                                  : static_cast<std::uint16_t>(generator() % 0x7FFF);
    fields.significand = generator();
    if (pick > 2) {
      fields.significand |= std::uint64_t{1} << 63;
    }
    const Ext80 value = encodeExtended(fields);
    const std::string text = formatExtended(value);
    EXPECT_EQ(readLiteral(text), value) << text;
  }
}

std::string shown(const char *operand, bool hex) {
  return displayResult(makeArray(evaluateOperand(operand)).get(), hex);
}

TEST(NotationDisplay, ComplexValuesShowTheSignOfTheImaginaryPart) {
  EXPECT_EQ(shown("extended(1, -2)", false), "ans = 1 - 2i\n");
  EXPECT_EQ(shown("extended(1, 0)", false), "ans = 1 + 0i\n");
  EXPECT_EQ(shown("extended(1, -0)", false), "ans = 1 - 0i\n");
  EXPECT_EQ(shown("extended(1, -Inf)", false), "ans = 1 - Infi\n");
  EXPECT_EQ(shown("extended(NaN, NaN)", false), "ans = NaN + NaNi\n");
  // The sign-clear NaN is -NaN, so as an imaginary part it reads back after " - ".
  EXPECT_EQ(shown("extended(-NaN, -NaN)", false), "ans = -NaN - NaNi\n");
  EXPECT_EQ(shown("extended(1, #0100000000000080FF7F)", false),
            "ans = 1 + #0100000000000080FF7Fi\n");
}

TEST(NotationDisplay, WholeResultsAreLaidOutAsOctaveShowsMatrices) {
  EXPECT_EQ(shown("extended([1;-2])", false), "ans =\n\n   1\n  -2\n\n");
  // Storage [10,3] shows as MATLAB's 3x1; trailing ones past the second go.
  EXPECT_EQ(shown("reshape(extended([1;2;3]), 3)", false), "ans =\n\n   1\n   2\n   3\n\n");
  EXPECT_EQ(shown("reshape(extended(zeros(3,2)), 3, 2, 1, 1)", false),
            "ans =\n\n   0   0\n   0   0\n   0   0\n\n");
  EXPECT_EQ(shown("extended()", false), "ans = [](0x0)\n");
  EXPECT_EQ(shown("extended(zeros(3, 0, 2))", false), "ans = [](3x0x2)\n");
  // Each column as wide as its widest entry, a place for a sign where none has
  // one, decimal points (or exponents) aligned; words are aligned on the right.
  EXPECT_EQ(shown("extended([0.5 -1; 10 2])", false), "ans =\n\n    0.5  -1\n   10     2\n\n");
  EXPECT_EQ(shown("extended([1 2], [-3 40])", false), "ans =\n\n   1 - 3i   2 + 40i\n\n");
  EXPECT_EQ(shown("extended([1 1e10 1e-5])", false), "ans =\n\n   1   10000000000   0.00001\n\n");
  EXPECT_EQ(shown("extended([1.5; -22.25; 3; Inf; 1e-30])", false),
            "ans =\n\n    1.5  \n  -22.25 \n    3    \n      Inf\n    1e-30\n\n");
  EXPECT_EQ(shown("extended([NaN; -NaN])", false), "ans =\n\n   NaN\n  -NaN\n\n");
  EXPECT_EQ(shown("extended([1; 2.5], [0.25; -10])", false),
            "ans =\n\n   1   +  0.25i\n   2.5 - 10i   \n\n");
  EXPECT_EQ(shown("reshape(extended([1 2 3 4 5 6 7 8]), 2, 2, 2)", false),
            "ans =\n\nans(:,:,1) =\n\n   1   3\n   2   4\n\n"
            "ans(:,:,2) =\n\n   5   7\n   6   8\n\n");
  EXPECT_EQ(shown("reshape(extended([1 2]), 1, 1, 2)", false),
            "ans =\n\nans(:,:,1) = 1\nans(:,:,2) = 2\n\n");
}

// "extended([from ... to])" and the row of those integers in columns of width
// 5 ("   10": two spaces, a sign place, two digits); 16 fit in 80 characters.
std::string integers(int from, int to, const char *separator) {
  std::string text;
  for (int i = from; i <= to; ++i) {
    text += separator + std::to_string(i);
  }
  return text;
}

TEST(NotationDisplay, WideResultsSplitIntoGroupsOfColumns) {
  const auto operand = [](int to) { return "extended([" + integers(10, to, " ") + "])"; };
  EXPECT_EQ(shown(operand(30).c_str(), false),
            "ans =\n\n Columns 1 through 16:\n\n" + integers(10, 25, "   ") +
                "\n\n Columns 17 through 21:\n\n" + integers(26, 30, "   ") + "\n\n");
  EXPECT_EQ(shown(operand(27).c_str(), false),
            "ans =\n\n Columns 1 through 16:\n\n" + integers(10, 25, "   ") +
                "\n\n Columns 17 and 18:\n\n" + integers(26, 27, "   ") + "\n\n");
  EXPECT_EQ(shown(operand(26).c_str(), false), "ans =\n\n Columns 1 through 16:\n\n" +
                                                   integers(10, 25, "   ") +
                                                   "\n\n Column 17:\n\n   26\n\n");
  EXPECT_EQ(shown(operand(25).c_str(), false), "ans =\n\n" + integers(10, 25, "   ") + "\n\n");
  // Groups hold as many columns as fit: 1 to 9 take 4 characters each, 10 to
  // 16 five, 71 in all, and 10^10 fourteen more.
  EXPECT_EQ(shown(("extended([" + integers(1, 16, " ") + " 1e10])").c_str(), false),
            "ans =\n\n Columns 1 through 16:\n\n" + integers(1, 9, "   ") +
                integers(10, 16, "   ") + "\n\n Column 17:\n\n   10000000000\n\n");
}

// The class passes the terminal's width: a group holds the columns whose
// widths add up to it, and always one.
TEST(NotationDisplay, GroupsFitTheWidthGiven) {
  std::vector<std::uint8_t> block;
  for (std::uint64_t i = 1; i <= 9; ++i) {
    const Ext80 value = readLiteral(std::to_string(i));
    block.insert(block.end(), value.begin(), value.end());
  }
  ExtendedArray array;
  array.dims = {1, 9};
  array.real = block.data();
  const std::string all = integers(1, 9, "   ") + "\n";
  EXPECT_EQ(displayArray(array, "", 36), all);  // nine columns of 4
  EXPECT_EQ(displayArray(array, "", 35),
            " Columns 1 through 8:\n\n" + integers(1, 8, "   ") + "\n\n Column 9:\n\n   9\n");
  EXPECT_EQ(displayArray(array, "", 8), " Columns 1 and 2:\n\n   1   2\n\n Columns 3 and 4:\n\n" +
                                            integers(3, 4, "   ") + "\n\n Columns 5 and 6:\n\n" +
                                            integers(5, 6, "   ") + "\n\n Columns 7 and 8:\n\n" +
                                            integers(7, 8, "   ") + "\n\n Column 9:\n\n   9\n");
  const std::string narrow = displayArray(array, "", 1);
  const std::string first = " Column 1:\n\n   1\n\n Column 2:\n\n   2\n";
  EXPECT_EQ(narrow.substr(0, first.size()), first) << narrow;
}

TEST(NotationDisplay, HexShowsStorageDimensionsAndBits) {
  EXPECT_EQ(shown("reshape(extended([1;2;3]), 3)", true),
            "extended 3 real\n#0000000000000080FF3F\n#00000000000000800040\n"
            "#00000000000000C00040\n");
  EXPECT_EQ(shown("extended([1;2;3])", true).substr(0, 18), "extended 3x1 real\n");
  EXPECT_EQ(shown("reshape(extended(1), 1, 1, 1)", true),
            "extended 1x1x1 real\n#0000000000000080FF3F\n");
  EXPECT_EQ(shown("extended()", true), "extended 0x0 real\n");
  EXPECT_EQ(shown("extended(#0100000000000000FF7F, -0)", true),
            "extended 1x1 complex\n#0100000000000000FF7F #00000000000000000080\n");
}

TEST(NotationDisplay, OtherResultsShowTheirClassAndDimensions) {
  for (bool hex : {false, true}) {
    EXPECT_EQ(shown("zeros(2,3)", hex), "class double 2x3\n");
    EXPECT_EQ(shown("int8(zeros(2,1,4))", hex), "class int8 2x1x4\n");
    EXPECT_EQ(shown("{}", hex), "class cell 0x0\n");
    EXPECT_EQ(shown("object('foo', 1)", hex), "class foo 1x1\n");
    // Malformed extended objects are not shown as values.
    EXPECT_EQ(shown("object('extended')", hex), "class extended 1x1\n");
    EXPECT_EQ(shown("object('extended', zeros(10, 1))", hex), "class extended 1x1\n");
    EXPECT_EQ(shown("object('extended', int8(zeros(9, 1)))", hex), "class extended 1x1\n");
  }
}

}  // namespace
}  // namespace notation
