// Small cases whose exact results are known by hand: roles of the operands,
// groupings that decide the rounding, special values, and the x87 state a
// call leaves behind.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "catalog.hpp"
#include "extended_conversion.hpp"
#include "extended_value.hpp"
#include "test_support.hpp"

namespace {

using notation::Ext80;
using Values = std::vector<Ext80>;

// Every double, denormals included, fits an extended value exactly, so an expected value written
// as v(x) carries no rounding of its own. The sign of a zero is kept, which lets v(0) and v(-0.0)
// stand for different expected results.
Ext80 v(double x) {
  return notation::extendedFromDouble(x);
}
// Bytes are stored lowest first: eight of significand, then exponent and sign. This is what the
// unit returns for a masked invalid operation such as 0 * Inf or Inf - Inf, and its sign bit is
// set.
const Ext80 kDefaultNaN = {0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0xFF};
const double kInf = HUGE_VAL;
// Two values no double holds: the largest finite one, (2^64 - 1) 2^16320, and 1 + 2^-63.
const Ext80 kLargest = notation::encodeExtended({false, 0x7FFE, ~std::uint64_t{0}});
// The integer bit is explicit in this format, so 1 is bit 63 alone at biased exponent 0x3FFF, and
// bit 0 then weighs 2^-63.
const Ext80 kOnePlusUlp = notation::encodeExtended({false, 0x3FFF, (std::uint64_t{1} << 63) | 1});

// dims are storage dims, so they start with the 10 bytes of one value: a 3 by 1 vector reads {10,
// 3, 1}. imaginary is empty for a real result, which differs from an imaginary part full of zeros.
struct Outcome {
  std::vector<mwSize> dims;
  Values real;
  std::optional<Values> imaginary;
};

// Runs one plug-in and reads its output back. A failure is recorded without ending the test, and
// the caller gets an empty Outcome, so its later checks run against no values.
Outcome call(const char *name, std::vector<const mxArray *> inputs, int nlhs = 1) {
  mexhost::CallResult result = xvtest::plugin(name).call(nlhs, inputs);
  EXPECT_FALSE(result.error) << name << ": " << *result.error;
  if (result.error || result.output == nullptr) {
    ADD_FAILURE() << name << " returned nothing";
    return {};
  }
  xvtest::Extended value = xvtest::readExtended(result.output.get());
  return {value.storageDims, value.real, value.imaginary};
}

// Compares the bytes as hex rather than as numbers, because a numeric comparison would take -0 for
// +0 and would never match a NaN. The size check has to be fatal since the loop indexes both
// lists; it leaves only this helper, and the calling test goes on.
void expectValues(const Values &actual, const Values &expected, const char *what) {
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_EQ(notation::rawHex(actual[i]), notation::rawHex(expected[i])) << what << " value " << i;
  }
}

mexhost::ArrayPtr column(std::vector<double> re, std::vector<double> im = {}) {
  // The count is taken before re is moved from.
  const auto rows = static_cast<mwSize>(re.size());
  return xvtest::makeDouble({rows, 1}, std::move(re), std::move(im));
}

mexhost::ArrayPtr extendedColumn(const Values &re, const Values *im = nullptr) {
  return xvtest::makeExtended({static_cast<mwSize>(re.size()), 1}, re, im);
}

TEST(CrossProduct, WorkedExamples) {
  auto a = column({1, 2, 3});
  auto b = column({4, 5, 6});
  Outcome r = call("kelpin", {a.get(), b.get()});
  EXPECT_EQ(r.dims, (std::vector<mwSize>{10, 3, 1}));
  // By hand: 2*6 - 3*5 = -3, 3*4 - 1*6 = 6 and 1*5 - 2*4 = -3.
  expectValues(r.real, {v(-3), v(6), v(-3)}, "real");
  EXPECT_FALSE(r.imaginary);

  // A missing imaginary part forms no product: 0 * Inf appears only where the
  // real first operand meets the infinity.
  auto unit = column({1, 0, 0});
  auto withInf = xvtest::makeDouble({3, 1}, {0, 1, 0}, {0, 0, HUGE_VAL});
  r = call("kelpin", {unit.get(), withInf.get()});
  expectValues(r.real, {v(0), v(0), v(1)}, "real");
  ASSERT_TRUE(r.imaginary);
  // With a = (1, 0, 0) and the imaginary part of b = (0, 0, Inf): 0*Inf - 0*0 is NaN, 0*0 - 1*Inf
  // is -Inf, and 1*0 - 0*0 is 0.
  expectValues(*r.imaginary, {kDefaultNaN, v(-kInf), v(0)}, "imaginary");

  // ci2 starts from ai0*br1 - ai1*br0; grouped like ci0 it would lose the 1.
  auto p = xvtest::makeDouble({3, 1}, {1, 0, 0}, {4294967296.0, 4294967296.0, 0});
  auto q = xvtest::makeDouble({3, 1}, {4294967296.0, 4294967296.0, 0}, {0, 1, 0});
  r = call("kelpin", {p.get(), q.get()});
  expectValues(r.real, {v(0), v(0), v(0)}, "real");
  // The exact sum is 2^64 - 2^64 + 1*1. Cancelling the large products first leaves 1, while 2^64 +
  // 1 needs 65 bits and would round back to 2^64, giving 0.
  expectValues(*r.imaginary, {v(0), v(0), v(1)}, "imaginary");

  // Zero imaginary parts still make the result complex.
  auto zeroImaginary = xvtest::makeDouble({3, 1}, {1, 2, 3}, {0, 0, 0});
  EXPECT_TRUE(call("kelpin", {zeroImaginary.get(), b.get()}).imaginary);
}

