// Exact model of the x87 unit after its reset (64-bit significand, round to
// nearest even, every exception masked), independent of the hardware: MPFR for
// the arithmetic, the processor's documented rules for special operands.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace oracle {

// One extended value as its ten bytes (bytes 0-7 significand, 8-9 exponent and sign).
struct X80 {
  std::array<std::uint8_t, 10> bytes{};
  bool operator==(const X80 &other) const { return bytes == other.bytes; }
  bool operator!=(const X80 &other) const { return bytes != other.bytes; }
};

X80 fromBytes(const unsigned char *at);
void toBytes(const X80 &value, unsigned char *at);
X80 make(bool negative, std::uint16_t exponent, std::uint64_t significand);
bool isNegative(const X80 &value);
std::uint16_t exponentField(const X80 &value);  // 15 bits
std::uint64_t significandField(const X80 &value);
// "#" and 20 upper-case hex digits, bytes 0 to 9 in order.
std::string hex(const X80 &value);
// Writes hex(value), so that test frameworks print values readably.
std::ostream &operator<<(std::ostream &out, const X80 &value);

// One x87 operation each, a the left operand (the minuend of sub).
X80 add(const X80 &a, const X80 &b);
X80 sub(const X80 &a, const X80 &b);
X80 mul(const X80 &a, const X80 &b);
X80 div(const X80 &a, const X80 &b);  // a the dividend
X80 neg(const X80 &a);
X80 sqrt(const X80 &a);
// The exact remainder a - n b, n the integer part of a / b (fprem repeated
// until it is complete): a's sign, and invalid for an infinite a or a zero b.
X80 rem(const X80 &a, const X80 &b);

// Rounded to an integer: toward minus and plus infinity, toward zero, and to
// the nearest with halves away from zero. The sign stays (ceil(-0.5) is -0).
enum class Integral { down, up, towardZero, nearestAway };
X80 integral(const X80 &a, Integral direction);

// What the x87 loads of these types give (a signalling NaN is quieted).
X80 fromDouble(double value);
X80 fromFloat(float value);
X80 fromInt64(std::int64_t value);

// The default NaN ("real indefinite"): FFFF C000000000000000.
X80 defaultNaN();

}  // namespace oracle
