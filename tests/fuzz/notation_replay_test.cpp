// Replays every input of the notation fuzz corpus through the same checks as
// the notation fuzz target, and shows that those checks catch broken results.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "corpus_files.hpp"
#include "display.hpp"
#include "extended_literal.hpp"
#include "notation_check.hpp"

namespace {

using notation::Ext80;

TEST(NotationFuzzCorpus, EveryInputKeepsTheContract) {
  const std::vector<std::filesystem::path> files = xvfuzz::corpusFiles(XV_NOTATION_CORPUS);
  ASSERT_FALSE(files.empty());
  std::set<notationfuzz::Outcome> outcomes;
  for (const auto &file : files) {
    notationfuzz::Outcome outcome;
    EXPECT_EQ(notationfuzz::readAndCheck(xvfuzz::fileBytes(file), &outcome), "") << file.filename();
    outcomes.insert(outcome);
  }
  // The seeds reach every outcome, so a fuzz run starts from all of them.
  EXPECT_EQ(outcomes, (std::set<notationfuzz::Outcome>{"extended", "other", "refused"}));
}

Ext80 raw(const char *digits) {
  return *notation::rawToExtended(digits);
}

TEST(NotationFuzzChecks, RefusalsMustNameAColumnOfTheText) {
  EXPECT_EQ(notationfuzz::checkRefusal("[1 2", "empty element at column 1"), "");
  // The end of the text is where an unfinished operand is refused.
  EXPECT_EQ(notationfuzz::checkRefusal("[1 2", "expected ']' at column 5"), "");
  EXPECT_NE(notationfuzz::checkRefusal("[1 2", "expected ']' at column 6"), "");
  EXPECT_NE(notationfuzz::checkRefusal("[1 2", "expected ']' at column 0"), "");
  EXPECT_NE(notationfuzz::checkRefusal("[1 2", "expected ']'"), "");
  EXPECT_NE(notationfuzz::checkRefusal("[1 2", "std::bad_alloc"), "");
  EXPECT_NE(notationfuzz::checkRefusal("[1\n2", "unexpected '\n' at column 3"), "");
}

// A decimal display one unit in the last place off: what a display that kept
// too few digits would show.
std::string offByOne(const Ext80 &value) {
  Ext80 next = value;
  ++next[0];
  return notation::formatExtended(next);
}

TEST(NotationFuzzChecks, DisplaysMustReadBackToTheSameBits) {
  const std::vector<Ext80> two = {raw("0000000000000080FF3F"), raw("00000000000000C00040")};
  const std::string hex = "extended 2x1 real\n#0000000000000080FF3F\n#00000000000000C00040\n";
  EXPECT_EQ(notationfuzz::checkReadBack(two, {}, hex, notation::formatExtended), "");
  // A bit off in the --hex display, a value missing, or a decimal that reads back
  // to a neighbour.
  EXPECT_NE(notationfuzz::checkReadBack(
                two, {}, "extended 2x1 real\n#0000000000000080FF3F\n#01000000000000C00040\n",
                notation::formatExtended),
            "");
  EXPECT_NE(notationfuzz::checkReadBack(two, {}, "extended 2x1 real\n#0000000000000080FF3F\n",
                                        notation::formatExtended),
            "");
  EXPECT_NE(notationfuzz::checkReadBack(two, {}, hex, offByOne), "");

  // Complex: both parts, NaNs and other encodings included.
  const std::vector<Ext80> re = {raw("0000000000000080FF3F"), raw("0100000000000080FF7F")};
  const std::vector<Ext80> im = {raw("00000000000000C0FFFF"), raw("00000000000000800000")};
  const std::string complexHex =
      "extended 2x1 complex\n#0000000000000080FF3F #00000000000000C0FFFF\n"
      "#0100000000000080FF7F #00000000000000800000\n";
  EXPECT_EQ(notationfuzz::checkReadBack(re, im, complexHex, notation::formatExtended), "");
  EXPECT_NE(notationfuzz::checkReadBack(
                re, im,
                "extended 2x1 complex\n#0000000000000080FF3F #00000000000000C0FFFF\n"
                "#0100000000000080FF7F #00000000000000800001\n",
                notation::formatExtended),
            "");
  EXPECT_NE(notationfuzz::checkReadBack(re, im, complexHex, offByOne), "");
}

}  // namespace
