/*
 * Lays out a fixed table of operations, operands and expected results for an 80-bit extended
 * format with an explicit integer bit. Two small helpers turn an exponent field and a significand
 * into a signed value, the named constants hold encodings that recur, and the table is put
 * together from both on the first call. Signed zeros and NaNs cannot be told apart by a numeric
 * comparison, so the rows state encodings and not numbers. They run by theme, from alignment and
 * ties through denormals, overflow and NaNs to division, remainders and rounding to an integer,
 * and no row depends on another.
 */
#include "corner_cases.hpp"

#include <cstdint>

namespace softtest {
namespace {

using oracle::make;

// The explicit integer bit, bit 63. Alone it is the significand of a power of two, and kInt | n
// lies n last places above it: p(0x3FFF, kInt | 1) is 1 + 2^-63. With exponent 0 it makes a
// pseudo-denormal, equal in value to the smallest normal p(1, kInt), which is why such operands
// are expected to come out of an addition of 0 with exponent 1.
constexpr std::uint64_t kInt = 0x8000000000000000ULL;
// The largest significand, just under 2: p(0x3FFE, kOnes) is 1 - 2^-64. It is odd, so a tie above
// it rounds up and carries into the next exponent, while kOnes - 1 is even and stays. kOnes >> 1
// clears the integer bit and, with exponent 0, gives the largest denormal.
constexpr std::uint64_t kOnes = ~0ULL;

// The value is significand x 2^(exponent - 16383 - 63), with exponent 0 scaled like 1. p(0x4001,
// 0xA000000000000000) is 1.25 x 4 = 5, and p(0x403D, kOnes) is (2^64 - 1) / 2 = 2^63 - 0.5. The
// rows rely on the fields going in as written, without normalising: p(0x4000, 0x4000000000000000)
// has to remain an unnormal.
X80 p(std::uint16_t exponent, std::uint64_t significand) {
  return make(false, exponent, significand);
}
// Sign and magnitude are separate, so a negative value has the same exponent and significand as
// its positive twin: m(0x3FFE, kInt) is -0.5.
X80 m(std::uint16_t exponent, std::uint64_t significand) {
  return make(true, exponent, significand);
}

// Exponent 0x3FFF is the bias, so the distance from it gives the power of two. The first row leans
// on that: 0x3FBE is 65 lower, and 1 - (1 + 2^-63) 2^-65 falls 2^-128 below the point halfway
// between 1 - 2^-64 and 1. It must go down to p(0x3FFE, kOnes); a subtraction that loses the
// 2^-128 sees a tie and returns 1.
const X80 kOne = p(0x3FFF, kInt);
// As a divisor it also gives remainders that are easy to work out: rem(2^16383, 3) is 2, because
// an odd power of 2 leaves 2 when divided by 3.
constexpr std::uint64_t kThree = 0xC000000000000000ULL;  // 3, 1.5, 6 with their exponents
const X80 kZero = p(0, 0);
// Equal to kZero as a number but a different encoding, and the rows depend on the difference: -0 +
// -0 keeps the sign, -0 - -0 gives +0, and 1/-0 gives the negative infinity. A negative result too
// small to represent also ends up here.
const X80 kNegZero = m(0, 0);
// This is (2 - 2^-63) x 2^16383. Its last place is 2^16320, so adding p(0x7FFE - 64, kInt) =
// 2^16319 is an exact tie, and as the significand is odd the even neighbour is the infinity.
// Adding p(0x7FFE - 65, kOnes), just under that half, leaves it unchanged.
const X80 kMax = p(0x7FFE, kOnes);
// The integer bit has to be set. The same exponent with significand 0 is a pseudo-infinity, which
// the table counts as unsupported and answers with kDefaultNaN.
const X80 kInf = p(0x7FFF, kInt);
// Expected for invalid operations such as inf - inf, 0/0 and sqrt(-1), and for arithmetic on an
// unsupported encoding even when the other operand is a NaN. A NaN operand beside a supported one
// is handed on instead, so 0 x NaN does not end here.
const X80 kDefaultNaN = m(0x7FFF, 0xC000000000000000ULL);
// The payload 5 keeps it apart from kDefaultNaN, so a result that replaces the operand's NaN by
// the default one does not match. A signalling NaN has bit 62 clear and comes out of arithmetic
// with it set: m(0x7FFF, kInt | 7) + 1 gives m(0x7FFF, 0xC000000000000007).
const X80 kQNaN5 = p(0x7FFF, 0xC000000000000005ULL);
// The same significand with the other sign, to bring out the tie rule: between equal significands
// the positive NaN wins in either order. Otherwise the larger significand wins, whatever its sign.
// Subtraction must not flip the sign of a NaN on the right, so 1 - kNegQNaN5 is kNegQNaN5.
const X80 kNegQNaN5 = m(0x7FFF, 0xC000000000000005ULL);

}  // namespace

// Built on the first call and kept for the rest of the program, so callers may hold on to the
// reference. The rows copy the constants above at that moment, so the first call belongs in
// running code and not in the initialiser of a global in another file, which has no fixed order
// with these constants.
const std::vector<Corner> &cornerCases() {
  using Op = Operation;
  // A row reads: reason, operation, a, b, expected result. The denormal products show why a result
  // is rounded only once. In units of the smallest denormal, p(1, kInt | 1) x p(0x3FF5, kInt +
  // 0x1FF) is 2^53 + 512/1024 + 511 x 2^-73, just above halfway, so 2^53 + 1. Rounding to 64 bits
  // first would drop the last term, leave an exact tie and end at the even 2^53.
  static const std::vector<Corner> table = {
      // Alignment past the significand: only the sticky bit decides.
      {"1 - (1 + 2^-63) 2^-65: halfway after the normalising shift but for the sticky bit", Op::sub,
       kOne, p(0x3FBE, kInt | 1), p(0x3FFE, kOnes)},
      {"the same as a sum of opposite signs", Op::add, kOne, m(0x3FBE, kInt | 1), p(0x3FFE, kOnes)},
      {"the same, both negative", Op::sub, m(0x3FFF, kInt), m(0x3FBE, kInt | 1), m(0x3FFE, kOnes)},
      {"2^1000 - (1 + 2^-63) 2^935", Op::sub, p(0x3FFF + 1000, kInt),
       p(0x3FFF + 1000 - 65, kInt | 1), p(0x3FFF + 999, kOnes)},
      {"1 - 2^-65 with nothing below: halfway, to the even 1", Op::sub, kOne, p(0x3FBE, kInt),
       kOne},
      {"1 - (1 + 2^-63) 2^-66: below halfway, back to 1", Op::sub, kOne, p(0x3FBD, kInt | 1), kOne},
      {"1 - 2^-200: far below, back to 1", Op::sub, kOne, p(0x3FFF - 200, kInt), kOne},
      {"1 + (1 + 2^-63) 2^-64: the whole of b in the extra bits, above halfway", Op::add, kOne,
       p(0x3FBF, kInt | 1), p(0x3FFF, kInt | 1)},
      // Differences that cancel into the bits below the significand.
      {"1 - (1 - 2^-64)", Op::sub, kOne, p(0x3FFE, kOnes), p(0x3FBF, kInt)},
      {"(1 + 2^-63) - (1 - 2^-64) = 3 x 2^-64", Op::sub, p(0x3FFF, kInt | 1), p(0x3FFE, kOnes),
       p(0x3FC0, 0xC000000000000000ULL)},
      {"(1 + 2^-62) - (1 - 2^-64) = 5 x 2^-64", Op::sub, p(0x3FFF, kInt | 2), p(0x3FFE, kOnes),
       p(0x3FC1, 0xA000000000000000ULL)},
      {"2^-16381 - (2 - 2^-63) 2^-16382: the smallest denormal", Op::sub, p(2, kInt), p(1, kOnes),
       p(0, 1)},
      // Exact ties.
      {"1 + 2^-64: halfway, to the even 1", Op::add, kOne, p(0x3FBF, kInt), kOne},
      {"(1 + 2^-63) + 2^-64: halfway, to the even 1 + 2^-62", Op::add, p(0x3FFF, kInt | 1),
       p(0x3FBF, kInt), p(0x3FFF, kInt | 2)},
      {"(1 + 2^-62) - 2^-64: halfway, to the even 1 + 2^-62", Op::sub, p(0x3FFF, kInt | 2),
       p(0x3FBF, kInt), p(0x3FFF, kInt | 2)},
      {"-1 - 2^-64: halfway, to the even -1", Op::sub, m(0x3FFF, kInt), p(0x3FBF, kInt),
       m(0x3FFF, kInt)},
      {"largest finite + half its last place: the even neighbour is the infinity", Op::add, kMax,
       p(0x7FFE - 64, kInt), kInf},
      {"an even significand at the top stays", Op::add, p(0x7FFE, kOnes - 1), p(0x7FFE - 64, kInt),
       p(0x7FFE, kOnes - 1)},
      {"(1 + 2^-32)^2: halfway, to the even 1 + 2^-31", Op::mul, p(0x3FFF, kInt | 1ULL << 31),
       p(0x3FFF, kInt | 1ULL << 31), p(0x3FFF, kInt | 1ULL << 32)},
      // Denormal results, rounded once at their own position.
      {"halfway at 10 places below, with bits that fall off every word below: up", Op::mul,
       p(1, kInt | 1), p(0x3FF5, kInt + 0x1FF), p(0, 0x0020000000000001ULL)},
      {"exactly halfway at 10 places below: to even", Op::mul, p(1, kInt), p(0x3FF5, kInt + 0x200),
       p(0, 0x0020000000000000ULL)},
      {"a tie one place below the smallest normal rounds up into it", Op::mul, p(1, kInt),
       p(0x3FFE, kOnes), p(1, kInt)},
      {"just over half the smallest denormal: up to it", Op::mul, p(0, 1), p(0x3FFE, kInt | 1),
       p(0, 1)},
      {"just over a quarter of the smallest denormal: zero", Op::mul, p(0, 1), p(0x3FFD, kInt | 1),
       kZero},
      {"two tiny factors of opposite signs: -0", Op::mul, m(0, 1), p(0, 1), kNegZero},
      // Overflow.
      {"largest + largest", Op::add, kMax, kMax, kInf},
      {"-largest - largest", Op::sub, m(0x7FFE, kOnes), kMax, m(0x7FFF, kInt)},
      {"largest + just under half its last place stays", Op::add, kMax, p(0x7FFE - 65, kOnes),
       kMax},
      {"(1 + 2^-63) largest", Op::mul, p(0x3FFF, kInt | 1), kMax, kInf},
      {"(2 - 2^-63) 2^16383 is the largest finite value, exactly", Op::mul, p(0x3FFF, kOnes),
       p(0x7FFE, kInt), kMax},
      // Denormal and pseudo-denormal operands.
      {"pseudo-denormal + pseudo-denormal", Op::add, p(0, kInt), p(0, kInt), p(2, kInt)},
      {"largest denormal + smallest denormal: the smallest normal", Op::add, p(0, kOnes >> 1),
       p(0, 1), p(1, kInt)},
      {"smallest denormal x 2^64", Op::mul, p(0, 1), p(0x3FFF + 64, kInt), p(2, kInt)},
      {"pseudo-denormal + 0 comes out normal", Op::add, p(0, kInt | 5), kNegZero, p(1, kInt | 5)},
      {"denormal - itself", Op::sub, m(0, 12345), m(0, 12345), kZero},
      {"sqrt of the smallest denormal: sqrt(2) 2^-8223", Op::sqrt, p(0, 1), p(0, 1),
       p(0x1FE0, 0xB504F333F9DE6484ULL)},
      {"sqrt of a pseudo-denormal: 2^-8191", Op::sqrt, p(0, kInt), p(0, kInt), p(0x2000, kInt)},
      // Square roots at the ends of the significand's range.
      {"sqrt of the largest finite value", Op::sqrt, kMax, kMax, p(0x5FFE, kOnes)},
      {"sqrt(2 - 2^-63)", Op::sqrt, p(0x3FFF, kOnes), p(0x3FFF, kOnes),
       p(0x3FFF, 0xB504F333F9DE6484ULL)},
      {"sqrt of the smallest normal: 2^-8191", Op::sqrt, p(1, kInt), p(1, kInt), p(0x2000, kInt)},
      {"sqrt(1 + 2^-63) = 1 + 2^-64 - 2^-129: just below halfway, down to 1", Op::sqrt,
       p(0x3FFF, kInt | 1), p(0x3FFF, kInt | 1), kOne},
      {"sqrt(2 + 2^-62)", Op::sqrt, p(0x4000, kInt | 1), p(0x4000, kInt | 1),
       p(0x3FFF, 0xB504F333F9DE6485ULL)},
      // Signed zeros.
      {"x - x", Op::sub, p(0x4005, 0xABCDEF0123456789ULL), p(0x4005, 0xABCDEF0123456789ULL), kZero},
      {"-x + x", Op::add, m(0x4005, 0xABCDEF0123456789ULL), p(0x4005, 0xABCDEF0123456789ULL),
       kZero},
      {"-0 + -0", Op::add, kNegZero, kNegZero, kNegZero},
      {"-0 - +0", Op::sub, kNegZero, kZero, kNegZero},
      {"-0 - -0", Op::sub, kNegZero, kNegZero, kZero},
      {"-0 x 5", Op::mul, kNegZero, p(0x4001, 0xA000000000000000ULL), kNegZero},
      {"sqrt -0", Op::sqrt, kNegZero, kNegZero, kNegZero},
      // Invalid operations and unsupported encodings.
      {"inf - inf", Op::sub, kInf, kInf, kDefaultNaN},
      {"-inf + inf", Op::add, m(0x7FFF, kInt), kInf, kDefaultNaN},
      {"0 x -inf", Op::mul, kZero, m(0x7FFF, kInt), kDefaultNaN},
      {"sqrt -1", Op::sqrt, m(0x3FFF, kInt), m(0x3FFF, kInt), kDefaultNaN},
      {"sqrt of a negative denormal", Op::sqrt, m(0, 1), m(0, 1), kDefaultNaN},
      {"sqrt -inf", Op::sqrt, m(0x7FFF, kInt), m(0x7FFF, kInt), kDefaultNaN},
      {"unnormal + 1", Op::add, p(0x4000, 0x4000000000000000ULL), kOne, kDefaultNaN},
      {"pseudo-zero x 0", Op::mul, p(0x3FFF, 0), kZero, kDefaultNaN},
      {"pseudo-infinity - infinity", Op::sub, p(0x7FFF, 0), kInf, kDefaultNaN},
      {"1 x pseudo-NaN", Op::mul, kOne, p(0x7FFF, 0x4000000000000001ULL), kDefaultNaN},
      {"unnormal + signalling NaN: the encoding wins", Op::add, p(0x4000, 0x4000000000000000ULL),
       p(0x7FFF, kInt | 1), kDefaultNaN},
      {"quiet NaN + pseudo-NaN: the encoding wins", Op::add, kQNaN5,
       p(0x7FFF, 0x4000000000000005ULL), kDefaultNaN},
      {"sqrt of an unnormal", Op::sqrt, p(0x4000, 0x4000000000000000ULL),
       p(0x4000, 0x4000000000000000ULL), kDefaultNaN},
      // The NaN choice.
      {"equal significands: the positive one", Op::add, kNegQNaN5, kQNaN5, kQNaN5},
      {"equal significands, other order", Op::add, kQNaN5, kNegQNaN5, kQNaN5},
      {"equal significands in a product", Op::mul, kNegQNaN5, kQNaN5, kQNaN5},
      {"equal significands in a difference", Op::sub, kNegQNaN5, kQNaN5, kQNaN5},
      {"the larger significand wins, negative or not", Op::add, p(0x7FFF, 0xC000000000000004ULL),
       kNegQNaN5, kNegQNaN5},
      {"the larger significand wins as the second operand too", Op::mul, kNegQNaN5,
       p(0x7FFF, 0xC000000000000004ULL), kNegQNaN5},
      {"compared before quieting: a quiet NaN beats a signalling one of larger payload", Op::add,
       p(0x7FFF, 0xBFFFFFFFFFFFFFFFULL), p(0x7FFF, 0xC000000000000001ULL),
       p(0x7FFF, 0xC000000000000001ULL)},
      {"two signalling NaNs: the larger, quieted", Op::mul, m(0x7FFF, kInt | 2),
       p(0x7FFF, kInt | 1), m(0x7FFF, 0xC000000000000002ULL)},
      {"1 - (negative NaN): the NaN keeps its sign", Op::sub, kOne, kNegQNaN5, kNegQNaN5},
      {"1 - NaN", Op::sub, kOne, kQNaN5, kQNaN5},
      {"0 x NaN is the NaN, not invalid", Op::mul, kZero, kQNaN5, kQNaN5},
      {"inf - NaN", Op::sub, kInf, kNegQNaN5, kNegQNaN5},
      {"signalling NaN + 1 is quieted", Op::add, m(0x7FFF, kInt | 7), kOne,
       m(0x7FFF, 0xC000000000000007ULL)},
      {"sqrt of a negative signalling NaN: quieted, sign kept", Op::sqrt, m(0x7FFF, kInt | 1),
       m(0x7FFF, kInt | 1), m(0x7FFF, 0xC000000000000001ULL)},
      // The sign change touches the sign bit only.
      {"-signalling NaN stays signalling", Op::neg, p(0x7FFF, kInt | 1), p(0x7FFF, kInt | 1),
       m(0x7FFF, kInt | 1)},
      {"-unnormal", Op::neg, p(0x4000, 0x4000000000000000ULL), p(0x4000, 0x4000000000000000ULL),
       m(0x4000, 0x4000000000000000ULL)},
      {"-(-0)", Op::neg, kNegZero, kNegZero, kZero},
      // Division: quotients rounded once by their remainder.
      {"1/3: the bits after the last kept one are 1010..., up", Op::div, kOne, p(0x4000, kThree),
       p(0x3FFD, 0xAAAAAAAAAAAAAAABULL)},
      {"-2/3", Op::div, m(0x4000, kInt), p(0x4000, kThree), m(0x3FFE, 0xAAAAAAAAAAAAAAABULL)},
      {"6/3 is exact", Op::div, p(0x4001, kThree), p(0x4000, kThree), p(0x4000, kInt)},
      {"1/(1 - 2^-64) = 1 + 2^-64 + 2^-128 + ...: just above halfway, up", Op::div, kOne,
       p(0x3FFE, kOnes), p(0x3FFF, kInt | 1)},
      {"1/(1 + 2^-63) = 1 - 2^-63 + 2^-126 - ...: just above a representable value, down", Op::div,
       kOne, p(0x3FFF, kInt | 1), p(0x3FFE, kOnes - 1)},
      {"largest / (1 - 2^-64) is exactly 2^16384: the infinity", Op::div, kMax, p(0x3FFE, kOnes),
       kInf},
      {"largest / 2 is exact", Op::div, kMax, p(0x4000, kInt), p(0x7FFD, kOnes)},
      {"smallest normal / 2: a denormal, exact", Op::div, p(1, kInt), p(0x4000, kInt),
       p(0, 0x4000000000000000ULL)},
      {"smallest denormal / 2: exactly halfway, to the even zero", Op::div, p(0, 1),
       p(0x4000, kInt), kZero},
      {"smallest denormal / (2 - 2^-63): just over half, up", Op::div, p(0, 1), p(0x3FFF, kOnes),
       p(0, 1)},
      {"3 smallest denormals / 2: halfway, to the even 2", Op::div, p(0, 3), p(0x4000, kInt),
       p(0, 2)},
      {"-(smallest denormal) / 3: a third of it, to -0", Op::div, m(0, 1), p(0x4000, kThree),
       kNegZero},
      {"largest denormal / smallest denormal = 2^63 - 1", Op::div, p(0, kOnes >> 1), p(0, 1),
       p(0x3FFF + 62, kOnes - 1)},
      {"pseudo-denormal / pseudo-denormal", Op::div, p(0, kInt), m(0, kInt), m(0x3FFF, kInt)},
      {"1/0: the infinity", Op::div, kOne, kZero, kInf},
      {"1/-0", Op::div, kOne, kNegZero, m(0x7FFF, kInt)},
      {"-0/5", Op::div, kNegZero, p(0x4001, 0xA000000000000000ULL), kNegZero},
      {"5/-inf", Op::div, p(0x4001, 0xA000000000000000ULL), m(0x7FFF, kInt), kNegZero},
      {"inf/0 is the infinity, not invalid", Op::div, kInf, kNegZero, m(0x7FFF, kInt)},
      {"0/0", Op::div, kZero, kNegZero, kDefaultNaN},
      {"inf/-inf", Op::div, kInf, m(0x7FFF, kInt), kDefaultNaN},
      {"NaN/0 is the NaN", Op::div, kNegQNaN5, kZero, kNegQNaN5},
      {"equal NaN significands in a quotient: the positive one", Op::div, kNegQNaN5, kQNaN5,
       kQNaN5},
      {"1/unnormal", Op::div, kOne, p(0x4000, 0x4000000000000000ULL), kDefaultNaN},
      // The exact remainder, the dividend's sign.
      {"rem(5, 3)", Op::rem, p(0x4001, 0xA000000000000000ULL), p(0x4000, kThree), p(0x4000, kInt)},
      {"rem(-5, 3)", Op::rem, m(0x4001, 0xA000000000000000ULL), p(0x4000, kThree), m(0x4000, kInt)},
      {"rem(5, -3)", Op::rem, p(0x4001, 0xA000000000000000ULL), m(0x4000, kThree), p(0x4000, kInt)},
      {"rem(-6, 3) is -0", Op::rem, m(0x4001, kThree), p(0x4000, kThree), kNegZero},
      {"rem(2^16383, 3) = 2: the reduction over the whole range", Op::rem, p(0x7FFE, kInt),
       p(0x4000, kThree), p(0x4000, kInt)},
      {"rem(1.5, 1)", Op::rem, p(0x3FFF, kThree), kOne, p(0x3FFE, kInt)},
      {"rem(largest, smallest denormal) is 0", Op::rem, kMax, p(0, 1), kZero},
      {"rem(3 smallest denormals, 2 of them)", Op::rem, p(0, 3), p(0, 2), p(0, 1)},
      {"rem(x, inf) is x", Op::rem, m(0x4005, 0xABCDEF0123456789ULL), kInf,
       m(0x4005, 0xABCDEF0123456789ULL)},
      {"rem(-0, 5) is -0", Op::rem, kNegZero, p(0x4001, 0xA000000000000000ULL), kNegZero},
      {"rem(inf, 1)", Op::rem, kInf, kOne, kDefaultNaN},
      {"rem(1, 0)", Op::rem, kOne, kZero, kDefaultNaN},
      {"rem(0, 0)", Op::rem, kZero, kZero, kDefaultNaN},
      {"rem(pseudo-denormal, 1) comes out normal", Op::rem, p(0, kInt), kOne, p(1, kInt)},
      // To an integer, the sign kept.
      {"floor(-0.5)", Op::floor, m(0x3FFE, kInt), m(0x3FFE, kInt), m(0x3FFF, kInt)},
      {"ceil(-0.5) is -0", Op::ceil, m(0x3FFE, kInt), m(0x3FFE, kInt), kNegZero},
      {"fix(-0.5) is -0", Op::fix, m(0x3FFE, kInt), m(0x3FFE, kInt), kNegZero},
      {"round(-0.5) is -1: away from zero", Op::round, m(0x3FFE, kInt), m(0x3FFE, kInt),
       m(0x3FFF, kInt)},
      {"round(0.5 - 2^-65) is 0", Op::round, p(0x3FFD, kOnes), p(0x3FFD, kOnes), kZero},
      {"round(2.5) is 3", Op::round, p(0x4000, 0xA000000000000000ULL),
       p(0x4000, 0xA000000000000000ULL), p(0x4000, kThree)},
      {"round(2^63 - 0.5): the carry makes 2^63", Op::round, p(0x403D, kOnes), p(0x403D, kOnes),
       p(0x403E, kInt)},
      {"floor(2^63 - 0.5)", Op::floor, p(0x403D, kOnes), p(0x403D, kOnes), p(0x403D, kOnes - 1)},
      {"ceil(1 + 2^-63) is 2", Op::ceil, p(0x3FFF, kInt | 1), p(0x3FFF, kInt | 1), p(0x4000, kInt)},
      {"fix(-1.75)", Op::fix, m(0x3FFF, 0xE000000000000000ULL), m(0x3FFF, 0xE000000000000000ULL),
       m(0x3FFF, kInt)},
      {"ceil(smallest denormal) is 1", Op::ceil, p(0, 1), p(0, 1), kOne},
      {"floor(-smallest denormal) is -1", Op::floor, m(0, 1), m(0, 1), m(0x3FFF, kInt)},
      {"floor(2^63 + 1) stays", Op::floor, p(0x403E, kInt | 1), p(0x403E, kInt | 1),
       p(0x403E, kInt | 1)},
      {"round(-inf) stays", Op::round, m(0x7FFF, kInt), m(0x7FFF, kInt), m(0x7FFF, kInt)},
      {"floor of a signalling NaN: quieted", Op::floor, m(0x7FFF, kInt | 1), m(0x7FFF, kInt | 1),
       m(0x7FFF, 0xC000000000000001ULL)},
      {"ceil of an unnormal", Op::ceil, p(0x4000, 0x4000000000000000ULL),
       p(0x4000, 0x4000000000000000ULL), kDefaultNaN},
  };
  return table;
}

}  // namespace softtest
