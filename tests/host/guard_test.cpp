// Guard pages and the input check: faults made where no sanitizer looks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "probe.hpp"
#include "test_support.hpp"

namespace {

using hosttest::runProbe;

const char *const kBeforeStart = "mexhost: write before the start of a block";

using GuardPages = hosttest::GuardPagesSet<true>;

TEST_F(GuardPages, EveryBlockEndsAgainstAPage) {
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const std::size_t sizes[] = {0, 1, 10, 30, 4095, 4096, 4097};
  for (std::size_t bytes : sizes) {
    void *block = mxMalloc(bytes);
    EXPECT_EQ((reinterpret_cast<std::uintptr_t>(block) + bytes) % page, 0u) << bytes;
    EXPECT_EQ(mexhost::blockSize(block), bytes);
    mxFree(block);
  }
  // Data blocks too, and doubles keep their alignment.
  mexhost::ArrayPtr array(mxCreateDoubleMatrix(3, 1, mxCOMPLEX));
  for (const void *block : {mxGetData(array.get()), mxGetImagData(array.get())}) {
    EXPECT_EQ((reinterpret_cast<std::uintptr_t>(block) + 24) % page, 0u);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(double), 0u);
  }
}

TEST_F(GuardPages, AWriteBeforeABlockFailsTheCall) {
  auto ten = xvtest::makeDouble({1, 1}, {10});
  const mexhost::LiveCounts before = mexhost::liveCounts();
  mexhost::CallResult result = runProbe("underrun", 0, {ten.get()});
  EXPECT_EQ(result.error, std::optional<std::string>(kBeforeStart));
  EXPECT_EQ(mexhost::liveCounts().blocks, before.blocks);
  // The next call starts clean.
  EXPECT_FALSE(runProbe("scratch").error);

  // A damaged block that outlives the call, in the output, fails it as well.
  result = runProbe("underrunOutput", 1);
  EXPECT_EQ(result.error, std::optional<std::string>(kBeforeStart));
  EXPECT_EQ(result.output, nullptr);
  EXPECT_EQ(mexhost::liveCounts().blocks, before.blocks);
}

using GuardPagesDeathTest = GuardPages;

TEST_F(GuardPagesDeathTest, AWritePastABlockFaults) {
  auto ten = xvtest::makeDouble({1, 1}, {10});
  auto page = xvtest::makeDouble({1, 1}, {4096});
  EXPECT_DEATH(runProbe("overrun", 0, {ten.get()}), "");
  EXPECT_DEATH(runProbe("overrun", 0, {page.get()}), "");
  EXPECT_DEATH(runProbe("overrunArray"), "");
}

TEST(GuardPagesOff, BlocksAreOrdinaryHeapBlocks) {
  const bool previous = mexhost::guardPages();
  mexhost::setGuardPages(false);
  auto ten = xvtest::makeDouble({1, 1}, {10});
  void *block = mxMalloc(10);
  EXPECT_EQ(mexhost::blockSize(block), 10u);
  mxFree(block);
  EXPECT_FALSE(runProbe("scratch").error);
  mexhost::setGuardPages(previous);
}

TEST(InputCheck, ACallThatChangesAnInputFails) {
  const notation::Ext80 one = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F};
  const std::vector<notation::Ext80> imag = {one, one, one};
  struct Case {
    const char *command;
    mexhost::ArrayPtr input;
  };
  Case cases[] = {{"modifyData", xvtest::makeDouble({3, 1}, {1, 2, 3})},
                  {"modifyShape", xvtest::makeDouble({3, 1}, {1, 2, 3})},
                  {"modifyField", xvtest::makeExtended({3, 1}, {one, one, one}, &imag)}};
  for (Case &c : cases) {
    SCOPED_TRACE(c.command);
    mexhost::CallResult checked = runProbe(c.command, 0, {c.input.get()});
    EXPECT_EQ(checked.error, std::optional<std::string>("mexhost: the plug-in changed input 2"));
    // Benchmarks turn the check off; the change then goes through unnoticed.
    mexhost::CallOptions unchecked;
    unchecked.checkInputs = false;
    EXPECT_FALSE(runProbe(c.command, 0, {c.input.get()}, unchecked).error);
  }
  auto untouched = xvtest::makeDouble({3, 1}, {1, 2, 3});
  EXPECT_FALSE(runProbe("scratch", 0, {untouched.get()}).error);
}

// The check folds blocks a word at a time, four words to a step, and the last
// few bytes apart: a change anywhere in any of those shows.
TEST(InputCheck, EveryByteOfABlockIsWatched) {
  for (mwSize bytes : {1u, 7u, 8u, 9u, 31u, 32u, 33u, 40u, 65u}) {
    const mwSize dims[] = {bytes, 1};
    mexhost::ArrayPtr input(mxCreateNumericArray(2, dims, mxINT8_CLASS, mxREAL));
    for (mwSize at = 0; at < bytes; ++at) {
      auto index = xvtest::makeDouble({1, 1}, {static_cast<double>(at)});
      EXPECT_EQ(runProbe("flipByte", 0, {input.get(), index.get()}).error,
                std::optional<std::string>("mexhost: the plug-in changed input 2"))
          << "byte " << at << " of " << bytes;
    }
  }
}

}  // namespace
