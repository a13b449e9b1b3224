#include "x87_model.hpp"

#include <mpfr.h>

#include <cstring>
#include <ostream>

namespace oracle {
namespace {

static_assert(sizeof(unsigned long) == 8, "the significand goes through an unsigned long");

constexpr std::uint16_t kMaxExponent = 0x7FFF;
constexpr int kBias = 16383;
constexpr std::uint64_t kIntegerBit = 0x8000000000000000ULL;
constexpr std::uint64_t kQuietBit = 0x4000000000000000ULL;

// MPFR writes a value as 0.1xxx times 2^e. The largest extended value is just
// below 2^16384, the smallest denormal is 2^-16445 = 0.1b times 2^-16444, and a
// normal value has e of at least -16381: at 64 bits of precision these bounds
// make mpfr_subnormalize round at the x87's denormal positions.
constexpr mpfr_exp_t kEmin = -16444;
constexpr mpfr_exp_t kEmax = 16384;
constexpr mpfr_prec_t kPrecision = 64;

enum class Kind { zero, finite, infinity, nan, unsupported };

struct Decoded {
  Kind kind;
  bool negative;
  std::uint16_t exponent;
  std::uint64_t significand;
};

Decoded decode(const X80 &value) {
  Decoded d{Kind::finite, isNegative(value), exponentField(value), significandField(value)};
  const bool integerBit = (d.significand & kIntegerBit) != 0;
  if (d.exponent == 0) {
    // Denormals and pseudo-denormals both stand for significand x 2^(-16382-63).
    d.kind = d.significand == 0 ? Kind::zero : Kind::finite;
  } else if (!integerBit) {
    // Unnormals, pseudo-infinities and pseudo-NaNs.
    d.kind = Kind::unsupported;
  } else if (d.exponent == kMaxExponent) {
    d.kind = (d.significand & ~kIntegerBit) == 0 ? Kind::infinity : Kind::nan;
  }
  return d;
}

X80 quieted(const X80 &nan) {
  return make(isNegative(nan), exponentField(nan), significandField(nan) | kQuietBit);
}

// Two NaN operands: the larger significand wins, compared with the quiet bit
// as stored, so a quiet NaN beats a signalling one whatever the payloads (as
// the processor manuals describe); on equal significands the positive one, in
// either operand order and for add, sub and mul alike (measured on an AMD
// family 19h part; the self-check test repeats the measurement on every
// machine). The winner is returned quieted.
X80 propagateNaN(const X80 &a, const Decoded &da, const X80 &b, const Decoded &db) {
  if (da.kind != Kind::nan) return quieted(b);
  if (db.kind != Kind::nan) return quieted(a);
  if (da.significand != db.significand) return quieted(da.significand > db.significand ? a : b);
  return quieted(da.negative ? b : a);
}

// Working variables and the extended exponent range, set for one operation and
// the caller's range put back afterwards, so that other MPFR users in the same
// process are not disturbed.
class Arithmetic {
 public:
  Arithmetic() : savedEmin_(mpfr_get_emin()), savedEmax_(mpfr_get_emax()) {
    mpfr_set_emin(kEmin);
    mpfr_set_emax(kEmax);
  }
  ~Arithmetic() {
    mpfr_set_emin(savedEmin_);
    mpfr_set_emax(savedEmax_);
  }
  Arithmetic(const Arithmetic &) = delete;
  Arithmetic &operator=(const Arithmetic &) = delete;

  mpfr_ptr x() { return vars().x; }
  mpfr_ptr y() { return vars().y; }
  mpfr_ptr r() { return vars().r; }

  void load(mpfr_ptr to, const Decoded &d) {
    if (d.kind == Kind::zero) {
      mpfr_set_zero(to, d.negative ? -1 : 1);
      return;
    }
    if (d.kind == Kind::infinity) {
      mpfr_set_inf(to, d.negative ? -1 : 1);
      return;
    }
    const long scale = static_cast<long>(d.exponent == 0 ? 1 : d.exponent) - kBias - 63;
    mpfr_set_ui_2exp(to, static_cast<unsigned long>(d.significand), scale, MPFR_RNDN);
    if (d.negative) mpfr_neg(to, to, MPFR_RNDN);
  }

