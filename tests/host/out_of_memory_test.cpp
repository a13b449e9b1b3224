// Allocations the host cannot make: inside a call they end it with "Out of
// memory." and leave nothing behind; outside one they throw std::bad_alloc.
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>

#include "probe.hpp"
#include "test_support.hpp"

namespace {

using hosttest::runProbe;
using xvtest::describe;
using xvtest::MemoryBudget;
using xvtest::sameCounts;

const std::optional<std::string> kRefused(mexhost::kOutOfMemory);

// Every budget below what the command needs fails at another allocation, so
// the sweep refuses each block the command asks for in turn.
TEST(OutOfMemory, EachRefusedBlockEndsTheCallAndReleasesItsPool) {
  struct Case {
    const char *command;
    int nlhs;
    std::optional<std::string> error;  // once there is memory enough
  };
  const Case cases[] = {
      {"scratch", 0, std::nullopt}, {"tree", 1, std::nullopt}, {"fail", 1, "Probe failed."}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.command);
    mexhost::ArrayPtr name = hosttest::text(c.command);
    const mexhost::LiveCounts before = mexhost::liveCounts();
    std::size_t budget = 0;
    mexhost::CallResult result;
    for (;; ++budget) {
      ASSERT_LT(budget, 100000u) << "never got enough memory";
      {
        MemoryBudget limit(budget);
        result = hosttest::probe().call(c.nlhs, {name.get()});
      }
      if (result.error != kRefused) {
        break;
      }
      EXPECT_EQ(result.output, nullptr) << "budget " << budget;
      EXPECT_EQ(result.printed, "") << "budget " << budget;
      ASSERT_TRUE(sameCounts(before, mexhost::liveCounts()))
          << "budget " << budget << ": " << describe(before) << " before, "
          << describe(mexhost::liveCounts()) << " after";
    }
    // Budget 0 already refuses the first block of every command here.
    EXPECT_GT(budget, 0u);
    EXPECT_EQ(result.error, c.error);
    EXPECT_EQ(result.output != nullptr, c.nlhs == 1 && !c.error);
    // The operand is as it was.
    mexhost::ArrayPtr fresh = hosttest::text(c.command);
    EXPECT_EQ(std::memcmp(mxGetChars(name.get()), mxGetChars(fresh.get()),
                          std::strlen(c.command) * sizeof(mxChar)),
              0);
  }
}

TEST(OutOfMemory, RequestsPastTheAddressSpaceAreRefused) {
  const char *const requests[] = {"malloc", "calloc", "numeric", "numericBytes",
                                  "cell",   "struct", "sparse",  "sparseColumns"};
  const bool guarded = mexhost::guardPages();
  for (bool guard : {false, true}) {
    mexhost::setGuardPages(guard);
    const mexhost::LiveCounts before = mexhost::liveCounts();
    for (const char *request : requests) {
      mexhost::ArrayPtr what = hosttest::text(request);
      mexhost::CallResult result = runProbe("huge", 0, {what.get()});
      EXPECT_EQ(result.error, kRefused) << request << (guard ? " with guard pages" : "");
    }
    EXPECT_TRUE(sameCounts(before, mexhost::liveCounts()));
  }
  mexhost::setGuardPages(guarded);
}

// The refusal is the host's own error, not a library exception a plug-in's
// handler could take for its own.
TEST(OutOfMemory, APlugInsHandlerDoesNotCatchIt) {
  EXPECT_EQ(runProbe("catchRefusal").error, kRefused);
}

TEST(OutOfMemory, OutsideACallTheLimitThrowsBadAlloc) {
  const mexhost::LiveCounts before = mexhost::liveCounts();
  mexhost::ArrayPtr small(mxCreateDoubleMatrix(3, 1, mxCOMPLEX));
  EXPECT_EQ(mexhost::liveCounts().bytes, before.bytes + 48);
  const char *names[] = {"a"};
  mexhost::ArrayPtr holder(mxCreateStructMatrix(1, 2, 1, names));
  mxSetFieldByNumber(holder.get(), 0, 0, mxCreateDoubleMatrix(2, 2, mxREAL));
  mxSetFieldByNumber(holder.get(), 1, 0, mxCreateDoubleMatrix(8, 8, mxREAL));
  const mexhost::LiveCounts held = mexhost::liveCounts();
  {
    MemoryBudget limit(100);
    EXPECT_EQ(mexhost::memoryLimit(), held.bytes + 100);
    mexhost::ArrayPtr fits(mxCreateDoubleMatrix(2, 2, mxCOMPLEX));
    fits.reset();
    EXPECT_THROW(mxCreateDoubleMatrix(7, 1, mxCOMPLEX), std::bad_alloc);
    EXPECT_THROW(mxMalloc(101), std::bad_alloc);
    // The copy's first field fits and its second does not: the part made goes.
    EXPECT_THROW(mxDuplicateArray(holder.get()), std::bad_alloc);
    EXPECT_TRUE(sameCounts(held, mexhost::liveCounts()))
        << describe(held) << " before, " << describe(mexhost::liveCounts()) << " after";
  }
  EXPECT_EQ(mexhost::memoryLimit(), std::nullopt);
  mexhost::ArrayPtr copy(mxDuplicateArray(holder.get()));
  EXPECT_NE(copy, nullptr);
}

}  // namespace
