// The tables catch the faults a software model is most likely to have: each
// deliberately broken policy runs through the same corner table, case classes
// and special-encoding pairs as the real one, and the tables meant for that
// fault must report disagreements.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "case_classes.hpp"
#include "corner_cases.hpp"
#include "soft_check.hpp"

namespace softtest {
namespace {

using softext::kIntegerBit;
using softext::kQuietBit;
using softext::SoftExtended;

// Derives from the real rules and hides one static member, so templates that name Rules::roundsUp
// pick up this one and the rest stays correct. An exact half, extra equal to kIntegerBit, goes up
// whether the kept significand is odd or even; above and below the half nothing changes.
struct TiesAwayFromZero : softext::X87Rules {
  static bool roundsUp(std::uint64_t, std::uint64_t extra) { return extra >= kIntegerBit; }
};

// Bits shifted out leave no mark, so a discarded part slightly above one half can look like an
// exact tie and round the wrong way.
struct LostStickyBit : softext::X87Rules {
  static constexpr bool kSticky = false;
};

// Makes the NaN result depend on operand order: swapping a and b swaps the winner.
struct FirstNaNAlwaysWins : softext::X87Rules {
  static bool firstNaNWins(SoftExtended, SoftExtended) { return true; }
};

// Differs from the real rule just in the tie-break: for equal significands a wins when it is
// negative. Two NaNs that agree in sign as well are the same bits, so only pairs of opposite sign
// show the fault.
struct NegativeNaNOnEqualSignificands : softext::X87Rules {
  static bool firstNaNWins(SoftExtended a, SoftExtended b) {
    if (a.signif != b.signif) return a.signif > b.signif;
    return (a.signExp & softext::kSignBit) != 0;
  }
};

// Setting the quiet bit first can reverse the order of a signalling and a quiet NaN. Raw,
// 0x8000000000000001 is below 0xC000000000000000; quieted, it becomes 0xC000000000000001 and wins.
struct ComparedAfterQuieting : softext::X87Rules {
  static bool firstNaNWins(SoftExtended a, SoftExtended b) {
    const std::uint64_t qa = a.signif | kQuietBit, qb = b.signif | kQuietBit;
    if (qa != qb) return qa > qb;
    return (a.signExp & softext::kSignBit) == 0;
  }
};

// Fixed, whatever the agreement tests run: enough for every table below to
// meet its fault.
constexpr std::uint64_t kCasesPerClass = 2000;

// The names of the tables that disagree with the model under Rules.
template <class Rules>
std::vector<std::string> tablesThatCatch() {
  std::vector<std::string> found;
  // The corners are held against their worked results rather than the model, and the break reports
  // the table once however many corners fail.
  for (const Corner &c : cornerCases()) {
    if (softResult<Rules>(c.op, c.a, c.b) != c.expected) {
      found.push_back("corners");
      break;
    }
  }
  std::uint64_t seed = 0xFA017000;
  for (Operation op : kOperations) {
    if (checkSpecialTable<Rules>(Reference::model, op).mismatches != 0) {
      found.push_back(std::string("special pairs ") + nameOf(op));
    }
    for (CaseClass c : kClasses) {
      // The seed moves on before the applies test, so a skipped pair uses one up too and the seeds
      // of later pairs do not depend on which classes apply.
      ++seed;
      if (!applies(c, op)) continue;
      if (checkClass<Rules>(Reference::model, op, c, seed, kCasesPerClass).mismatches != 0) {
        // The tests below look these strings up whole, so class name, space and operation name
        // must stay in this form.
        found.push_back(std::string(nameOf(c)) + " " + nameOf(op));
      }
    }
  }
  return found;
}

// Requires each table in by to be among those found. Further tables may catch the fault too; they
// do not fail the test and appear in the message.
void expectCaughtBy(const std::vector<std::string> &found, const std::vector<std::string> &by) {
  std::string all;
  for (const std::string &f : found) all += "  " + f + "\n";
  for (const std::string &table : by) {
    EXPECT_NE(std::find(found.begin(), found.end(), table), found.end())
        << "not caught by " << table << "; caught by:\n"
        << all;
  }
}

// The control for the tests below: a table that disagreed even with the real rules would seem to
// catch every fault.
TEST(FaultInjection, TheRealPolicyPassesEveryTable) {
  EXPECT_TRUE(tablesThatCatch<softext::X87Rules>().empty());
}

TEST(FaultInjection, TiesAwayFromZero) {
  expectCaughtBy(tablesThatCatch<TiesAwayFromZero>(),
                 {"corners", "exact ties add", "exact ties sub", "exact ties mul",
                  "denormal ties mul", "denormal ties div"});
}

TEST(FaultInjection, LostStickyBit) {
  expectCaughtBy(tablesThatCatch<LostStickyBit>(),
                 {"corners", "shifted past the end add", "shifted past the end sub",
                  "denormal ties mul", "denormal ties div", "near-halfway quotients div"});
}

TEST(FaultInjection, FirstNaNAlwaysWins) {
  expectCaughtBy(tablesThatCatch<FirstNaNAlwaysWins>(),
                 {"corners", "special pairs add", "special pairs mul", "special pairs div",
                  "special pairs rem", "specials add", "specials mul", "specials div"});
}

TEST(FaultInjection, NegativeNaNOnEqualSignificands) {
  expectCaughtBy(tablesThatCatch<NegativeNaNOnEqualSignificands>(),
                 {"corners", "special pairs add", "special pairs sub", "special pairs mul",
                  "special pairs div", "special pairs rem"});
}

TEST(FaultInjection, NaNsComparedAfterQuieting) {
  expectCaughtBy(tablesThatCatch<ComparedAfterQuieting>(),
                 {"corners", "special pairs add", "special pairs sub", "special pairs mul",
                  "special pairs div", "special pairs rem"});
}

}  // namespace
}  // namespace softtest