  // The exactly rounded 64-bit result (ternary from the operation) brought to
  // the denormal position where it is tiny, then encoded.
  X80 store(int ternary) {
    mpfr_ptr v = r();
    if (mpfr_nan_p(v)) return defaultNaN();
    mpfr_subnormalize(v, ternary, MPFR_RNDN);
    const bool negative = mpfr_signbit(v) != 0;
    if (mpfr_zero_p(v)) return make(negative, 0, 0);
    if (mpfr_inf_p(v)) return make(negative, kMaxExponent, kIntegerBit);
    mpz_ptr z = vars().z;
    const mpfr_exp_t scale = mpfr_get_z_2exp(z, v);
    mpz_abs(z, z);
    const auto significand = static_cast<std::uint64_t>(mpz_get_ui(z));
    const long biased = static_cast<long>(scale) + 63 + kBias;
    if (biased >= 1) return make(negative, static_cast<std::uint16_t>(biased), significand);
    // Tiny: the rounding above left the bits below the denormal position zero.
    return make(negative, 0, significand >> (1 - biased));
  }

 private:
  struct Vars {
    mpfr_t x, y, r;
    mpz_t z;
    Vars() {
      mpfr_inits2(kPrecision, x, y, r, static_cast<mpfr_ptr>(nullptr));
      mpz_init2(z, 64);
    }
    ~Vars() {
      mpfr_clears(x, y, r, static_cast<mpfr_ptr>(nullptr));
      mpz_clear(z);
    }
  };
  static Vars &vars() {
    thread_local Vars v;
    return v;
  }

  mpfr_exp_t savedEmin_;
  mpfr_exp_t savedEmax_;
};

enum class Binary { add, sub, mul, div, rem };

X80 binary(Binary op, const X80 &a, const X80 &b) {
  const Decoded da = decode(a);
  const Decoded db = decode(b);
  // An unsupported encoding is an invalid operand even next to a signalling NaN.
  if (da.kind == Kind::unsupported || db.kind == Kind::unsupported) return defaultNaN();
  if (da.kind == Kind::nan || db.kind == Kind::nan) return propagateNaN(a, da, b, db);
  Arithmetic m;
  m.load(m.x(), da);
  m.load(m.y(), db);
  // MPFR gives NaN exactly for the invalid cases (inf - inf, 0 * inf) and the
  // IEEE signs of zero sums in round to nearest: x - x = +0, -0 + -0 = -0.
  int ternary = 0;
  switch (op) {
    case Binary::add:
      ternary = mpfr_add(m.r(), m.x(), m.y(), MPFR_RNDN);
      break;
    case Binary::sub:
      ternary = mpfr_sub(m.r(), m.x(), m.y(), MPFR_RNDN);
      break;
    case Binary::mul:
      ternary = mpfr_mul(m.r(), m.x(), m.y(), MPFR_RNDN);
      break;
    case Binary::div:
      // 0/0 and inf/inf are NaN; x/0 is the infinity of the signs' product,
      // as the unit gives with zero-divide masked.
      ternary = mpfr_div(m.r(), m.x(), m.y(), MPFR_RNDN);
      break;
    case Binary::rem:
      // Exact at 64 bits (a multiple of the smaller last place, below |b|);
      // NaN for an infinite a or a zero b, a itself beside an infinite b.
      ternary = mpfr_fmod(m.r(), m.x(), m.y(), MPFR_RNDN);
      break;
  }
  return m.store(ternary);
}

}  // namespace

X80 fromBytes(const unsigned char *at) {
  X80 v;
  std::memcpy(v.bytes.data(), at, v.bytes.size());
  return v;
}

void toBytes(const X80 &value, unsigned char *at) {
  std::memcpy(at, value.bytes.data(), value.bytes.size());
}

X80 make(bool negative, std::uint16_t exponent, std::uint64_t significand) {
  X80 v;
  for (std::size_t i = 0; i < 8; ++i) {
    v.bytes[i] = static_cast<std::uint8_t>(significand >> (8 * i));
  }
  const auto top = static_cast<std::uint16_t>((exponent & kMaxExponent) | (negative ? 0x8000 : 0));
  v.bytes[8] = static_cast<std::uint8_t>(top & 0xFF);
  v.bytes[9] = static_cast<std::uint8_t>(top >> 8);
  return v;
}

bool isNegative(const X80 &value) {
  return (value.bytes[9] & 0x80) != 0;
}

std::uint16_t exponentField(const X80 &value) {
  return static_cast<std::uint16_t>(((value.bytes[9] & 0x7F) << 8) | value.bytes[8]);
}

std::uint64_t significandField(const X80 &value) {
  std::uint64_t s = 0;
  for (std::size_t i = 8; i-- > 0;) s = (s << 8) | value.bytes[i];
  return s;
}

std::string hex(const X80 &value) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out = "#";
  for (std::uint8_t byte : value.bytes) {
    out += digits[byte >> 4];
    out += digits[byte & 0xF];
  }
  return out;
}

