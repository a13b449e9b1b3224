// The command line: options before PLUGIN, every later word an operand.
#include "runner.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mexrun {
namespace {

TEST(MexrunOptions, ComeBeforeThePlugin) {
  const Options options =
      parseOptions({"--hex", "--nargout", "0", "--bench", "7", "kelpin", "--hex", "[1;2;3]"});
  EXPECT_TRUE(options.hex);
  EXPECT_EQ(options.nargout, 0);
  EXPECT_EQ(options.bench, 7);
  EXPECT_EQ(options.plugin, "kelpin");
  EXPECT_EQ(options.operands, (std::vector<std::string>{"--hex", "[1;2;3]"}));

  const Options plain = parseOptions({"lirnet", "-2"});
  EXPECT_FALSE(plain.hex);
  EXPECT_EQ(plain.nargout, 1);
  EXPECT_EQ(plain.bench, 0);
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

}  // namespace
}  // namespace mexrun
