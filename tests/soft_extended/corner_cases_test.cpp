// The hand-built corners: the software result, the MPFR model and the unit
// must all give the bits worked out by hand.
#include "corner_cases.hpp"

#include <gtest/gtest.h>

#include "soft_check.hpp"

namespace softtest {
namespace {

TEST(CornerCases, SoftwareGivesTheWorkedResults) {
  for (const Corner &c : cornerCases()) {
    EXPECT_EQ(softResult<softext::X87Rules>(c.op, c.a, c.b), c.expected) << c.why;
  }
}

TEST(CornerCases, TheWorkedResultsAreTheReferences) {
  for (const Corner &c : cornerCases()) {
    EXPECT_EQ(referenceResult(Reference::model, c.op, c.a, c.b), c.expected) << c.why;
#if XV_HAVE_X87
    EXPECT_EQ(referenceResult(Reference::unit, c.op, c.a, c.b), c.expected) << c.why;
#endif
  }
}

}  // namespace
}  // namespace softtest