std::ostream &operator<<(std::ostream &out, const X80 &value) {
  return out << hex(value);
}

X80 add(const X80 &a, const X80 &b) {
  return binary(Binary::add, a, b);
}
X80 sub(const X80 &a, const X80 &b) {
  return binary(Binary::sub, a, b);
}
X80 mul(const X80 &a, const X80 &b) {
  return binary(Binary::mul, a, b);
}

X80 div(const X80 &a, const X80 &b) {
  return binary(Binary::div, a, b);
}
X80 rem(const X80 &a, const X80 &b) {
  return binary(Binary::rem, a, b);
}

X80 integral(const X80 &a, Integral direction) {
  const Decoded d = decode(a);
  if (d.kind == Kind::unsupported) return defaultNaN();
  if (d.kind == Kind::nan) return quieted(a);
  Arithmetic m;
  m.load(m.x(), d);
  // An integer below 2^64 in magnitude, or the value itself: exact at 64
  // bits either way (these functions' return value says which way the
  // value moved, not that anything was rounded).
  switch (direction) {
    case Integral::down:
      mpfr_floor(m.r(), m.x());
      break;
    case Integral::up:
      mpfr_ceil(m.r(), m.x());
      break;
    case Integral::towardZero:
      mpfr_trunc(m.r(), m.x());
      break;
    case Integral::nearestAway:
      mpfr_round(m.r(), m.x());
      break;
  }
  return m.store(0);
}

X80 neg(const X80 &a) {
  X80 v = a;
  v.bytes[9] = static_cast<std::uint8_t>(v.bytes[9] ^ 0x80);
  return v;
}

X80 sqrt(const X80 &a) {
  const Decoded d = decode(a);
  if (d.kind == Kind::unsupported) return defaultNaN();
  if (d.kind == Kind::nan) return quieted(a);
  // sqrt(-0) is -0; every other negative operand is invalid.
  if (d.kind == Kind::zero) return a;
  if (d.negative) return defaultNaN();
  Arithmetic m;
  m.load(m.x(), d);
  return m.store(mpfr_sqrt(m.r(), m.x(), MPFR_RNDN));
}

X80 fromDouble(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const bool negative = (bits >> 63) != 0;
  const auto exponent = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & 0xFFFFFFFFFFFFFULL;
  if (exponent == 0x7FF) {
    if (fraction == 0) return make(negative, kMaxExponent, kIntegerBit);
    return make(negative, kMaxExponent, kIntegerBit | kQuietBit | (fraction << 11));
  }
  if (exponent == 0) {
    if (fraction == 0) return make(negative, 0, 0);
    // A double denormal is a normal extended value.
    int shift = 0;
    while (((fraction << shift) & (1ULL << 52)) == 0) ++shift;
    return make(negative, static_cast<std::uint16_t>(1 - 1023 + kBias - shift),
                (fraction << shift) << 11);
  }
  return make(negative, static_cast<std::uint16_t>(exponent - 1023 + kBias),
              kIntegerBit | (fraction << 11));
}

X80 fromFloat(float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const bool negative = (bits >> 31) != 0;
  const auto exponent = static_cast<int>((bits >> 23) & 0xFF);
  const std::uint64_t fraction = bits & 0x7FFFFFU;
  if (exponent == 0xFF) {
    if (fraction == 0) return make(negative, kMaxExponent, kIntegerBit);
    return make(negative, kMaxExponent, kIntegerBit | kQuietBit | (fraction << 40));
  }
  if (exponent == 0) {
    if (fraction == 0) return make(negative, 0, 0);
    int shift = 0;
    while (((fraction << shift) & (1ULL << 23)) == 0) ++shift;
    return make(negative, static_cast<std::uint16_t>(1 - 127 + kBias - shift),
                (fraction << shift) << 40);
  }
  return make(negative, static_cast<std::uint16_t>(exponent - 127 + kBias),
              kIntegerBit | (fraction << 40));
}

X80 fromInt64(std::int64_t value) {
  if (value == 0) return make(false, 0, 0);
  const bool negative = value < 0;
  // Magnitude in unsigned arithmetic, so that INT64_MIN needs no special case.
  std::uint64_t magnitude = static_cast<std::uint64_t>(value);
  if (negative) magnitude = ~magnitude + 1;
  int shift = 0;
  while (((magnitude << shift) & kIntegerBit) == 0) ++shift;
  return make(negative, static_cast<std::uint16_t>(kBias + 63 - shift), magnitude << shift);
}

X80 defaultNaN() {
  return make(true, kMaxExponent, 0xC000000000000000ULL);
}

}  // namespace oracle
