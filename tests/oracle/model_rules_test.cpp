// The model's rules on cases worked out by hand: the format, exact and tie
// roundings, denormal results, signed zeros, invalid operations, unsupported
// encodings, NaN propagation and the loads of the narrower types.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "x87_model.hpp"

namespace oracle {
namespace {

// With this bit set under a nonzero exponent a value is in its normal form; the constants below
// clear it on purpose to reach the encodings the model must reject.
constexpr std::uint64_t kInt = 0x8000000000000000ULL;  // the explicit integer bit

// Puts the raw fields together as given, with no normalising, so the tests can spell denormals,
// unnormals and pseudo-values bit by bit. The value is significand x 2^(exponent - 16383 - 63),
// with exponent 0 scaled like exponent 1.
X80 pos(std::uint16_t exponent, std::uint64_t significand) {
  return make(false, exponent, significand);
}
X80 minus(std::uint16_t exponent, std::uint64_t significand) {
  return make(true, exponent, significand);
}

// 2^63 x 2^(0x3FFF - 16383 - 63) = 2^0. One step in the exponent field doubles or halves the
// value, as in the next two constants.
const X80 kOne = pos(0x3FFF, kInt);
const X80 kTwo = pos(0x4000, kInt);
const X80 kHalf = pos(0x3FFE, kInt);
// The largest finite value: exponent 0x7FFE is the last one before infinities and NaNs, and all 64
// significand bits are set.
const X80 kMax = pos(0x7FFE, ~0ULL);
const X80 kInf = pos(0x7FFF, kInt);
const X80 kZero = pos(0, 0);
const X80 kNegZero = minus(0, 0);
const X80 kMinNormal = pos(1, kInt);
// Unsupported because the exponent is neither zero nor all ones while the integer bit is clear.
// Its bits would read as 1, yet every arithmetic use below expects the default NaN.
const X80 kUnnormal = pos(0x4000, 0x4000000000000000ULL);
// The exponent of an infinity or NaN with the integer bit clear; these two are unsupported
// encodings as well, not an infinity and a NaN.
const X80 kPseudoInf = pos(0x7FFF, 0);
const X80 kPseudoNaN = pos(0x7FFF, 0x4000000000000001ULL);
// Signalling because bit 62, the quiet bit, is clear. Setting that bit gives exactly the pattern
// of kQNaN, so a quieted kSNaN and kQNaN cannot be told apart.
const X80 kSNaN = pos(0x7FFF, kInt | 1);
const X80 kQNaN = pos(0x7FFF, 0xC000000000000001ULL);

// One row of a table. The operation runs while the row is built, so every result of a table exists
// before the first comparison.
struct Case {
  const char *why;
  X80 got;
  X80 expected;
};

// EXPECT rather than ASSERT, so one wrong row doesn't hide the rows after it; the row's text
// identifies it in the failure message.
void expectAll(const std::vector<Case> &cases) {
  for (const Case &c : cases) EXPECT_EQ(c.got, c.expected) << c.why;
}

// The hex form lists the bytes in memory order, lowest first: eight of significand, then two of
// sign and exponent. For -2 the last two are 0x8000 | 0x4000 = 0xC000, printed as 00C0.
TEST(Format, WorkedEncodingsAndHex) {
  EXPECT_EQ(hex(kOne), "#0000000000000080FF3F");
  EXPECT_EQ(hex(fromInt64(-2)), "#000000000000008000C0");
  EXPECT_EQ(hex(fromInt64(3)), "#00000000000000C00040");
  EXPECT_EQ(hex(kHalf), "#0000000000000080FE3F");
  // All ten bytes of this pattern differ, so a swapped or dropped byte shows up. The integer bit
  // is clear, which also shows that make() stores the significand as given.
  const X80 odd = make(true, 0x1234, 0x0123456789ABCDEFULL);
  EXPECT_TRUE(isNegative(odd));
  EXPECT_EQ(exponentField(odd), 0x1234);
  EXPECT_EQ(significandField(odd), 0x0123456789ABCDEFULL);
  // Through bytes at an odd offset and back.
  unsigned char block[23] = {};
  // Ten bytes from offset 13 end at index 22, the last of the block. That byte holds the sign and
  // the top exponent bits: 0x80 | 0x12 = 0x92.
  toBytes(odd, block + 13);
  EXPECT_EQ(fromBytes(block + 13), odd);
  EXPECT_EQ(block[13], 0xEF);
  EXPECT_EQ(block[22], 0x92);
}

// One unit in the last place is 2^-63 just above 1 but 2^-64 just below it, so the tie sits at
// 2^-64 when adding to 1 and at 2^-65 when subtracting from it. In the square, (1 + 2^-32)^2 = 1 +
// 2^-31 + 2^-64, and the last term is exactly half a unit.
TEST(Rounding, ExactTiesAndCarries) {
  expectAll({
      {"1 + 2^-63 is exact", add(kOne, pos(0x3FC0, kInt)), pos(0x3FFF, kInt | 1)},
      {"1 + 2^-64 ties to the even 1", add(kOne, pos(0x3FBF, kInt)), kOne},
      {"(1 + 2^-63) + 2^-64 ties to the even 1 + 2^-62",
       add(pos(0x3FFF, kInt | 1), pos(0x3FBF, kInt)), pos(0x3FFF, kInt | 2)},
      {"1 + 3 x 2^-65 is above the tie", add(kOne, pos(0x3FBF, 0xC000000000000000ULL)),
       pos(0x3FFF, kInt | 1)},
      {"1 - 2^-64 is exact below 1", sub(kOne, pos(0x3FBF, kInt)), pos(0x3FFE, ~0ULL)},
      {"1 - 2^-65 ties to the even 1", sub(kOne, pos(0x3FBE, kInt)), kOne},
      {"(1 + 2^-32)^2 ties to the even 1 + 2^-31",
       mul(pos(0x3FFF, kInt | 1ULL << 31), pos(0x3FFF, kInt | 1ULL << 31)),
       pos(0x3FFF, kInt | 1ULL << 32)},
      {"all ones + half an ulp carries into the exponent",
       add(pos(0x3FFF, ~0ULL), pos(0x3FBF, kInt)), kTwo},
      {"5 - 3", sub(fromInt64(5), fromInt64(3)), kTwo},
      {"3 - 5", sub(fromInt64(3), fromInt64(5)), fromInt64(-2)},
      {"sqrt 2", sqrt(kTwo), pos(0x3FFF, 0xB504F333F9DE6484ULL)},
      {"sqrt 4", sqrt(fromInt64(4)), kTwo},
      {"sqrt of the denormal 2^-16444", sqrt(pos(0, 2)), pos(0x3FFF - 8222, kInt)},
  });
}

// The last place of the maximum is worth 2^16320. The addend with exponent 0x7FFE - 65 is 2^16318,
// a quarter of that, so the sum rounds back; an addend of half a unit would tie, go to even and
// overflow.
TEST(Rounding, OverflowGivesInfinity) {
  expectAll({
      {"max + max", add(kMax, kMax), kInf},
      {"max * 2", mul(kMax, kTwo), kInf},
      {"-max * 2", mul(neg(kMax), kTwo), neg(kInf)},
      {"-max - max", sub(neg(kMax), kMax), neg(kInf)},
      {"max + an ulp below the tie stays max", add(kMax, pos(0x7FFE - 65, kInt)), kMax},
      {"sqrt of infinity", sqrt(kInf), kInf},
  });
}

// One unit here is 2^-16445, the lowest significand bit at exponent 0. Results must be rounded
// from the exact value straight to this unit; rounding to 64 bits first and then again could move
// a tie. When rounding reaches 2^63 units the integer bit is set, and the exponent field has to
// become 1. A pseudo-denormal input, exponent 0 with the integer bit set, is accepted, but the
// result comes out in the normal encoding.
TEST(Denormals, RoundedOnceAtTheirOwnPosition) {
  expectAll({
      {"smallest normal / 2", mul(kMinNormal, kHalf), pos(0, 0x4000000000000000ULL)},
      {"1 unit / 2 ties to the even 0", mul(pos(0, 1), kHalf), kZero},
      {"-1 unit / 2 keeps its sign", mul(minus(0, 1), kHalf), kNegZero},
      {"3 units / 2 ties to 2", mul(pos(0, 3), kHalf), pos(0, 2)},
      {"5 units / 2 ties to 2", mul(pos(0, 5), kHalf), pos(0, 2)},
      {"7 units x 0.75 = 5.25 rounds to 5", mul(pos(0, 7), pos(0x3FFE, 0xC000000000000000ULL)),
       pos(0, 5)},
      {"rounding up to the smallest normal makes it normal", mul(pos(1, ~0ULL), kHalf), kMinNormal},
      {"largest denormal + 1 unit", add(pos(0, ~0ULL >> 1), pos(0, 1)), kMinNormal},
      {"smallest normal - largest denormal", sub(kMinNormal, pos(0, ~0ULL >> 1)), pos(0, 1)},
      {"a product far below the range", mul(minus(0, 1), pos(0, 1)), kNegZero},
      {"pseudo-denormal + 0 is the number it stands for", add(pos(0, kInt), kZero), kMinNormal},
      {"pseudo-denormal * 1", mul(pos(0, kInt | 5), kOne), pos(1, kInt | 5)},
      {"denormal * 1 stays denormal", mul(pos(0, 12345), kOne), pos(0, 12345)},
  });
}

// An exact cancellation of nonzero values gives +0 whatever the operands' signs, and a sum is -0
// only if both addends are. Subtraction follows by flipping the second sign: -0 - +0 is -0 + -0.
// Products take the exclusive or of the signs, zeros included.
TEST(SignedZeros, RoundToNearestRules) {
  expectAll({
      {"x - x", sub(fromInt64(7), fromInt64(7)), kZero},
      {"-x - -x", sub(fromInt64(-3), fromInt64(-3)), kZero},
      {"1 + -1", add(kOne, fromInt64(-1)), kZero},
      {"-0 + -0", add(kNegZero, kNegZero), kNegZero},
      {"+0 + -0", add(kZero, kNegZero), kZero},
      {"-0 + +0", add(kNegZero, kZero), kZero},
      {"-0 - +0", sub(kNegZero, kZero), kNegZero},
      {"-0 - -0", sub(kNegZero, kNegZero), kZero},
      {"+0 * -5", mul(kZero, fromInt64(-5)), kNegZero},
      {"-0 * -0", mul(kNegZero, kNegZero), kZero},
      {"sqrt -0", sqrt(kNegZero), kNegZero},
  });
}

// The default NaN is negative with only the integer and quiet bits set. The last two rows are the
// counterpart: infinities that don't conflict give an ordinary infinity.
TEST(Invalid, GivesTheDefaultNaN) {
  const X80 nan = defaultNaN();
  EXPECT_EQ(hex(nan), "#00000000000000C0FFFF");
  expectAll({
      {"inf + -inf", add(kInf, neg(kInf)), nan},
      {"inf - inf", sub(kInf, kInf), nan},
      {"0 * inf", mul(kZero, kInf), nan},
      {"-inf * -0", mul(neg(kInf), kNegZero), nan},
      {"sqrt -1", sqrt(fromInt64(-1)), nan},
      {"sqrt -inf", sqrt(neg(kInf)), nan},
      {"sqrt of a negative denormal", sqrt(minus(0, 1)), nan},
      {"inf - -inf is no invalid", sub(kInf, neg(kInf)), kInf},
      {"inf * -2", mul(kInf, fromInt64(-2)), neg(kInf)},
  });
}

// The remainder belongs to a quotient cut toward zero, so it takes the dividend's sign, even when
// it is zero: -7 = -2 x 3 - 1. For 2^16383 the remainder by 3 is 2 because the power is odd. The
// value 0.5 - 2^-65 guards the rounding to nearest: adding 0.5 first would tie at 1 - 2^-65, round
// to 1 and give the wrong integer.
TEST(Quotients, RoundedOnceRemaindersExactIntegersSigned) {
  const X80 three = fromInt64(3);
  const X80 nan = defaultNaN();
  expectAll({
      {"1/3 rounds up", div(kOne, three), pos(0x3FFD, 0xAAAAAAAAAAAAAAABULL)},
      {"6/3", div(fromInt64(6), three), kTwo},
      {"smallest denormal / 2 ties to zero", div(pos(0, 1), kTwo), kZero},
      {"1/-0", div(kOne, kNegZero), neg(kInf)},
      {"0/0", div(kZero, kZero), nan},
      {"inf/inf", div(kInf, kInf), nan},
      {"rem(-7, 3)", rem(fromInt64(-7), three), fromInt64(-1)},
      {"rem(7, -3)", rem(fromInt64(7), fromInt64(-3)), kOne},
      {"rem(-6, 3) is -0", rem(fromInt64(-6), three), kNegZero},
      {"rem(2^16383, 3)", rem(pos(0x7FFE, kInt), three), kTwo},
      {"rem(1, inf)", rem(kOne, kInf), kOne},
      {"rem(inf, 1)", rem(kInf, kOne), nan},
      {"rem(1, 0)", rem(kOne, kZero), nan},
      {"floor(-0.5)", integral(neg(kHalf), Integral::down), fromInt64(-1)},
      {"ceil(-0.5) is -0", integral(neg(kHalf), Integral::up), kNegZero},
      {"fix(-0.5) is -0", integral(neg(kHalf), Integral::towardZero), kNegZero},
      {"round(-0.5) is -1", integral(neg(kHalf), Integral::nearestAway), fromInt64(-1)},
      {"round(0.5 - 2^-65) is 0", integral(pos(0x3FFD, ~0ULL), Integral::nearestAway), kZero},
      {"floor of a signalling NaN is quieted", integral(kSNaN, Integral::down),
       pos(0x7FFF, 0xC000000000000001ULL)},
      {"ceil of an unnormal", integral(kUnnormal, Integral::up), nan},
  });
}

// The encoding has to be checked before anything else. Otherwise a NaN in the other operand would
// be propagated, and exponent 5 with a zero significand would pass for a zero.
TEST(Invalid, UnsupportedEncodingsAreInvalidOperands) {
  const X80 nan = defaultNaN();
  expectAll({
      {"unnormal + 1", add(kUnnormal, kOne), nan},
      {"1 * pseudo-infinity", mul(kOne, kPseudoInf), nan},
      {"pseudo-NaN - quiet NaN", sub(kPseudoNaN, kQNaN), nan},
      {"unnormal + signalling NaN: the encoding wins", add(kUnnormal, kSNaN), nan},
      {"zero significand with exponent 5, times 0", mul(pos(5, 0), kZero), nan},
      {"sqrt unnormal", sqrt(kUnnormal), nan},
      {"sqrt pseudo-infinity", sqrt(kPseudoInf), nan},
  });
  // The sign change touches the sign bit only, whatever the pattern.
  EXPECT_EQ(neg(kUnnormal), minus(0x4000, 0x4000000000000000ULL));
  EXPECT_EQ(neg(kPseudoNaN), minus(0x7FFF, 0x4000000000000001ULL));
}

// With two NaNs the larger significand is chosen from the stored bits and only then quieted.
// Quieting first would turn 0xBFFF... into 0xFFFF..., which would beat kQNaN and break that row.
// Subtraction doesn't flip the sign of a NaN operand.
TEST(NaNs, PropagationAndQuieting) {
  const X80 quietedS = pos(0x7FFF, 0xC000000000000001ULL);
  const X80 negQ2 = minus(0x7FFF, 0xC000000000000002ULL);
  expectAll({
      {"signalling + 1 is quieted", add(kSNaN, kOne), quietedS},
      {"1 * signalling is quieted", mul(kOne, kSNaN), quietedS},
      {"0 * quiet NaN is that NaN, not invalid", mul(kZero, kQNaN), kQNaN},
      {"inf + quiet NaN", add(kInf, negQ2), negQ2},
      {"1 - quiet NaN keeps the NaN's sign", sub(kOne, kQNaN), kQNaN},
      {"-NaN - 1", sub(negQ2, kOne), negQ2},
      {"larger significand wins", add(kQNaN, negQ2), negQ2},
      {"larger significand wins in the other order", mul(negQ2, kQNaN), negQ2},
      {"stored quiet bit counts: quiet beats a signalling NaN with a larger payload",
       add(pos(0x7FFF, 0xBFFFFFFFFFFFFFFFULL), kQNaN), kQNaN},
      {"equal significands: the positive one", add(neg(kQNaN), kQNaN), kQNaN},
      {"equal significands, other order", sub(kQNaN, neg(kQNaN)), kQNaN},
      {"equal signalling significands: the positive one, quieted", mul(neg(kSNaN), kSNaN),
       quietedS},
      {"sqrt of a signalling NaN", sqrt(minus(0x7FFF, kInt | 1)),
       minus(0x7FFF, 0xC000000000000001ULL)},
      {"sqrt of a negative quiet NaN is that NaN", sqrt(negQ2), negQ2},
      {"neg does not quiet", neg(kSNaN), minus(0x7FFF, kInt | 1)},
      {"neg of the default NaN", neg(defaultNaN()), pos(0x7FFF, 0xC000000000000000ULL)},
  });
}

TEST(Loads, NarrowTypesWidenExactly) {
  // Copies the bit pattern, since signalling NaNs and the smallest denormals are awkward or
  // impossible to write as literals.
  auto fromDoubleBits = [](std::uint64_t bits) {
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return fromDouble(d);
  };
  auto fromFloatBits = [](std::uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return fromFloat(f);
  };
  // A double's fraction moves up 11 bits and a float's 40, so payload bit 0 lands at 0x800 or at
  // 0x10000000000, with the quiet bit added. Denormals of the narrower types are normalised, as
  // the wider exponent range holds them. The smallest int64 needs care because its magnitude,
  // 2^63, has no positive int64.
  expectAll({
      {"1.0", fromDouble(1.0), kOne},
      {"-2.0", fromDouble(-2.0), fromInt64(-2)},
      {"0.1", fromDouble(0.1), pos(0x3FFB, 0xCCCCCCCCCCCCD000ULL)},
      {"double 2^-1074 is normal here", fromDoubleBits(1), pos(0x3FFF - 1074, kInt)},
      {"double 3 x 2^-1074", fromDoubleBits(3), pos(0x3FFF - 1073, 0xC000000000000000ULL)},
      {"signalling double NaN arrives quiet", fromDoubleBits(0x7FF0000000000001ULL),
       pos(0x7FFF, 0xC000000000000800ULL)},
      {"-inf", fromDouble(-std::numeric_limits<double>::infinity()), neg(kInf)},
      {"-0.0", fromDouble(-0.0), kNegZero},
      {"1.5f", fromFloat(1.5f), pos(0x3FFF, 0xC000000000000000ULL)},
      {"float 2^-149", fromFloatBits(1), pos(0x3FFF - 149, kInt)},
      {"signalling float NaN arrives quiet", fromFloatBits(0xFF800001U),
       minus(0x7FFF, 0xC000010000000000ULL)},
      {"-0.0f", fromFloat(-0.0f), kNegZero},
      {"int64 min", fromInt64(std::numeric_limits<std::int64_t>::min()), minus(0x403E, kInt)},
      {"int64 max", fromInt64(std::numeric_limits<std::int64_t>::max()), pos(0x403D, ~0ULL << 1)},
      {"-1", fromInt64(-1), minus(0x3FFF, kInt)},
      {"0", fromInt64(0), kZero},
  });
}

}  // namespace
}  // namespace oracle
