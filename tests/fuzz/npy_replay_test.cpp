// Replays every input of the .npy fuzz corpus through the same checks as the
// .npy fuzz target.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "corpus_files.hpp"
#include "npy_check.hpp"

namespace {

TEST(NpyFuzzCorpus, EveryInputKeepsTheContract) {
  const std::vector<std::filesystem::path> files = xvfuzz::corpusFiles(XV_NPY_CORPUS);
  ASSERT_FALSE(files.empty());
  std::set<npyfuzz::Outcome> outcomes;
  for (const auto &file : files) {
    npyfuzz::Outcome outcome;
    EXPECT_EQ(npyfuzz::decodeAndCheck(xvfuzz::fileBytes(file), &outcome), "") << file.filename();
    outcomes.insert(outcome);
  }
  // The seeds reach every outcome, so a fuzz run starts from all of them.
  EXPECT_EQ(outcomes, (std::set<npyfuzz::Outcome>{"complex", "real", "refused"}));
}

}  // namespace