// Each component subtracts two products of the same factors in opposite order. Both round alike,
// so they cancel to +0 in round to nearest. The fractional exponents fill the significands, so the
// products really are rounded, and their size stays below 2^600, far from an overflow that would
// turn the difference into Inf - Inf.
TEST(CrossProduct, ARealVectorCrossedWithItselfIsPositiveZero) {
  std::mt19937_64 engine(20261222);
  std::uniform_real_distribution<double> exponent(-300, 300);
  for (int i = 0; i < 200; ++i) {
    std::vector<double> x;
    for (int k = 0; k < 3; ++k) {
      x.push_back((engine() % 2 ? -1 : 1) * std::pow(2.0, exponent(engine)));
    }
    auto a = column(x);
    expectValues(call("kelpin", {a.get(), a.get()}).real, {v(0), v(0), v(0)}, "a x a");
  }
}

TEST(DotProduct, WorkedExamples) {
  auto a = column({1, 2, 3});
  auto b = column({4, 5, 6});
  Outcome r = call("perrik", {a.get(), b.get()});
  EXPECT_EQ(r.dims, (std::vector<mwSize>{10, 1, 1}));
  expectValues(r.real, {v(32)}, "real");

  // The first operand is the conjugated one, whichever is complex.
  auto i = xvtest::makeDouble({3, 1}, {0, 0, 0}, {1, 0, 0});
  auto one = column({1, 0, 0});
  r = call("perrik", {i.get(), one.get()});
  expectValues(r.real, {v(0)}, "real");
  expectValues(*r.imaginary, {v(-1)}, "imaginary");
  r = call("perrik", {one.get(), i.get()});
  expectValues(*r.imaginary, {v(1)}, "imaginary");

  // The sign change comes last: a zero sum becomes -0.
  auto zeroImaginary = xvtest::makeDouble({3, 1}, {1, 2, 3}, {0, 0, 0});
  auto ones = column({1, 1, 1});
  expectValues(*call("perrik", {zeroImaginary.get(), ones.get()}).imaginary, {v(-0.0)}, "-0");

  // Summation from component 0: 2^64 + 1 rounds to 2^64 before -2^64 comes.
  auto big = column({18446744073709551616.0, 1, -18446744073709551616.0});
  // Adding the two large terms first would leave 1 instead.
  expectValues(call("perrik", {ones.get(), big.get()}).real, {v(0)}, "order");

  // Both complex: each component's pair is combined first.
  auto p = xvtest::makeDouble({3, 1}, {4294967296.0, -4294967296.0, 0}, {1, 0, 0});
  auto q = xvtest::makeDouble({3, 1}, {4294967296.0, 4294967296.0, 0}, {1, 0, 0});
  r = call("perrik", {p.get(), q.get()});
  // Component 0 gives 2^64 + 1, rounded to 2^64, and component 1 gives -2^64, so the sum is 0.
  // Summing all products of real parts before those of imaginary parts would give 1.
  expectValues(r.real, {v(0)}, "real");
  expectValues(*r.imaginary, {v(0)}, "imaginary");
}

// Within each component the two products have the same factors and cancel exactly, even after
// rounding. The expected +0 also fixes where the sign goes: negating a finished zero sum, as
// happens with a real second operand, would give -0.
TEST(DotProduct, AComplexVectorWithItselfHasImaginaryPartPositiveZero) {
  std::mt19937_64 engine(7);
  std::uniform_real_distribution<double> value(-1e6, 1e6);
  for (int k = 0; k < 100; ++k) {
    auto a = xvtest::makeDouble({3, 1}, {value(engine), value(engine), value(engine)},
                                {value(engine), value(engine), value(engine)});
    expectValues(*call("perrik", {a.get(), a.get()}).imaginary, {v(0)}, "imaginary");
  }
}

