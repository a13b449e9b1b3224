// The per-call pool: what a call makes is gone when it ends, normally or in an
// error, except what it made persistent and what its output owns.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "probe.hpp"
#include "test_support.hpp"

namespace {

using hosttest::runProbe;
using xvtest::describe;
using xvtest::sameCounts;

TEST(Pool, CallsLeaveNothingBehind) {
  struct Case {
    const char *command;
    int nlhs;
    const char *error;
  };
  const Case cases[] = {
      {"scratch", 0, nullptr},         {"scratch", 1, nullptr},
      {"fail", 1, "Probe failed."},    {"failFormatted", 0, "value 7 of seven."},
      {"no such command", 0, nullptr},
  };
  runProbe("scratch");
  const mexhost::LiveCounts before = mexhost::liveCounts();
  for (const Case &c : cases) {
    for (int repeat = 0; repeat < 20; ++repeat) {
      mexhost::CallResult result = runProbe(c.command, c.nlhs);
      ASSERT_EQ(result.output, nullptr) << c.command;
      if (c.error != nullptr) {
        ASSERT_TRUE(result.error) << c.command;
        EXPECT_EQ(*result.error, c.error);
      } else {
        ASSERT_FALSE(result.error) << c.command << ": " << *result.error;
      }
    }
    const mexhost::LiveCounts after = mexhost::liveCounts();
    EXPECT_TRUE(sameCounts(before, after))
        << c.command << ": " << describe(before) << " before, " << describe(after) << " after";
  }
}

TEST(Pool, AnErrorDiscardsTheOutputButKeepsThePrintedText) {
  mexhost::CallResult result = runProbe("fail", 1);
  EXPECT_EQ(result.output, nullptr);
  EXPECT_EQ(result.error, std::optional<std::string>("Probe failed."));
  EXPECT_EQ(result.printed, "before the error\n");
}

TEST(Pool, PrintedTextIsCollected) {
  mexhost::CallResult result = runProbe("print");
  EXPECT_FALSE(result.error);
  EXPECT_EQ(result.printed, "x=3\nWarning: careful\n");
  EXPECT_EQ(runProbe("scratch").printed, "");
}

// The outputs and everything reachable from them survive: the field, its
// blocks. Every slot up to nlhs comes back, in order; a slot left unset (the
// probe sets two) comes back empty.
TEST(Output, OwnsItsTreeAndEverySlotIsReturned) {
  const mexhost::LiveCounts before = mexhost::liveCounts();
  for (int nlhs : {0, 1, 2, 3}) {
    mexhost::CallResult result = runProbe("tree", nlhs);
    ASSERT_FALSE(result.error) << *result.error;
    ASSERT_NE(result.output, nullptr) << "nlhs " << nlhs;
    const std::size_t trees = nlhs > 1 ? 2 : 1;
    ASSERT_EQ(result.more.size(), nlhs > 1 ? static_cast<std::size_t>(nlhs - 1) : 0u);
    std::vector<const mxArray *> outputs{result.output.get()};
    if (nlhs > 1) outputs.push_back(result.more[0].get());
    if (nlhs > 2) {
      EXPECT_EQ(result.more[1], nullptr);
    }
    for (const mxArray *output : outputs) {
      ASSERT_NE(output, nullptr) << "nlhs " << nlhs;
      const mxArray *leaf = mxGetFieldByNumber(output, 0, 0);
      ASSERT_NE(leaf, nullptr);
      EXPECT_EQ(mexhost::blockSize(mxGetData(leaf)), 4u);
      EXPECT_EQ(mexhost::blockSize(mxGetImagData(leaf)), 4u);
      EXPECT_EQ(std::memcmp(mxGetData(leaf), "\x01\x02\x03\x04", 4), 0);
    }
    // Each tree: the struct, its leaf and the leaf's two blocks.
    const mexhost::LiveCounts held = mexhost::liveCounts();
    EXPECT_EQ(held.arrays, before.arrays + 2 * trees) << "nlhs " << nlhs;
    EXPECT_EQ(held.blocks, before.blocks + 2 * trees) << "nlhs " << nlhs;
  }
  EXPECT_TRUE(sameCounts(before, mexhost::liveCounts()));
}

TEST(Output, AnInputReturnedAsOutputComesBackAsACopy) {
  auto input = xvtest::makeDouble({1, 1}, {6.25});
  mexhost::CallResult result = runProbe("echo", 1, {input.get()});
  ASSERT_FALSE(result.error) << *result.error;
  ASSERT_NE(result.output, nullptr);
  EXPECT_NE(result.output.get(), input.get());
  EXPECT_EQ(*mxGetPr(result.output.get()), 6.25);
}

TEST(Persistence, SurvivesCallsUntilDestroyed) {
  const mexhost::LiveCounts before = mexhost::liveCounts();
  ASSERT_FALSE(runProbe("keep").error);
  const mexhost::LiveCounts kept = mexhost::liveCounts();
  // The kept tree (two arrays, two blocks) and the persistent block.
  EXPECT_EQ(kept.arrays, before.arrays + 2);
  EXPECT_EQ(kept.blocks, before.blocks + 3);
  EXPECT_EQ(kept.persistent, before.persistent + 1);
  runProbe("scratch");
  runProbe("fail");
  EXPECT_TRUE(sameCounts(kept, mexhost::liveCounts()));
  ASSERT_FALSE(runProbe("drop").error);
  EXPECT_TRUE(sameCounts(before, mexhost::liveCounts()));
}

}  // namespace
