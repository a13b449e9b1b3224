// Dimension-list comparison, the storage dimension list of converted arrays,
// and the intake's class table.
#include "storage.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "operand_intake.hpp"

namespace {

// Runs tables of inputs through the storage helpers and the intake's class lookup. Each list pair
// carries the answer expected of sameDimensions, and each class id is looked up with wideningRow,
// which must give null for a class that is not converted.
struct ListPair {
  std::vector<mwSize> first, second;
  bool same;
};

TEST(SameDimensions, ComparesLengthThenEveryEntry) {
  const ListPair cases[] = {
      {{10, 3, 4}, {10, 3, 4}, true},  {{10, 3, 4}, {10, 3, 5}, false},
      {{10, 3}, {10, 3, 1}, false},  // lengths differ, trailing 1 or not
      {{10, 3, 1}, {10, 3}, false},    {{}, {}, true},
      {{10, 3, 4}, {11, 3, 4}, false},  // the leading entry counts too
      {{4, 2, 2}, {4, 2, 2}, true},
  };
  for (const ListPair &c : cases) {
    EXPECT_EQ(sameDimensions(c.first.size(), c.second.size(), c.first.data(), c.second.data()),
              c.same);
  }
}

TEST(ClassTable, ConvertsExactlyTheNineClasses) {
  const mxClassID converted[] = {mxCHAR_CLASS,   mxDOUBLE_CLASS, mxSINGLE_CLASS,
                                 mxINT8_CLASS,   mxUINT8_CLASS,  mxINT16_CLASS,
                                 mxUINT16_CLASS, mxINT32_CLASS,  mxUINT32_CLASS};
  // The ids run past the nine on purpose: logical and the 64-bit integers, among others, must find
  // no row.
  for (int id = 0; id <= 20; ++id) {
    bool expected = false;
    for (mxClassID c : converted) {
      expected = expected || c == id;
    }
    EXPECT_EQ(wideningRow(static_cast<mxClassID>(id)) != nullptr, expected) << "class id " << id;
  }
  // Characters are two bytes wide, so they share the uint16 conversion.
  EXPECT_EQ(wideningRow(mxCHAR_CLASS)->widen, widenUint16);
  EXPECT_TRUE(wideningRow(mxDOUBLE_CLASS)->doubleAccessors);
}

}  // namespace