TEST(Scaling, WorkedExamples) {
  auto a = column({1, 2, 3});
  auto two = xvtest::makeDouble({1, 1}, {2});
  Outcome r = call("tagsel", {a.get(), two.get()});
  EXPECT_EQ(r.dims, (std::vector<mwSize>{10, 3, 1}));
  expectValues(r.real, {v(2), v(4), v(6)}, "real");

  auto ones = column({1, 1, 1});
  auto infPlusI = xvtest::makeDouble({1, 1}, {HUGE_VAL}, {1});
  r = call("tagsel", {ones.get(), infPlusI.get()});
  expectValues(r.real, {v(kInf), v(kInf), v(kInf)}, "real");
  // The vector has no imaginary part, so only 1*1 is formed. Treating the missing part as zero
  // would add 0*Inf and turn these values into NaN.
  expectValues(*r.imaginary, {v(1), v(1), v(1)}, "imaginary");

  auto twoPlusZeroI = xvtest::makeDouble({1, 1}, {2}, {0});
  r = call("tagsel", {a.get(), twoPlusZeroI.get()});
  expectValues(*r.imaginary, {v(0), v(0), v(0)}, "imaginary");

  // The real-parts product is rounded (tie to even) before 1 is subtracted.
  const double c = 1 + std::ldexp(1.0, -32);
  auto x = xvtest::makeDouble({3, 1}, {c, 0, 0}, {1, 0, 0});
  auto s = xvtest::makeDouble({1, 1}, {c}, {1});
  r = call("tagsel", {x.get(), s.get()});
  // c*c is 1 + 2^-31 + 2^-64, and the last term is half a unit in the last place, so the tie goes
  // to 1 + 2^-31. Subtracting 1 leaves 2^-31; an unrounded product would leave 2^-31 + 2^-64.
  EXPECT_EQ(notation::rawHex(r.real[0]), notation::rawHex(v(std::ldexp(1.0, -31))));

  auto zero = xvtest::makeDouble({3, 1}, {0, 1, 2});
  auto inf = xvtest::makeDouble({1, 1}, {HUGE_VAL});
  EXPECT_EQ(notation::rawHex(call("tagsel", {zero.get(), inf.get()}).real[0]),
            notation::rawHex(kDefaultNaN));
}

TEST(Sum, WorkedExamples) {
  auto a = column({1, 2, 3});
  auto b = column({4, 5, 6});
  Outcome r = call("quomar", {a.get(), b.get()});
  EXPECT_EQ(r.dims, (std::vector<mwSize>{10, 3, 1}));
  expectValues(r.real, {v(5), v(7), v(9)}, "real");

  Values sums = {v(1), v(1), kLargest};
  Values addends = {v(std::ldexp(1.0, -63)), v(std::ldexp(1.0, -64)), kLargest};
  auto x = extendedColumn(sums);
  auto y = extendedColumn(addends);
  // 2^-63 is the last place of 1 and survives; 2^-64 is a tie that goes to the even 1; doubling
  // the largest finite value overflows to infinity.
  expectValues(call("quomar", {x.get(), y.get()}).real, {kOnePlusUlp, v(1), v(kInf)}, "rounding");
  auto pos = extendedColumn({v(kInf), v(0), v(0)});
  auto neg = extendedColumn({v(-kInf), v(0), v(0)});
  EXPECT_EQ(notation::rawHex(call("quomar", {pos.get(), neg.get()}).real[0]),
            notation::rawHex(kDefaultNaN));
}

