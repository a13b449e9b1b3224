// The model against the unit it stands for, bit for bit, on millions of
// generated operands per operation. A disagreement prints the operands in hex
// and the seed that replays it.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>

#include "case_generator.hpp"
#include "extended_value.hpp"
#include "x87_model.hpp"

// There is no unit to compare with elsewhere.
#if XV_HAVE_X87
#include "hardware_ops.hpp"

namespace oracle {
namespace {

constexpr std::uint64_t kCases = 2'000'000;
constexpr int kShown = 8;

using BinaryOp = X80 (*)(const X80 &, const X80 &);
using UnaryOp = X80 (*)(const X80 &);

void expectBinaryAgreement(const char *name, BinaryOp model, BinaryOp unit, std::uint64_t seed,
                           std::uint64_t wanted = kCases) {
  CaseGenerator gen(seed);
  const std::uint64_t cases = hardware::caseCount(wanted);
  std::uint64_t mismatches = 0;
  std::ostringstream shown;
  for (std::uint64_t i = 0; i < cases; ++i) {
    X80 a, b;
    gen.pair(a, b);
    const X80 expected = unit(a, b);
    const X80 got = model(a, b);
    if (got != expected && mismatches++ < kShown) {
      shown << "  case " << i << ": " << hex(a) << " " << name << " " << hex(b) << ": unit "
            << hex(expected) << ", model " << hex(got) << "\n";
    }
  }
  EXPECT_EQ(mismatches, 0U) << name << ", seed 0x" << std::hex << seed << std::dec << ", " << cases
                            << " cases\n"
                            << shown.str();
}

void expectUnaryAgreement(const char *name, UnaryOp model, UnaryOp unit, std::uint64_t seed,
                          std::uint64_t wanted = kCases) {
  CaseGenerator gen(seed);
  const std::uint64_t cases = hardware::caseCount(wanted);
  std::uint64_t mismatches = 0;
  std::ostringstream shown;
  for (std::uint64_t i = 0; i < cases; ++i) {
    // Every other operand is an exact square or near one, so that sqrt
    // also meets exact results and values next to them.
    X80 a = gen.next();
    if (i % 2 == 1) a = mul(a, a);
    const X80 expected = unit(a);
    const X80 got = model(a);
    if (got != expected && mismatches++ < kShown) {
      shown << "  case " << i << ": " << name << " " << hex(a) << ": unit " << hex(expected)
            << ", model " << hex(got) << "\n";
    }
  }
  EXPECT_EQ(mismatches, 0U) << name << ", seed 0x" << std::hex << seed << std::dec << ", " << cases
                            << " cases\n"
                            << shown.str();
}

// The harness itself first: exact results fix the operand order of each
// instruction, so a reversed subtraction cannot pass as agreement.
TEST(UnitHarness, OperandOrderOnExactCases) {
  const X80 five = fromInt64(5), three = fromInt64(3);
  EXPECT_EQ(hardware::sub(five, three), fromInt64(2));
  EXPECT_EQ(hardware::sub(three, five), fromInt64(-2));
  EXPECT_EQ(hardware::add(five, three), fromInt64(8));
  EXPECT_EQ(hardware::mul(five, three), fromInt64(15));
  EXPECT_EQ(hardware::sqrt(fromInt64(9)), three);
  EXPECT_EQ(hardware::neg(five), fromInt64(-5));
  EXPECT_EQ(hardware::div(fromInt64(6), three), fromInt64(2));
  EXPECT_EQ(hardware::div(three, fromInt64(6)), make(false, 0x3FFE, 0x8000000000000000ULL));
  EXPECT_EQ(hardware::rem(fromInt64(7), three), fromInt64(1));
  EXPECT_EQ(hardware::rem(three, fromInt64(7)), three);
  // -2.5 down, up and toward zero.
  const X80 negTwoAndAHalf = make(true, 0x4000, 0xA000000000000000ULL);
  EXPECT_EQ(hardware::rndint(negTwoAndAHalf, 1), fromInt64(-3));
  EXPECT_EQ(hardware::rndint(negTwoAndAHalf, 2), fromInt64(-2));
  EXPECT_EQ(hardware::rndint(negTwoAndAHalf, 3), fromInt64(-2));
}

TEST(ModelAgreesWithUnit, Add) {
  expectBinaryAgreement("+", add, hardware::add, 0x5EED0001);
}
TEST(ModelAgreesWithUnit, Subtract) {
  expectBinaryAgreement("-", sub, hardware::sub, 0x5EED0002);
}
TEST(ModelAgreesWithUnit, Multiply) {
  expectBinaryAgreement("*", mul, hardware::mul, 0x5EED0003);
}
TEST(ModelAgreesWithUnit, Divide) {
  expectBinaryAgreement("/", div, hardware::div, 0x5EED0006);
}
// The unit takes up to some 260 reduction steps on the widest exponent
// differences: a tenth of the cases.
TEST(ModelAgreesWithUnit, Remainder) {
  expectBinaryAgreement("rem", rem, hardware::rem, 0x5EED0007, kCases / 10);
}

X80 modelFloor(const X80 &a) {
  return integral(a, Integral::down);
}
X80 modelCeil(const X80 &a) {
  return integral(a, Integral::up);
}
X80 modelFix(const X80 &a) {
  return integral(a, Integral::towardZero);
}
X80 unitFloor(const X80 &a) {
  return hardware::rndint(a, 1);
}
X80 unitCeil(const X80 &a) {
  return hardware::rndint(a, 2);
}
X80 unitFix(const X80 &a) {
  return hardware::rndint(a, 3);
}

// The three directed roundings the unit has, a third of the cases each;
// halves away from zero it has not, and the model's own tests cover them.
TEST(ModelAgreesWithUnit, ToIntegers) {
  expectUnaryAgreement("floor", modelFloor, unitFloor, 0x5EED0008, kCases / 3);
  expectUnaryAgreement("ceil", modelCeil, unitCeil, 0x5EED0009, kCases / 3);
  expectUnaryAgreement("fix", modelFix, unitFix, 0x5EED000A, kCases / 3);
}

TEST(ModelAgreesWithUnit, ChangeSign) {
  expectUnaryAgreement("neg", neg, hardware::neg, 0x5EED0004);
}
TEST(ModelAgreesWithUnit, SquareRoot) {
  expectUnaryAgreement("sqrt", sqrt, hardware::sqrt, 0x5EED0005);
}

}  // namespace
}  // namespace oracle
#endif
