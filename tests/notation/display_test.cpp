// How results are shown. Expected digits are the exact values of the encodings
// rounded to 21 significant digits, worked out independently.
#include "display.hpp"

#include <gtest/gtest.h>

#include <string>

#include "evaluator.hpp"
#include "extended_literal.hpp"
#include "host_array.hpp"

namespace notation {
namespace {

Ext80 raw(const char *digits) {
  return *rawToExtended(digits);
}

TEST(NotationDisplay, ValuesShowTwentyOneSignificantDigits) {
  struct Case {
    const char *bits;
    const char *text;
  };
  const Case cases[] = {
      {"0000000000000080FF3F", "1.00000000000000000000e+00"},
      {"00000000000000800040", "2.00000000000000000000e+00"},
      {"000000000000008000C0", "-2.00000000000000000000e+00"},
      {"00000000000000000080", "-0.00000000000000000000e+00"},
      {"CDCCCCCCCCCCCCCCFB3F", "1.00000000000000000001e-01"},  // 0.1000000000000000000013553
      {"0100000000000080FF3F", "1.00000000000000000011e+00"},  // 1 + 2^-63
      {"FFFFFFFFFFFFFFFFFE7F", "1.18973149535723176502e+4932"},
      {"01000000000000000000", "3.64519953188247460253e-4951"},
      // A pseudo-denormal is read as the number it stands for: 2^-16382.
      {"00000000000000800000", "3.36210314311209350626e-4932"},
      {"0000000000000080FF7F", "Inf"},
      {"0000000000000080FFFF", "-Inf"},
      {"00000000000000C0FFFF", "NaN"},
      {"0100000000000080FF7F", "NaN"},  // signalling
      {"0000000000000040FF7F", "NaN"},  // pseudo-NaN: integer bit clear
      {"0000000000000000FF7F", "NaN"},  // pseudo-infinity
      {"0000000000000000FF3F", "NaN"},  // unnormal: refused by the unit
  };
  for (const Case &c : cases) {
    EXPECT_EQ(formatExtended(raw(c.bits)), c.text) << c.bits;
  }
}

TEST(NotationDisplay, ComplexValuesShowTheSignOfTheImaginaryPart) {
  const Ext80 one = raw("0000000000000080FF3F");
  EXPECT_EQ(formatComplex(one, raw("000000000000008000C0")),
            "1.00000000000000000000e+00 - 2.00000000000000000000e+00i");
  EXPECT_EQ(formatComplex(one, raw("00000000000000000000")),
            "1.00000000000000000000e+00 + 0.00000000000000000000e+00i");
  EXPECT_EQ(formatComplex(one, raw("0000000000000080FFFF")), "1.00000000000000000000e+00 - Infi");
  EXPECT_EQ(formatComplex(raw("00000000000000C0FFFF"), raw("00000000000000C0FFFF")), "NaN + NaNi");
}

std::string shown(const char *operand, bool hex) {
  return displayResult(makeArray(evaluateOperand(operand)).get(), hex);
}

TEST(NotationDisplay, WholeResults) {
  EXPECT_EQ(shown("extended([1;-2])", false),
            "ans =\n\n  2x1 extended\n\n"
            "   1.00000000000000000000e+00\n   -2.00000000000000000000e+00\n\n");
  // Storage [10,3] shows as MATLAB's 3x1; trailing ones past the second go.
  EXPECT_EQ(shown("reshape(extended([1;2;3]), 3)", false).rfind("ans =\n\n  3x1 extended\n\n", 0),
            0u);
  EXPECT_EQ(shown("reshape(extended(zeros(3,2)), 3, 2, 1, 1)", false)
                .rfind("ans =\n\n  3x2 extended\n\n", 0),
            0u);
  EXPECT_EQ(shown("extended()", false), "ans =\n\n  0x0 extended\n\n");
  EXPECT_EQ(shown("extended(1, -2)", false),
            "ans =\n\n  1x1 extended\n\n"
            "   1.00000000000000000000e+00 - 2.00000000000000000000e+00i\n\n");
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
