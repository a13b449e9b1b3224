// Which operand shapes pair, and the shape each result takes, for every
// two-operand plug-in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extended_conversion.hpp"
#include "messages.hpp"
#include "test_support.hpp"

namespace {

using Dims = std::vector<mwSize>;

// An extended operand of these logical dims, every value a small integer.
mexhost::ArrayPtr operand(const Dims &dims) {
  std::size_t count = 1;
  for (mwSize d : dims) {
    count *= d;
  }
  std::vector<notation::Ext80> values;
  for (std::size_t i = 0; i < count; ++i) {
    values.push_back(notation::extendedFromDouble(static_cast<double>(i % 7) - 3));
  }
  return xvtest::makeExtended(dims, values);
}

struct ShapeExample {
  Dims a, b;
  Dims result;  // storage dims of the result; empty: "Incompatible dimensions."
};

void checkShapes(const char *name, const std::vector<ShapeExample> &examples) {
  for (const ShapeExample &c : examples) {
    auto a = operand(c.a);
    auto b = operand(c.b);
    mexhost::CallResult result = xvtest::plugin(name).call(1, {a.get(), b.get()});
    const std::string label = std::string(name) + " " + testing::PrintToString(c.a) + " with " +
                              testing::PrintToString(c.b);
    if (c.result.empty()) {
      ASSERT_TRUE(result.error) << label;
      EXPECT_EQ(*result.error, kIncompatibleDimensions) << label;
      EXPECT_EQ(result.output, nullptr) << label;
    } else {
      ASSERT_FALSE(result.error) << label << ": " << *result.error;
      EXPECT_EQ(xvtest::readExtended(result.output.get()).storageDims, c.result) << label;
    }
  }
}

// The shape cases shared by the cross product, dot product and sum: firstFixed
// (the first operand single), secondFixed, each (the same shape), tried in
// that order. The dot product's result has the vector axis 1.
std::vector<ShapeExample> vectorShapes(mwSize axis) {
  return {
      {{3, 1}, {3, 1}, {10, axis, 1}},  // both single: the second's list
      {{3}, {3, 1}, {10, axis, 1}},
      {{3, 1}, {3}, {10, axis}},
      {{3, 1}, {3, 4}, {10, axis, 4}},
      {{3, 4}, {3, 1}, {10, axis, 4}},
      {{3, 4}, {3, 4}, {10, axis, 4}},
      {{3, 1}, {3, 2, 5}, {10, axis, 2, 5}},
      {{3, 2, 5}, {3, 1}, {10, axis, 2, 5}},
      {{3, 1, 1, 1}, {3, 2}, {10, axis, 2}},
      {{3, 4}, {3, 2, 2}, {}},  // same count, different lists
      {{3, 2}, {3, 2, 1}, {}},  // lists of different length never match
      {{3, 4}, {3, 5}, {}},
      {{1, 3}, {1, 3}, {}},  // row vectors: vector axis 1
      {{3, 1}, {1, 3}, {}},
      {{1, 3}, {3, 1}, {}},
      {{2, 2}, {3, 1}, {}},
  };
}

TEST(Shapes, CrossProduct) {
  checkShapes("kelpin", vectorShapes(3));
}
TEST(Shapes, DotProduct) {
  checkShapes("perrik", vectorShapes(1));
}
TEST(Shapes, Sum) {
  checkShapes("quomar", vectorShapes(3));
}

TEST(Shapes, Scaling) {
  checkShapes("tagsel", {
                            {{3, 1}, {1, 1}, {10, 3, 1}},  // both single: the scalars' list
                            {{3, 4}, {1, 1}, {10, 3, 4}},
                            {{3, 1}, {1, 4}, {10, 3, 4}},
                            {{3}, {1, 2, 2}, {10, 3, 2, 2}},
                            {{3, 4}, {1, 4}, {10, 3, 4}},
                            {{3, 2, 2}, {1, 2, 2}, {10, 3, 2, 2}},
                            {{3, 2, 2}, {1, 1}, {10, 3, 2, 2}},
                            {{3, 4}, {1, 2, 2}, {}},
                            {{3, 4}, {1, 2}, {}},
                            {{3, 4}, {4, 1}, {}},  // scalars must lie along a row
                            {{1, 4}, {3, 4}, {}},  // operands swapped
                            {{4, 1}, {3, 4}, {}},
                            {{3, 2}, {1, 2, 1}, {}},
                        });
}

}  // namespace
