#include "case_classes.hpp"

#include <gmp.h>

#include <utility>

namespace softtest {
namespace {

using oracle::make;

constexpr std::uint16_t kBias = 0x3FFF;
constexpr std::uint16_t kMaxFinite = 0x7FFE;
constexpr std::uint64_t kInt = 0x8000000000000000ULL;

bool isNormal(const X80 &x) {
  const std::uint16_t e = oracle::exponentField(x);
  return e != 0 && e != 0x7FFF && (oracle::significandField(x) & kInt) != 0;
}

}  // namespace

const char *nameOf(Operation op) {
  switch (op) {
    case Operation::add:
      return "add";
    case Operation::sub:
      return "sub";
    case Operation::mul:
      return "mul";
    case Operation::neg:
      return "neg";
    case Operation::sqrt:
      return "sqrt";
    case Operation::div:
      return "div";
    case Operation::rem:
      return "rem";
    case Operation::floor:
      return "floor";
    case Operation::ceil:
      return "ceil";
    case Operation::fix:
      return "fix";
    case Operation::round:
      return "round";
  }
  return "?";
}

bool isBinary(Operation op) {
  return op == Operation::add || op == Operation::sub || op == Operation::mul ||
         op == Operation::div || op == Operation::rem;
}

bool isIntegral(Operation op) {
  return op == Operation::floor || op == Operation::ceil || op == Operation::fix ||
         op == Operation::round;
}

const char *nameOf(CaseClass c) {
  switch (c) {
    case CaseClass::randomBits:
      return "random bits";
    case CaseClass::normals:
      return "normals";
    case CaseClass::nearExponents:
      return "near exponents";
    case CaseClass::shiftedPastEnd:
      return "shifted past the end";
    case CaseClass::exactTies:
      return "exact ties";
    case CaseClass::denormalTies:
      return "denormal ties";
    case CaseClass::denormals:
      return "denormals";
    case CaseClass::overflow:
      return "overflow";
    case CaseClass::specials:
      return "specials";
    case CaseClass::nearHalfwayRoots:
      return "near-halfway roots";
    case CaseClass::squares:
      return "squares";
    case CaseClass::exactQuotients:
      return "exact quotients";
    case CaseClass::nearHalfwayQuotients:
      return "near-halfway quotients";
    case CaseClass::remainders:
      return "remainders";
    case CaseClass::nearIntegers:
      return "near integers";
  }
  return "?";
}

bool applies(CaseClass c, Operation op) {
  const bool addOrSub = op == Operation::add || op == Operation::sub;
  switch (c) {
    case CaseClass::randomBits:
    case CaseClass::normals:
    case CaseClass::denormals:
    case CaseClass::specials:
      return true;
    case CaseClass::nearExponents:
    case CaseClass::shiftedPastEnd:
      return addOrSub;
    case CaseClass::exactTies:
      // A quotient of two 64-bit significands is never halfway at 65 bits
      // (a divisor with an odd factor leaves at most 63 bits): only at the
      // denormal position.
      return addOrSub || op == Operation::mul;
    case CaseClass::overflow:
      return addOrSub || op == Operation::mul || op == Operation::div;
    case CaseClass::denormalTies:
      // Sums of extended values are exact at the denormal position: only
      // products and quotients can be halfway there.
      return op == Operation::mul || op == Operation::div;
    case CaseClass::nearHalfwayRoots:
    case CaseClass::squares:
      return op == Operation::sqrt;
    case CaseClass::exactQuotients:
    case CaseClass::nearHalfwayQuotients:
      return op == Operation::div;
    case CaseClass::remainders:
      return op == Operation::rem;
    case CaseClass::nearIntegers:
      return isIntegral(op);
  }
  return false;
}

const std::vector<X80> &specialEncodings() {
  static const std::vector<X80> table = [] {
    const std::pair<std::uint16_t, std::uint64_t> kinds[] = {
        {0x0000, 0},                          // zero
        {0x0000, 1},                          // smallest denormal
        {0x0000, 0x7FFFFFFFFFFFFFFFULL},      // largest denormal
        {0x0000, 0x0000123456789ABCULL},      // a denormal with leading zeros
        {0x0000, kInt},                       // pseudo-denormal: the smallest normal
        {0x0000, 0xC000000000000001ULL},      // pseudo-denormal with low bits
        {0x0001, kInt},                       // smallest normal
        {0x3FFF, kInt},                       // one
        {0x3FFF, 0xC000000000000000ULL},      // 1.5
        {kMaxFinite, ~0ULL},                  // largest finite
        {0x7FFF, kInt},                       // infinity
        {0x7FFF, 0xC000000000000000ULL},      // quiet NaN, no payload (the default NaN if negative)
        {0x7FFF, 0xC000000000000001ULL},      // quiet NaN, smallest payload
        {0x7FFF, ~0ULL},                      // quiet NaN, largest payload
        {0x7FFF, kInt | 1},                   // signalling NaN, smallest payload
        {0x7FFF, 0xBFFFFFFFFFFFFFFFULL},      // signalling NaN, largest payload
        {0x7FFF, 0},                          // pseudo-infinity
        {0x7FFF, 0x4000000000000001ULL},      // pseudo-NaN, quiet bit set
        {0x7FFF, 0x0000000000000001ULL},      // pseudo-NaN, quiet bit clear
        {0x4000, 0x4000000000000000ULL},      // unnormal
        {0x0001, 0x7FFFFFFFFFFFFFFFULL},      // unnormal in the lowest binade
        {0x3FFF, 0},                          // pseudo-zero: exponent without significand
        {kMaxFinite, 0x7FFFFFFFFFFFFFFFULL},  // unnormal at the top
    };
    std::vector<X80> values;
    for (const auto &[exponent, significand] : kinds) {
      values.push_back(make(false, exponent, significand));
      values.push_back(make(true, exponent, significand));
    }
    return values;
  }();
  return table;
}

X80 CaseSource::normal(std::uint16_t lowest, std::uint16_t highest) {
  const auto e = static_cast<std::uint16_t>(lowest + below(highest - lowest + 1U));
  return make(coin(), e, bits() | kInt);
}

void CaseSource::nearExponents(X80 &a, X80 &b) {
  a = normal(140, kMaxFinite - 140);
  const long ea = oracle::exponentField(a);
  const std::uint64_t choice = below(4);
  if (choice == 0) {
    // A few units in the last place apart: almost every bit cancels.
    const std::uint64_t s = oracle::significandField(a);
    const std::uint64_t moved = s + below(9) - 4;
    b = make(coin(), static_cast<std::uint16_t>(ea), (moved & kInt) != 0 ? moved : s);
  } else if (choice == 1) {
    // The smallest significand against the largest one binade down: the
    // difference cancels into the bits below the significand.
    a = make(coin(), static_cast<std::uint16_t>(ea), kInt + below(4));
    b = make(coin(), static_cast<std::uint16_t>(ea - 1), ~0ULL - below(4));
  } else if (choice == 2) {
    b = make(coin(), static_cast<std::uint16_t>(ea - 3 + static_cast<long>(below(7))),
             bits() | kInt);
  } else {
    b = gen_.near(a);
  }
  if (coin()) std::swap(a, b);
}

void CaseSource::shiftedPastEnd(Operation op, X80 &a, X80 &b) {
  // a is a power of two (now and then any value) and b lies 63 to 130
  // binades below it, most often just past the significand's end: the
  // difference is decided by b's bits below the low word, its sticky bit.
  const auto ea = static_cast<std::uint16_t>(140 + below(kMaxFinite - 140));
  const bool sign = coin();
  if (coin()) {
    // 2^e - (2^63 + 1) 2^(e - 65 - 63): after the normalising shift exactly
    // halfway but for b's last bit, which only the sticky bit keeps.
    a = make(sign, ea, kInt);
    b = make(sign != (op == Operation::add), static_cast<std::uint16_t>(ea - 65), kInt | 1);
  } else {
    a = make(sign, ea, below(4) == 0 ? bits() | kInt : kInt);
    const std::uint64_t d = below(2) == 0 ? 64 + below(3) : 63 + below(68);
    const std::uint64_t sb = below(2) == 0 ? kInt + below(4) : bits() | kInt;
    b = make(coin(), static_cast<std::uint16_t>(ea - d), sb);
  }
  if (below(4) == 0) std::swap(a, b);
}

void CaseSource::tieSum(Operation op, X80 &a, X80 &b) {
  // b's bits below a's last place are a 1 followed by zeros: half a unit of
  // a. The magnitudes are added, or (one time in four) subtracted, and kept
  // only where the result stays in a's binade, so that the half stays the
  // rounding bit.
  for (;;) {
    const auto ea = static_cast<std::uint16_t>(66 + below(kMaxFinite - 66));
    const auto shift = static_cast<unsigned>(1 + below(64));
    const std::uint64_t low = shift == 64 ? ~0ULL : (1ULL << shift) - 1;
    const std::uint64_t sa = bits() | kInt;
    const std::uint64_t sb = ((bits() | kInt) & ~low) | (1ULL << (shift - 1));
    const std::uint64_t aligned = shift == 64 ? 0 : sb >> shift;
    const bool subtract = below(4) == 0;
    // A sum that carries, or a difference (a - aligned - 1/2) that falls below
    // 2^63, moves the rounding position.
    if (subtract ? sa - aligned - 1 < kInt : sa + aligned < sa) continue;
    const bool sign = coin();
    a = make(sign, ea, sa);
    b = make(sign != (subtract != (op == Operation::sub)), static_cast<std::uint16_t>(ea - shift),
             sb);
    break;
  }
  if (coin()) std::swap(a, b);
}

void CaseSource::denormalTie(X80 &a, X80 &b) {
  // A product rounded k places above its 64-bit position, at the denormal
  // position. With A = 2^63 + 1 the 128-bit product A B is B 2^63 + B: its top
  // 64 bits are B + 1 and its low word holds B's low bits.
  const std::uint64_t k = 2 + below(62);
  const std::uint64_t low = (1ULL << k) - 1;
  const std::uint64_t half = 1ULL << (k - 1);
  const std::uint64_t high = (bits() | kInt) & ~low;
  std::uint64_t sa = kInt | 1;
  std::uint64_t sb = 0;
  long topBit = 0;  // 1 when the product reaches bit 127
  switch (below(5)) {
    case 0:
      // B + 1 = 2^63 + half: halfway, and what lies below is B's low bits
      // (half - 1), all of which fall off the 128 bits: a lost sticky bit
      // rounds to even instead of up.
      sb = kInt + half - 1;
      break;
    case 1:
      // B + 1 ends in half: halfway with random bits below, rounds up.
      sb = high | (half - 1);
      break;
    case 2:
      // A power of two: exactly halfway, to even.
      sa = kInt;
      sb = high | half;
      break;
    case 3:
      // A = 2^64 - 1: A B = (B - 1) 2^64 + (2^64 - B), the top 64 bits B - 1
      // end in half - 1 and the low word is nearly all ones: just below.
      sa = ~0ULL;
      sb = high | half;
      topBit = 1;
      break;
    default:
      // The same with B - 1 ending in half: just above.
      sa = ~0ULL;
      sb = high | (half + 1);
      topBit = 1;
      break;
  }
  // Exponents with eA + eB - bias + topBit = 1 - k.
  const long ea = 1 + static_cast<long>(below(kBias - k - 1));
  const long eb = kBias + 1 - static_cast<long>(k) - ea - topBit;
  a = make(coin(), static_cast<std::uint16_t>(ea), sa);
  b = make(coin(), static_cast<std::uint16_t>(eb), sb);
  if (coin()) std::swap(a, b);
}

void CaseSource::denormals(Operation op, X80 &a, X80 &b) {
  const std::uint64_t choice = below(4);
  // A denormal operand (a pseudo-denormal when the top bit lands set).
  auto denormal = [this] {
    std::uint64_t s = bits() >> below(64);
    if (below(8) == 0) s |= kInt;
    return make(coin(), 0, s == 0 ? 1 : s);
  };
  if (!isBinary(op)) {
    a = denormal();
    b = a;
    return;
  }
  if (choice == 0) {
    a = denormal();
    b = denormal();
  } else if (choice == 1) {
    a = denormal();
    b = op == Operation::mul ? normal(kBias - 70, kBias + 70) : normal(1, 70);
    if (coin()) std::swap(a, b);
  } else if (op == Operation::div) {
    // Quotients whose exponent lands between 70 below the denormal position
    // and just above the smallest normal one.
    const long target = -70 + static_cast<long>(below(76));
    const long ea = 1 + static_cast<long>(below(kBias));
    a = make(coin(), static_cast<std::uint16_t>(ea), bits() | kInt);
    b = make(coin(), static_cast<std::uint16_t>(ea - target + kBias), bits() | kInt);
  } else if (op != Operation::mul) {
    // Differences and remainders of values in the lowest binades fall into
    // the denormals.
    a = normal(1, 3);
    b = normal(1, 3);
  } else {
    // Products whose exponent lands between 70 below the denormal position
    // and just above the smallest normal one.
    const long ea = 1 + static_cast<long>(below(kBias - 72));
    const long target = -70 + static_cast<long>(below(76));
    const long eb = target - ea + kBias;
    a = make(coin(), static_cast<std::uint16_t>(ea), bits() | kInt);
    b = make(coin(), static_cast<std::uint16_t>(eb), bits() | kInt);
  }
}

void CaseSource::overflow(Operation op, X80 &a, X80 &b) {
  auto significand = [this] { return below(4) == 0 ? ~0ULL - below(4) : bits() | kInt; };
  if (op == Operation::div) {
    // The quotient's exponent within a few of the largest: a large over a
    // small b (below one, b's significand above a's is one binade lower).
    const long target = kMaxFinite - 3 + static_cast<long>(below(7));
    const long ea =
        target - kBias + 1 +
        static_cast<long>(below(static_cast<std::uint64_t>(kMaxFinite - (target - kBias))));
    a = make(coin(), static_cast<std::uint16_t>(ea), significand());
    b = make(coin(), static_cast<std::uint16_t>(ea - target + kBias),
             below(4) == 0 ? kInt + below(4) : bits() | kInt);
    return;
  }
  if (op == Operation::mul) {
    const long ea = kBias + static_cast<long>(below(kMaxFinite - kBias));
    const long eb = kMaxFinite - 3 + static_cast<long>(below(7)) - ea + kBias;
    a = make(coin(), static_cast<std::uint16_t>(ea), significand());
    b = make(coin(), static_cast<std::uint16_t>(eb < 1 ? 1 : eb), significand());
    return;
  }
  // Like-signed for the sum, opposite for the difference, now and then not.
  const bool sign = coin();
  const bool same = (op == Operation::add) != (below(8) == 0);
  a = make(sign, static_cast<std::uint16_t>(kMaxFinite - below(2)), significand());
  b = make(same ? sign : !sign, static_cast<std::uint16_t>(kMaxFinite - below(66)), significand());
  if (coin()) std::swap(a, b);
}

X80 CaseSource::nearHalfwayRoot() {
  // For a result r the halfway point is r + 1/2, and 4n = q^2 with q = 2r + 1
  // is exactly halfway; 4n = q^2 - s with a small s puts sqrt(n) within
  // s / (4q) of it, above for s < 0 and below for s > 0. n is the significand
  // shifted by 63 (even unbiased exponent) or 64 (odd), so q^2 = s modulo
  // 2^m, m = 65 or 66: q is found by Hensel lifting, one bit at a time.
  mpz_t q, square, small, target, modulus, sig;
  mpz_inits(q, square, small, target, modulus, sig, nullptr);
  X80 result{};
  for (;;) {
    const bool odd = coin();
    const unsigned long m = odd ? 66 : 65;
    // s = 1 modulo 8, as every odd square is; |s| below 2^34 keeps the root
    // within 2^-32 of a unit of the halfway point.
    const unsigned long t = static_cast<unsigned long>(below(1ULL << 31));
    mpz_set_ui(small, 8 * t);
    if (coin()) mpz_neg(small, small);
    mpz_add_ui(small, small, 1);
    mpz_ui_pow_ui(modulus, 2, m);
    mpz_mod(target, small, modulus);
    mpz_set_ui(q, 1);
    for (unsigned long i = 3; i < m; ++i) {
      // q^2 = s modulo 2^i; q or q + 2^(i-1) makes it hold modulo 2^(i+1).
      mpz_mul(square, q, q);
      mpz_sub(square, square, target);
      if (mpz_divisible_2exp_p(square, i + 1) == 0) {
        mpz_setbit(q, i - 1);
      }
    }
    // The four roots modulo 2^m: q, -q, and each plus 2^(m-1).
    if (coin()) mpz_sub(q, modulus, q);
    if (coin()) mpz_combit(q, m - 1);
    mpz_mod(q, q, modulus);
    mpz_mul(square, q, q);
    mpz_sub(square, square, small);
    // (q^2 - s) / 2^m must be a significand with its integer bit set.
    mpz_fdiv_q_2exp(sig, square, m);
    if (mpz_sizeinbase(sig, 2) != 64 || mpz_cmp_ui(sig, 0) <= 0) continue;
    const std::uint64_t s64 = (static_cast<std::uint64_t>(mpz_getlimbn(sig, 0)));
    // An unbiased exponent of the chosen parity.
    long e = -16000 + 2 * static_cast<long>(below(16000)) + (odd ? 1 : 0);
    result = make(false, static_cast<std::uint16_t>(e + kBias), s64);
    break;
  }
  mpz_clears(q, square, small, target, modulus, sig, nullptr);
  return result;
}

X80 CaseSource::square() {
  if (coin()) {
    // An exact square: a 32-bit integer from sqrt(2^63) up, squared, fills
    // the significand; an odd unbiased exponent makes the value a square.
    const std::uint64_t lowest = 0xB504F334ULL;
    const std::uint64_t root = lowest + below((1ULL << 32) - lowest);
    const auto exponent = static_cast<std::uint16_t>(kBias - 8001 + 2 * below(8000));
    return make(false, exponent, root * root);
  }
  // A rounded square: its root lies next to the value squared.
  const X80 x = normal(kBias - 8000, kBias + 8000);
  return oracle::mul(x, x);
}

void CaseSource::denormalTieQuotient(X80 &a, X80 &b) {
  // A quotient in [1, 2) at 64 bits whose last k bits fall off at the denormal
  // position (result exponent 1 - k).
  __extension__ typedef unsigned __int128 U128;
  const std::uint64_t k = 2 + below(62);
  const std::uint64_t low = (1ULL << k) - 1;
  const std::uint64_t half = 1ULL << (k - 1);
  std::uint64_t sa = 0, sb = 0;
  const std::uint64_t choice = below(4);
  if (choice < 2) {
    // Over a power of two the quotient is a's significand, exact: exactly
    // halfway (to even), or halfway with the last bit set, which only the
    // sticky bit of the denormal shift keeps (up).
    sb = kInt;
    sa = ((bits() | kInt) & ~low) | half | (choice == 0 ? 0 : 1);
  } else {
    // Any divisor, a quotient q whose last k bits are halfway (or one unit
    // below it), and a = ceil(q b / 2^63): floor(a 2^63 / b) is q with a
    // nonzero remainder, which only the remainder's sticky bit keeps.
    for (;;) {
      sb = bits() | kInt;
      const std::uint64_t q = ((bits() | kInt) & ~low) | (choice == 2 ? half : half - 1);
      const U128 product = static_cast<U128>(q) * sb;
      const U128 dividend = (product >> 63) + ((product & ((1ULL << 63) - 1)) != 0 ? 1 : 0);
      if ((dividend >> 64) != 0 || (product & ((1ULL << 63) - 1)) == 0) continue;
      sa = static_cast<std::uint64_t>(dividend);
      break;
    }
  }
  // Exponents with eA - eB + bias = 1 - k.
  const long ea = 1 + static_cast<long>(below(kBias - k));
  const long eb = ea + kBias - 1 + static_cast<long>(k);
  a = make(coin(), static_cast<std::uint16_t>(ea), sa);
  b = make(coin(), static_cast<std::uint16_t>(eb), sb);
}

void CaseSource::exactQuotient(X80 &a, X80 &b) {
  // Significands of 32 bits: their product fits the 64, so a = b c is exact
  // and a / b is c, or (a fifth of the time) a power of two apart.
  const X80 c = make(coin(), static_cast<std::uint16_t>(kBias - 4000 + below(8000)),
                     (bits() | kInt) & 0xFFFFFFFF00000000ULL);
  b = make(coin(), static_cast<std::uint16_t>(kBias - 4000 + below(8000)),
           below(5) == 0 ? kInt : (bits() | kInt) & 0xFFFFFFFF00000000ULL);
  a = oracle::mul(b, c);
}

void CaseSource::nearHalfwayQuotient(X80 &a, X80 &b) {
  // With a 2^m = q b + r the quotient's significand is q (m = 63 for a >= b,
  // 64 below) and halfway means 2 r = b. Taking a P = Q b + s, P = 2^(m+1),
  // Q = 2q + 1 odd and s odd and small puts a 2^m / b at Q / 2 + s / (2b),
  // within 2^-32 of halfway; for a chosen b and s, Q = -s / b modulo P.
  mpz_t power, inverse, bigQ, small, dividend, divisor;
  mpz_inits(power, inverse, bigQ, small, dividend, divisor, nullptr);
  for (;;) {
    const bool lower = coin();
    mpz_ui_pow_ui(power, 2, lower ? 65 : 64);
    const std::uint64_t sb = bits() | kInt | 1;
    mpz_set_ui(divisor, sb);
    mpz_set_ui(small, 2 * below(1ULL << 30) + 1);
    if (coin()) mpz_neg(small, small);
    mpz_invert(inverse, divisor, power);
    mpz_mul(bigQ, small, inverse);
    mpz_neg(bigQ, bigQ);
    mpz_mod(bigQ, bigQ, power);
    // Q in [2^64, 2^65): a 64-bit q with its integer bit.
    if (!lower) mpz_setbit(bigQ, 64);
    if (mpz_sizeinbase(bigQ, 2) != 65) continue;
    mpz_mul(dividend, bigQ, divisor);
    mpz_add(dividend, dividend, small);
    mpz_divexact(dividend, dividend, power);
    if (mpz_sizeinbase(dividend, 2) != 64) continue;
    const auto sa = static_cast<std::uint64_t>(mpz_getlimbn(dividend, 0));
    const long ea = kBias - 8000 + static_cast<long>(below(16000));
    const long eb = kBias - 8000 + static_cast<long>(below(16000));
    a = make(coin(), static_cast<std::uint16_t>(ea), sa);
    b = make(coin(), static_cast<std::uint16_t>(eb), sb);
    break;
  }
  mpz_clears(power, inverse, bigQ, small, dividend, divisor, nullptr);
}

void CaseSource::remainder(X80 &a, X80 &b) {
  b = normal(1, kMaxFinite);
  switch (below(4)) {
    case 0: {
      // Exponents up to the whole range apart: the reduction's every step.
      const long eb = 1 + static_cast<long>(below(kMaxFinite / 2));
      b = make(coin(), static_cast<std::uint16_t>(eb), bits() | kInt);
      a = make(coin(),
               static_cast<std::uint16_t>(
                   eb + static_cast<long>(below(static_cast<std::uint64_t>(kMaxFinite - eb + 1)))),
               bits() | kInt);
      break;
    }
    case 1: {
      // A near multiple of b: a remainder near zero or near |b|. b's last 24
      // bits clear make n b exact, the multiple itself a zero remainder.
      b = normal(kBias - 4000, kBias + 4000);
      b = make(oracle::isNegative(b), oracle::exponentField(b),
               oracle::significandField(b) & ~0xFFFFFFULL);
      const X80 multiple = oracle::mul(oracle::fromInt64(1 + static_cast<long>(below(1 << 20))), b);
      const X80 nudge =
          make(coin(), static_cast<std::uint16_t>(oracle::exponentField(multiple) - 63 - below(3)),
               bits() | kInt);
      a = below(4) == 0 ? multiple : oracle::add(multiple, nudge);
      break;
    }
    case 2:
      // Magnitudes within a binade or two of each other.
      a = normal(1, kMaxFinite);
      b = make(coin(), static_cast<std::uint16_t>(oracle::exponentField(a) - 1 + below(3)),
               bits() | kInt);
      break;
    default:
      // A tiny or denormal divisor: remainders at the denormal position.
      a = normal(1, kMaxFinite);
      b = coin() ? make(coin(), 0, bits() >> below(64)) : normal(1, 64);
      break;
  }
}

X80 CaseSource::nearInteger() {
  // Unbiased exponents -2 to 64: fractions of every width, down to none.
  const long e = -2 + static_cast<long>(below(67));
  std::uint64_t sig = bits() | kInt;
  if (e >= 0 && e <= 62) {
    const std::uint64_t one = 1ULL << (63 - e);
    const std::uint64_t half = one >> 1;
    const std::uint64_t fractions[] = {0, half, half - 1, half + 1, one - 1, 1};
    const std::uint64_t f = fractions[below(6)];
    if (below(7) != 0) sig = (sig & ~(one - 1)) | (f & (one - 1));
    if (sig < kInt) sig |= kInt;
  }
  return make(coin(), static_cast<std::uint16_t>(e + kBias), sig);
}

void CaseSource::draw(CaseClass c, Operation op, X80 &a, X80 &b) {
  b = a = make(false, kBias, kInt);
  switch (c) {
    case CaseClass::randomBits:
      a = make(coin(), static_cast<std::uint16_t>(bits() & 0x7FFF), bits());
      b = make(coin(), static_cast<std::uint16_t>(bits() & 0x7FFF), bits());
      break;
    case CaseClass::normals:
      a = coin() ? normal(1, kMaxFinite) : gen_.moderate();
      b = coin() ? normal(1, kMaxFinite) : gen_.moderate();
      break;
    case CaseClass::nearExponents:
      nearExponents(a, b);
      break;
    case CaseClass::shiftedPastEnd:
      shiftedPastEnd(op, a, b);
      break;
    case CaseClass::exactTies:
      if (op == Operation::mul) {
        gen_.tieProduct(a, b);
      } else {
        tieSum(op, a, b);
      }
      break;
    case CaseClass::denormalTies:
      if (op == Operation::div) {
        denormalTieQuotient(a, b);
      } else {
        denormalTie(a, b);
      }
      break;
    case CaseClass::denormals:
      denormals(op, a, b);
      break;
    case CaseClass::overflow:
      overflow(op, a, b);
      break;
    case CaseClass::specials: {
      const std::vector<X80> &table = specialEncodings();
      a = table[below(table.size())];
      b = table[below(table.size())];
      const std::uint64_t choice = below(4);
      if (choice == 0) {
        b = gen_.next();
      } else if (choice == 1) {
        // A NaN with a random payload, signalling or quiet.
        a = make(coin(), 0x7FFF, bits() | kInt | (coin() ? 0 : 1));
      }
      if (coin()) std::swap(a, b);
      // Table values beside a normal operand, never normal ones alone.
      if (isNormal(a) && (!isBinary(op) || isNormal(b)))
        a = make(coin(), 0x7FFF, kInt | 1 | bits());
      break;
    }
    case CaseClass::nearHalfwayRoots:
      a = nearHalfwayRoot();
      break;
    case CaseClass::squares:
      a = square();
      break;
    case CaseClass::exactQuotients:
      exactQuotient(a, b);
      break;
    case CaseClass::nearHalfwayQuotients:
      nearHalfwayQuotient(a, b);
      break;
    case CaseClass::remainders:
      remainder(a, b);
      break;
    case CaseClass::nearIntegers:
      a = nearInteger();
      break;
  }
  if (!isBinary(op)) b = a;
}

}  // namespace softtest
