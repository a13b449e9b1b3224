// The ten-byte format: loads and stores copy every pattern, fields in the byte
// order the oracle's encoder uses, and the operand classes of the special
// encodings.
#include <gtest/gtest.h>

#include <cstdint>

#include "case_classes.hpp"
#include "soft_check.hpp"
#include "soft_extended.hpp"

namespace softtest {
namespace {

using softext::OperandClass;

// The oracle writes the bytes that load reads and reads the bytes that store writes, so a
// byte-order mistake shared by load and store cannot cancel itself out.
TEST(Format, LoadAndStoreKeepEveryPatternAtAnyOffset) {
  // 37 bytes are the last offset, 27, plus the ten bytes of a value, so the final load ends
  // exactly at the end of the block.
  unsigned char block[37] = {};
  for (const X80 &x : specialEncodings()) {
    for (int offset : {0, 3, 27}) {
      oracle::toBytes(x, block + offset);
      const softext::SoftExtended v = softext::load(block + offset);
      EXPECT_EQ(v.signif, oracle::significandField(x)) << x;
      EXPECT_EQ(v.signExp & 0x7FFF, oracle::exponentField(x)) << x;
      EXPECT_EQ((v.signExp & 0x8000) != 0, oracle::isNegative(x)) << x;
      // One guard byte stands on each side of the ten that store may write; either changes if it
      // starts early or runs over.
      unsigned char out[12] = {0xAA, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xAA};
      softext::store(out + 1, v);
      EXPECT_EQ(oracle::fromBytes(out + 1), x);
      EXPECT_EQ(out[0], 0xAA) << "a store writes ten bytes, no more";
      EXPECT_EQ(out[11], 0xAA) << "a store writes ten bytes, no more";
    }
  }
}

// A nonzero exponent field needs the integer bit set; without it the pattern is unsupported,
// whatever the fraction.
TEST(Format, OperandClasses) {
  using oracle::make;
  const struct {
    X80 value;
    OperandClass expected;
  } cases[] = {
      {make(true, 0, 0), OperandClass::zero},
      {make(false, 0, 1), OperandClass::finite},
      {make(false, 0, 0x8000000000000000ULL), OperandClass::finite},  // pseudo-denormal
      {make(true, 0x7FFE, ~0ULL), OperandClass::finite},
      {make(false, 0x7FFF, 0x8000000000000000ULL), OperandClass::infinity},
      {make(true, 0x7FFF, 0x8000000000000001ULL), OperandClass::nan},
      {make(false, 0x7FFF, 0xC000000000000000ULL), OperandClass::nan},
      {make(false, 0x7FFF, 0), OperandClass::unsupported},                      // pseudo-infinity
      {make(false, 0x7FFF, 0x4000000000000000ULL), OperandClass::unsupported},  // pseudo-NaN
      {make(false, 1, 0x7FFFFFFFFFFFFFFFULL), OperandClass::unsupported},       // unnormal
      {make(false, 0x3FFF, 0), OperandClass::unsupported},                      // pseudo-zero
  };
  for (const auto &c : cases) {
    EXPECT_EQ(softext::classify(toSoft(c.value)), c.expected) << c.value;
    // Finite is not enough for normal: the pseudo-denormal has its integer bit set but exponent
    // field 0, so it must classify as finite and still not be normal.
    EXPECT_EQ(softext::isNormal(toSoft(c.value)),
              c.expected == OperandClass::finite && oracle::exponentField(c.value) != 0)
        << c.value;
  }
}

}  // namespace
}  // namespace softtest
