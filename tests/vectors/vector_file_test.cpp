// The line format: what separates call, expected result and reason, and the
// lines the reader must refuse rather than skip.
#include "vector_file.hpp"

#include <gtest/gtest.h>

namespace {

using xvvectors::FormatError;
using xvvectors::parseCaseLine;
using xvvectors::parseVectorText;

// Three things could be taken for a separator too early: the raw values' '#', which a hex digit
// follows, and the '->' and '#' inside the quoted argument. The reason holds both marks as well,
// which shows that the first unquoted separator wins.
TEST(VectorLine, RawValuesAreNotTheReason) {
  const auto c = parseCaseLine(
      "tagsel(extended([#0000000000000080FF3F; 2]), 'a -> #b') -> extended(#00000000000000C0FFFF)"
      "  # quoted text hides -> and #");
  EXPECT_EQ(c.call, "tagsel(extended([#0000000000000080FF3F; 2]), 'a -> #b')");
  EXPECT_EQ(c.expected, "extended(#00000000000000C0FFFF)");
  EXPECT_EQ(c.message, "");
  EXPECT_EQ(c.why, "quoted text hides -> and #");
}

TEST(VectorLine, ExpectedError) {
  const auto c =
      parseCaseLine("kelpin([1 2 3], [4 5 6]) -> error: Incompatible dimensions. # rows");
  EXPECT_EQ(c.expected, "");
  EXPECT_EQ(c.message, "Incompatible dimensions.");
  EXPECT_EQ(c.why, "rows");
}

TEST(VectorLine, IncompleteLinesAreRefused) {
  // Each line lacks one part or has it empty. In the last one "#0000" follows the result directly,
  // but a '#' before a digit starts a raw value, so that line has no reason.
  for (const char *line : {
           "kelpin([1;2;3], [4;5;6]) -> extended([-3; 6; -3])",  // no reason
           "kelpin([1;2;3], [4;5;6]) -> extended([-3; 6; -3]) #",
           "kelpin([1;2;3], [4;5;6]) extended([-3; 6; -3]) # no arrow",
           "kelpin([1;2;3], [4;5;6]) ->  # nothing expected",
           "kelpin([1;2;3], [4;5;6]) -> error: # no message",
           "kelpin(extended(#0000000000000080FF3F)) -> extended(1)#0000",
       }) {
    EXPECT_THROW(parseCaseLine(line), FormatError) << line;
  }
}

TEST(VectorText, SectionsCommentsAndLineNumbers) {
  const auto cases = parseVectorText(
      "# a comment\n"
      "\n"
      "# special values\n"
      "lirnet(extended([3;4;0])) -> extended(5) # one\n"
      "# not a section: a comment\n"
      "#   exact  \n"
      "gorlen(extended([3;4;0])) -> extended(25) # two\n");
  ASSERT_EQ(cases.size(), 2u);
  EXPECT_EQ(cases[0].section, "special values");
  EXPECT_EQ(cases[0].line, 4);
  EXPECT_EQ(cases[1].section, "exact");
  EXPECT_EQ(cases[1].line, 7);
  EXPECT_THROW(parseVectorText("lirnet(extended([3;4;0])) -> extended(5) # no section\n"),
               FormatError);
  // An error from the split itself, here a missing reason, must come through parseVectorText as a
  // FormatError too.
  EXPECT_THROW(parseVectorText("# exact\nlirnet(extended([3;4;0])) -> extended(5)\n"), FormatError);
}

}  // namespace
