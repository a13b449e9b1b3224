// The frame every gateway shares, for every plug-in of the catalog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog.hpp"
#include "gateway_frame.hpp"
#include "messages.hpp"
#include "test_support.hpp"

namespace {

// Calls each catalog plug-in with chosen numbers of outputs and arguments and compares the error,
// the printed text and the output with what the frame owes. Together the tests fix the order of
// the checks: too many outputs first, then the banner for no arguments, then the argument count.
// The arrays stay owned by the vector from operands(), which must outlive the raw pointers that
// views() takes from it for the call.
class Frame : public testing::TestWithParam<PluginInfo> {};

std::string expectedBanner(const PluginInfo &info) {
  return std::string("\n") + info.title + "\n\n\t" + kCreditLine + "\n\n";
}

// Any well-formed operand will do: the frame never looks at it.
std::vector<mexhost::ArrayPtr> operands(int count) {
  std::vector<mexhost::ArrayPtr> arrays;
  for (int i = 0; i < count; ++i) {
    arrays.push_back(xvtest::makeDouble({3, 1}, {1, 2, 3}));
  }
  return arrays;
}

std::vector<const mxArray *> views(const std::vector<mexhost::ArrayPtr> &arrays) {
  std::vector<const mxArray *> inputs;
  for (const auto &array : arrays) {
    inputs.push_back(array.get());
  }
  return inputs;
}

TEST_P(Frame, NoArgumentsPrintsTheBannerAndSetsNoOutput) {
  for (int nlhs : {0, 1}) {
    mexhost::CallResult result = xvtest::plugin(GetParam().name).call(nlhs, {});
    EXPECT_FALSE(result.error) << *result.error;
    EXPECT_EQ(result.printed, expectedBanner(GetParam())) << "nlhs " << nlhs;
    EXPECT_EQ(result.output, nullptr);
  }
}

TEST_P(Frame, TooManyOutputsComesBeforeEverythingElse) {
  // With no arguments the banner would be due, so the empty printed text at 0 shows that the
  // output count is tested before it.
  for (int nrhs : {0, GetParam().operands, 3}) {
    auto arrays = operands(nrhs);
    mexhost::CallResult result = xvtest::plugin(GetParam().name).call(2, views(arrays));
    ASSERT_TRUE(result.error) << "nrhs " << nrhs;
    EXPECT_EQ(*result.error, kTooManyOutputs);
    EXPECT_EQ(result.printed, "");
    EXPECT_EQ(result.output, nullptr);
  }
}

TEST_P(Frame, AnyOtherArgumentCountIsRejected) {
  for (int nrhs : {1, 2, 3}) {
    // The plug-in's own count is the accepted one: with two operands the loop tries 1 and 3.
    if (nrhs == GetParam().operands) {
      continue;
    }
    auto arrays = operands(nrhs);
    for (int nlhs : {0, 1}) {
      mexhost::CallResult result = xvtest::plugin(GetParam().name).call(nlhs, views(arrays));
      ASSERT_TRUE(result.error) << "nrhs " << nrhs;
      EXPECT_EQ(*result.error, kIncorrectArgumentCount);
      EXPECT_EQ(result.output, nullptr);
    }
  }
}

// The plug-in name becomes the test's suffix, so catalog names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(AllPlugins, Frame, testing::ValuesIn(kPlugins),
                         [](const testing::TestParamInfo<PluginInfo> &param) {
                           return std::string(param.param.name);
                         });

}  // namespace
