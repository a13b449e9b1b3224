#include "case_generator.hpp"

#include <algorithm>
#include <iterator>

namespace oracle {
namespace {

// Every draw is a statement of its own: the order in which a call's arguments
// are evaluated differs between compilers and targets, and the cases must not.
// The order kept is the one the recorded digests were made with.

constexpr std::uint16_t kBias = 0x3FFF;
constexpr std::uint16_t kMaxFinite = 0x7FFE;
constexpr std::uint64_t kIntegerBit = 0x8000000000000000ULL;

// Exponent fields with a case of their own.
constexpr std::uint16_t kExponents[] = {
    0x0000,  // zero, denormals, pseudo-denormals
    0x0001,  // smallest normal binade: differences fall into the denormals
    0x0002,  // one above: sums carry into it, differences leave it
    0x1FE0,  // products of two of these are denormal or zero
    0x2000,  // products of two of these are near the smallest normal
    0x201F,  // products of two of these are just normal
    0x3FBE,  // 2^-65: below half an ulp of 1
    0x3FBF,  // 2^-64: half an ulp of 1, a tie when added to it
    0x3FC0,  // 2^-63: one ulp of 1
    0x3FFE,  // [0.5, 1)
    0x3FFF,  // [1, 2): the bias
    0x4000,  // [2, 4)
    0x403E,  // [2^63, 2^64): the large integers
    0x5FFE,  // products of two of these are near the largest finite value
    0x6000,  // products of two of these overflow
    0x7FFD,  // next to the largest binade
    0x7FFE,  // largest finite binade: sums overflow
    0x7FFF,  // infinities, NaNs, pseudo-infinities and pseudo-NaNs
};

// Significand fields, bit 63 the explicit integer bit.
constexpr std::uint64_t kSignificands[] = {
    0x8000000000000000ULL,  // integer bit alone: powers of two; infinity at 7FFF
    0xFFFFFFFFFFFFFFFFULL,  // all ones: rounding up carries into the exponent
    0x8000000000000001ULL,  // a single low bit above a power of two; a signalling NaN at 7FFF
    0x8000000000000003ULL,  // two low bits: rounds differently from the one above
    0xC000000000000000ULL,  // 1.5; the quiet NaN without payload (the default NaN if negative)
    0xC000000000000001ULL,  // quiet NaN with the smallest payload
    0xFFFFFFFFFFFFFFFEULL,  // quiet NaN with a large even payload
    0xBFFFFFFFFFFFFFFFULL,  // signalling NaN with the largest payload
    0xA000000000000000ULL,  // 1.25: products stay short and exact
    0x8000000000000400ULL,  // bit 10 alone: the halfway bit of a 53-bit rounding
    0x80000000000007FFULL,  // every bit a 53-bit rounding would drop
    0xFFFFFFFFFFFFF800ULL,  // 53 ones: the largest double significand
    0x8000000100000000ULL,  // 1 + 2^-31: its square is a tie at 64 bits
    0x7FFFFFFFFFFFFFFFULL,  // integer bit clear: largest denormal at 0, unnormal above
    0x4000000000000000ULL,  // integer bit clear, quiet bit set: a pseudo-NaN at 7FFF
    0x0000000000000001ULL,  // smallest denormal at 0; an unnormal above
    0x0000000000000000ULL,  // zero at 0; a pseudo-infinity at 7FFF, an unnormal between
};

std::uint16_t clampExponent(long e, long lo, long hi) {
  return static_cast<std::uint16_t>(std::clamp(e, lo, hi));
}

}  // namespace

CaseGenerator::CaseGenerator(std::uint64_t seed) : seed_(seed), engine_(seed) {}

// Plain modulo of the engine's output: the standard fixes mt19937_64's
// sequence, and this keeps every platform's cases the same (the library's
// distributions are not fixed bit for bit).
std::uint64_t CaseGenerator::bits() {
  return engine_();
}

std::uint64_t CaseGenerator::below(std::uint64_t bound) {
  return bits() % bound;
}

bool CaseGenerator::negative() {
  return (bits() & 1) != 0;
}

X80 CaseGenerator::special() {
  const auto e = kExponents[below(std::size(kExponents))];
  const auto s = kSignificands[below(std::size(kSignificands))];
  return make(negative(), e, s);
}

X80 CaseGenerator::moderate() {
  const auto e = static_cast<std::uint16_t>(kBias - 40 + below(81));
  const std::uint64_t significand = bits() | kIntegerBit;
  return make(negative(), e, significand);
}

X80 CaseGenerator::next() {
  const std::uint64_t choice = below(100);
  if (choice < 40) {
    const std::uint64_t significand = bits() | kIntegerBit;
    const auto e = static_cast<std::uint16_t>(1 + below(kMaxFinite));
    return make(negative(), e, significand);
  }
  if (choice < 55) return moderate();
  if (choice < 70) return special();
  if (choice < 80) {
    // A table exponent with a random significand, now and then an unsupported one.
    const auto e = kExponents[below(std::size(kExponents))];
    const std::uint64_t s = below(8) == 0 ? bits() & ~kIntegerBit : bits() | kIntegerBit;
    return make(negative(), e, s);
  }
  if (choice < 90) {
    const std::uint64_t significand = kSignificands[below(std::size(kSignificands))];
    const auto e = static_cast<std::uint16_t>(1 + below(kMaxFinite));
    return make(negative(), e, significand);
  }
  if (choice < 95) {
    // Denormals, and pseudo-denormals when the top bit happens to be set.
    const std::uint64_t significand = bits() >> below(64);
    return make(negative(), 0, significand);
  }
  if (choice < 97) return make(negative(), 0, 0);
  if (choice < 98) return make(negative(), 0x7FFF, kIntegerBit);
  // NaNs with random payloads, signalling and quiet.
  std::uint64_t s = bits() | kIntegerBit;
  if (s == kIntegerBit) s |= 1;
  return make(negative(), 0x7FFF, s);
}

X80 CaseGenerator::near(const X80 &a) {
  const long e = exponentField(a) == 0x7FFF ? kMaxFinite : exponentField(a);
  const std::uint16_t exponent =
      clampExponent(e - 70 + static_cast<long>(below(141)), 0, kMaxFinite);
  std::uint64_t s = bits();
  if (exponent != 0)
    s |= kIntegerBit;
  else if (below(4) != 0)
    s &= ~kIntegerBit;
  return make(negative(), exponent, s);
}

void CaseGenerator::nearCancel(X80 &a, X80 &b, X80 &c, X80 &d) {
  // c and d are a and b moved by a few units in the last place (or not at
  // all), with the same signs, so a*b - c*d loses almost every bit.
  auto base = [this] {
    const auto e = static_cast<std::uint16_t>(kBias - 40 + below(81));
    const std::uint64_t s =
        std::clamp<std::uint64_t>(bits() | kIntegerBit, kIntegerBit + 8, ~0ULL - 8);
    return make(negative(), e, s);
  };
  auto moved = [this](const X80 &x) {
    const std::uint64_t step = below(9);
    const std::uint64_t s = significandField(x) + step - 4;
    return make(isNegative(x), exponentField(x), s);
  };
  a = base();
  b = base();
  if (below(4) == 0) {
    c = a;
    d = b;
  } else {
    c = moved(a);
    d = moved(b);
  }
  if (negative()) std::swap(c, d);
}

void CaseGenerator::tieSum(X80 &a, X80 &b) {
  // b's bits below a's last place are 1 followed by zeros: half an ulp of a.
  const auto ea = static_cast<std::uint16_t>(66 + below(kMaxFinite - 66));
  const auto shift = static_cast<unsigned>(1 + below(64));
  const std::uint64_t low = shift == 64 ? ~0ULL : (1ULL << shift) - 1;
  const std::uint64_t sb = ((bits() | kIntegerBit) & ~low) | (1ULL << (shift - 1));
  const bool sign = negative();
  a = make(sign, ea, bits() | kIntegerBit);
  b = make(below(4) == 0 ? !sign : sign, static_cast<std::uint16_t>(ea - shift), sb);
  if (negative()) std::swap(a, b);
}

void CaseGenerator::tieProduct(X80 &a, X80 &b) {
  // (2^63 + u 2^32)(2^63 + v 2^30) = 2^126 + 2^95 u + 2^93 v + 2^62 uv: with u
  // and v odd and small the product has 127 bits and the 63 it drops are
  // exactly 2^62, half of the last place kept.
  const std::uint64_t u = (below(1ULL << 29) | 1);
  const std::uint64_t v = (below(1ULL << 31) | 1);
  const auto ea = static_cast<std::uint16_t>(0x3000 + below(0x2001));
  a = make(negative(), ea, kIntegerBit | (u << 32));
  const auto eb = static_cast<std::uint16_t>(0x3000 + below(0x2001));
  b = make(negative(), eb, kIntegerBit | (v << 30));
  if (negative()) std::swap(a, b);
}

void CaseGenerator::pair(X80 &a, X80 &b) {
  const std::uint64_t choice = below(100);
  if (choice < 4) {
    // x and x or -x: exact zeros and their signs, doubling.
    a = next();
    b = negative() ? neg(a) : a;
  } else if (choice < 30) {
    a = next();
    b = next();
  } else if (choice < 45) {
    a = next();
    b = near(a);
  } else if (choice < 55) {
    a = special();
    b = special();
  } else if (choice < 62) {
    a = special();
    b = next();
  } else if (choice < 70) {
    a = next();
    b = special();
  } else if (choice < 78) {
    tieSum(a, b);
  } else if (choice < 86) {
    tieProduct(a, b);
  } else if (choice < 90) {
    X80 c, d;
    nearCancel(a, c, b, d);
  } else {
    // Product exponents near 0 (denormal results, tiny ties, underflow to
    // zero) or near the top of the range (overflow), with random significands.
    const long ea = 1 + static_cast<long>(below(kMaxFinite));
    const long target = below(2) == 0 ? -70 + static_cast<long>(below(76))
                                      : kMaxFinite - 3 + static_cast<long>(below(7));
    const std::uint64_t sa = bits() | kIntegerBit;
    a = make(negative(), static_cast<std::uint16_t>(ea), sa);
    const std::uint64_t sb = bits() | kIntegerBit;
    b = make(negative(), clampExponent(target - ea + kBias, 1, kMaxFinite), sb);
  }
}

}  // namespace oracle
