// The software operations bit for bit against the MPFR model and, where the
// machine has one, the unit: a seeded set per operation and case class, and
// every pair of the special encodings. A disagreement prints the operands and
// the seed that replays it (scripts/soak runs the same sets long).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "case_classes.hpp"
#include "case_count.hpp"
#include "soft_check.hpp"

namespace softtest {
namespace {

// 20000 in an optimised build, a tenth under the sanitizers; XV_SOFT_CASES
// overrides both.
std::uint64_t casesPerClass() {
  return oracle::caseCount(20000, 10, "XV_SOFT_CASES");
}

struct Combination {
  Operation op;
  CaseClass c;
  std::uint64_t seed;
};

std::vector<Combination> combinations() {
  std::vector<Combination> all;
  std::uint64_t seed = 0x50F70000;
  for (Operation op : kOperations) {
    for (CaseClass c : kClasses) {
      ++seed;
      if (applies(c, op)) all.push_back({op, c, seed});
    }
  }
  return all;
}

std::string testName(const testing::TestParamInfo<Combination> &info) {
  std::string name = std::string(nameOf(info.param.op)) + "_" + nameOf(info.param.c);
  for (char &ch : name) {
    if (ch == ' ' || ch == '-') ch = '_';
  }
  return name;
}

class Agreement : public testing::TestWithParam<Combination> {};

void expectNone(const Tally &t, const char *against, const Combination &c) {
  EXPECT_GT(t.cases, 0U);
  EXPECT_EQ(t.mismatches, 0U) << nameOf(c.op) << ", " << nameOf(c.c) << " against the " << against
                              << ", seed 0x" << std::hex << c.seed << std::dec << ", " << t.cases
                              << " cases\n"
                              << t.shown;
}

TEST_P(Agreement, WithTheModel) {
  const Combination c = GetParam();
  expectNone(checkClass<softext::X87Rules>(Reference::model, c.op, c.c, c.seed, casesPerClass()),
             "model", c);
}

#if XV_HAVE_X87
TEST_P(Agreement, WithTheUnit) {
  const Combination c = GetParam();
  expectNone(checkClass<softext::X87Rules>(Reference::unit, c.op, c.c, c.seed, casesPerClass()),
             "unit", c);
}
#endif

INSTANTIATE_TEST_SUITE_P(ByClass, Agreement, testing::ValuesIn(combinations()), testName);

TEST(SpecialEncodings, EveryPairAgrees) {
  for (Operation op : kOperations) {
    const Tally model = checkSpecialTable<softext::X87Rules>(Reference::model, op);
    EXPECT_EQ(model.mismatches, 0U) << nameOf(op) << " against the model\n" << model.shown;
#if XV_HAVE_X87
    const Tally unit = checkSpecialTable<softext::X87Rules>(Reference::unit, op);
    EXPECT_EQ(unit.mismatches, 0U) << nameOf(op) << " against the unit\n" << unit.shown;
#endif
  }
}

}  // namespace
}  // namespace softtest