// An imaginary block of one operand only reaches the result as stored: signed
// zeros and NaN payloads included, replicated when it belongs to the single vector.
TEST(Sum, ACarriedImaginaryBlockKeepsEveryBit) {
  const Ext80 payloadNaN = {0x21, 0x43, 0x65, 0x87, 0, 0, 0, 0xC0, 0xFF, 0x7F};
  // The quiet bit is clear here. Arithmetic on this value would set it, so finding it unchanged in
  // the result shows that the block was copied and not added to zero.
  const Ext80 signallingNaN = {1, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xFF};
  const Values single = {v(-0.0), payloadNaN, signallingNaN};
  const Values realOnes = {v(1), v(1), v(1)};
  auto complexSingle = extendedColumn(realOnes, &single);
  // With n = 1 both operands are single vectors; with n = 4 the single vector's imaginary block
  // must appear once for each column.
  for (mwSize n : {mwSize{1}, mwSize{4}}) {
    Values many;
    for (mwSize k = 0; k < 3 * n; ++k) {
      many.push_back(v(static_cast<double>(k)));
    }
    auto array = xvtest::makeExtended({3, n}, many);
    Values expected;
    for (mwSize k = 0; k < n; ++k) {
      expected.insert(expected.end(), single.begin(), single.end());
    }
    expectValues(*call("quomar", {complexSingle.get(), array.get()}).imaginary, expected,
                 "single first");
    expectValues(*call("quomar", {array.get(), complexSingle.get()}).imaginary, expected,
                 "single second");
  }
  Values imaginary = {v(-0.0), payloadNaN, v(0), v(0), v(0), signallingNaN};
  Values real = {v(1), v(2), v(3), v(4), v(5), v(6)};
  auto complexArray = xvtest::makeExtended({3, 2}, real, &imaginary);
  auto realArray = xvtest::makeExtended({3, 2}, real);
  expectValues(*call("quomar", {realArray.get(), complexArray.get()}).imaginary, imaginary,
               "same shape");
  expectValues(*call("quomar", {complexArray.get(), realArray.get()}).imaginary, imaginary,
               "same shape, mirrored");
}

TEST(Measures, WorkedExamples) {
  auto real = extendedColumn({v(3), v(4), v(0)});
  const Values imaginaryParts = {v(4), v(0), v(0)};
  auto complex = extendedColumn({v(3), v(0), v(0)}, &imaginaryParts);
  // Both inputs have squared norm 9 + 16 = 25, once from two components and once from the two
  // parts of 3 + 4i. The result is real even for the complex one.
  for (const mxArray *a : {real.get(), complex.get()}) {
    Outcome length = call("lirnet", {a});
    expectValues(length.real, {v(5)}, "length");
    EXPECT_FALSE(length.imaginary);
    EXPECT_EQ(length.dims, (std::vector<mwSize>{10, 1, 1}));
    expectValues(call("gorlen", {a}).real, {v(25)}, "squared norm");
  }
  // The result is returned as ans when no output is asked for.
  EXPECT_EQ(call("lirnet", {real.get()}, 0).real.size(), 1u);

  // The leading 3 becomes 1 behind the byte dimension, and the other dims follow unchanged. A lone
  // {3} gains no trailing 1.
  struct {
    std::vector<mwSize> in, out;
  } shapes[] = {{{3, 4}, {10, 1, 4}}, {{3, 2, 5}, {10, 1, 2, 5}}, {{3}, {10, 1}}};
  for (const auto &shape : shapes) {
    std::size_t count = 1;
    for (mwSize d : shape.in) {
      count *= d;
    }
    auto a = xvtest::makeExtended(shape.in, Values(count, v(2)));
    EXPECT_EQ(call("gorlen", {a.get()}).dims, shape.out);
  }
}

#if XV_HAVE_X87
unsigned short controlWord() {
  unsigned short word;
  __asm__ __volatile__("fnstcw %0" : "=m"(word));
  return word;
}

void setControlWord(unsigned short word) {
  __asm__ __volatile__("fldcw %0" : : "m"(word));
}

// Every call that reaches a kernel leaves the x87 unit in its reset state:
// 64-bit precision, round to nearest, every exception masked.
TEST(X87State, ACallLeavesTheResetControlWord) {
  auto vector = column({1, 2, 3});
  auto scalar = xvtest::makeDouble({1, 1}, {2});
  auto extendedVector = extendedColumn({v(3), v(4), v(0)});
  for (const PluginInfo &info : kPlugins) {
    // The one-operand plug-ins take extended objects only; tagsel's second
    // operand is its scalars.
    std::vector<const mxArray *> inputs{extendedVector.get()};
    if (info.operands == 2) {
      // tagsel needs a row of scalars as its second operand and would refuse the 3 by 1 vector.
      inputs = {vector.get(), std::strcmp(info.name, "tagsel") == 0 ? scalar.get() : vector.get()};
    }
    const unsigned short saved = controlWord();
    // Precision and rounding both differ from the reset state, so a call that left the control
    // word alone would fail the check below.
    setControlWord(0x0A7F);  // 53-bit precision, round up
    mexhost::CallResult result = xvtest::plugin(info.name).call(1, inputs);
    const unsigned short after = controlWord();
    // The saved word goes back before the checks, so that neither they nor later tests run with
    // the altered precision and rounding.
    setControlWord(saved);
    EXPECT_FALSE(result.error) << info.name;
    EXPECT_EQ(after, 0x037F) << info.name;
  }
}
#endif

}  // namespace
