// The command line: options before PLUGIN, every later word an operand.
#include "runner.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "test_support.hpp"

namespace mexrun {
namespace {

TEST(MexrunOptions, ComeBeforeThePlugin) {
  const Options options = parseOptions({"--hex", "--nargout", "0", "--bench", "7", "--save",
                                        "out.npy", "kelpin", "--hex", "[1;2;3]"});
  EXPECT_TRUE(options.hex);
  EXPECT_EQ(options.save, "out.npy");
  EXPECT_EQ(options.nargout, 0);
  EXPECT_EQ(options.bench, 7);
  EXPECT_EQ(options.plugin, "kelpin");
  EXPECT_EQ(options.operands, (std::vector<std::string>{"--hex", "[1;2;3]"}));

  const Options plain = parseOptions({"lirnet", "-2"});
  EXPECT_FALSE(plain.hex);
  EXPECT_EQ(plain.nargout, 1);
  EXPECT_EQ(plain.bench, 0);
  EXPECT_EQ(plain.save, "");
  EXPECT_EQ(plain.operands, (std::vector<std::string>{"-2"}));
  EXPECT_TRUE(parseOptions({"--help"}).help);
}

TEST(MexrunOptions, UsageErrors) {
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"--hex"},
      {"--bench", "0", "kelpin"},
      {"--bench", "kelpin"},
      {"--nargout", "-1", "kelpin"},
      {"--nargout", "1.5", "kelpin"},
      {"--nargout"},
      {"--save"},
      {"--save", "", "kelpin"},
      {"--verbose", "kelpin"},
  };
  for (const auto &words : bad) {
    EXPECT_THROW(parseOptions(words), UsageError) << (words.empty() ? "" : words[0]);
  }
}

TEST(MexrunOptions, PluginLookup) {
  EXPECT_EQ(pluginPath("kelpin", "/opt/x/bin/../mex"), "/opt/x/bin/../mex/kelpin.mexa64");
  EXPECT_EQ(pluginPath("./kelpin.mexa64", "/unused"), "./kelpin.mexa64");
  EXPECT_EQ(pluginPath("/tmp/p.so", "/unused"), "/tmp/p.so");
}

// A call the host cannot allocate for ends as a raised error does: the
// plug-in's name and the message, exit status 1, and nothing left behind.
TEST(MexrunCall, OutOfMemoryEndsLikeARaisedError) {
  const std::vector<std::string> words = {"quomar", "extended(zeros(3,1))", "zeros(3,1000)"};
  const mexhost::LiveCounts before = mexhost::liveCounts();
  std::ostringstream out;
  std::ostringstream err;
  int status = 0;
  {
    // Room for the 24000-byte operand, none for its 30000 widened bytes.
    xvtest::MemoryBudget limit(28000);
    status = run(words, XV_MEX_DIR, out, err);
  }
  EXPECT_EQ(status, 1);
  EXPECT_EQ(err.str(), std::string("quomar: ") + mexhost::kOutOfMemory + "\n");
  EXPECT_EQ(out.str(), "");
  EXPECT_TRUE(xvtest::sameCounts(before, mexhost::liveCounts()));

  std::ostringstream enough;
  EXPECT_EQ(run(words, XV_MEX_DIR, enough, err), 0);
}

}  // namespace
}  // namespace mexrun
