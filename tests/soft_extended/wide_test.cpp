// The 128-bit pieces, the word-by-word fallback included, against GMP's exact
// products and quotients and hand-worked shifts.
#include "wide.hpp"

#include <gmp.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "rules.hpp"

namespace softext {
namespace {

static_assert(sizeof(mp_limb_t) == 8, "the exact product is read as two 64-bit limbs");

// Multiplies in GMP, independently of the code under test, and splits the product into its two
// 64-bit halves.
Wide exactProduct(std::uint64_t a, std::uint64_t b) {
  mpz_t x, y;
  mpz_init_set_ui(x, a);
  mpz_init_set_ui(y, b);
  mpz_mul(x, x, y);
  // Limb 0 is the least significant. GMP returns 0 for a limb past the number's size, so a small
  // product needs no special case: 3 x 5 has one limb and gives {0, 15}.
  const Wide r{mpz_getlimbn(x, 1), mpz_getlimbn(x, 0)};
  mpz_clears(x, y, nullptr);
  return r;
}

std::vector<std::uint64_t> factors() {
  std::vector<std::uint64_t> v = {
      0,     1,         2,          0xFFFFFFFFULL,    0x100000000ULL,       0x1FFFFFFFFULL,
      ~0ULL, ~0ULL - 1, 1ULL << 63, (1ULL << 63) | 1, 0xFFFFFFFF00000000ULL};
  std::mt19937_64 engine(0x5EED17);
  // The random right shift varies the length of the factors, so short ones with an empty upper
  // half turn up as well as full words.
  for (int i = 0; i < 2000; ++i) v.push_back(engine() >> (engine() % 64));
  return v;
}

TEST(Wide, ProductsAreExact) {
  const std::vector<std::uint64_t> v = factors();
  for (std::size_t i = 0; i < v.size(); ++i) {
    // Starting at j = i checks every square and skips pairs already met in the other order. The
    // stride, 1 to 7 depending on i, thins the 2011 values' pairs to keep the test quick.
    for (std::size_t j = i; j < v.size(); j += 1 + i % 7) {
      const Wide expected = exactProduct(v[i], v[j]);
      // The portable version is tested by name, because mulWide may take another route on this
      // machine and leave the fallback unexercised.
      for (const Wide got : {mulWidePortable(v[i], v[j]), mulWide(v[i], v[j])}) {
        ASSERT_EQ(got.hi, expected.hi) << v[i] << " x " << v[j];
        ASSERT_EQ(got.lo, expected.lo) << v[i] << " x " << v[j];
      }
    }
  }
}

// Numerators below d 2^64 (the quotient fits a word), d with its top bit set:
// q d + r is the numerator and r < d, checked in GMP.
TEST(Wide, QuotientsAndRemaindersAreExact) {
  std::mt19937_64 engine(0xD1F1DE);
  std::vector<std::uint64_t> divisors = {1ULL << 63,
                                         (1ULL << 63) | 1,
                                         ~0ULL,
                                         ~0ULL - 1,
                                         0x8000000100000000ULL,
                                         0xFFFFFFFF00000000ULL,
                                         0x80000000FFFFFFFFULL};
  // The forced top bit keeps every random divisor within the precondition that d is at least 2^63.
  for (int i = 0; i < 400; ++i) divisors.push_back(engine() | (1ULL << 63));
  mpz_t n, q, r;
  mpz_inits(n, q, r, nullptr);
  for (const std::uint64_t d : divisors) {
    // Each top word is below d, which is what makes the quotient fit one word. The hardest is d -
    // 1 with a low word of all ones: the numerator is d 2^64 - 1, so the quotient is 2^64 - 1 and
    // the remainder d - 1.
    const std::uint64_t tops[] = {0, 1, d - 1, d >> 1, engine() % d, 0xFFFFFFFFULL % d};
    const std::uint64_t lows[] = {0, ~0ULL, engine(), 0xFFFFFFFF00000000ULL};
    for (const std::uint64_t hi : tops) {
      for (const std::uint64_t lo : lows) {
        // Builds the numerator as hi 2^64 + lo, from two words GMP can take one at a time.
        mpz_set_ui(n, hi);
        mpz_mul_2exp(n, n, 64);
        mpz_add_ui(n, n, lo);
        mpz_fdiv_qr_ui(q, r, n, d);
        std::uint64_t remainderPortable = 0, remainder = 0;
        const std::uint64_t qp = divWidePortable({hi, lo}, d, remainderPortable);
        const std::uint64_t qb = divWide({hi, lo}, d, remainder);
        // Checked before the quotient is read, since mpz_get_ui returns only the low word and
        // would hide a longer one.
        ASSERT_LE(mpz_sizeinbase(q, 2), 64U);
        ASSERT_EQ(qp, mpz_get_ui(q)) << hi << ":" << lo << " / " << d;
        ASSERT_EQ(remainderPortable, mpz_get_ui(r)) << hi << ":" << lo << " / " << d;
        // The portable result has just matched GMP, so agreeing with it is enough for the other
        // version.
        ASSERT_EQ(qb, qp) << hi << ":" << lo << " / " << d;
        ASSERT_EQ(remainder, remainderPortable) << hi << ":" << lo << " / " << d;
      }
    }
  }
  mpz_clears(n, q, r, nullptr);
}

TEST(Wide, LeadingZerosOfEveryTopBit) {
  std::mt19937_64 engine(7);
  for (int top = 0; top < 64; ++top) {
    // Random bits below the top one must not affect the count: top = 3 gives x from 8 to 15, and
    // 60 zeros each time. Top 0 is handled apart because a shift by 64 is undefined.
    const std::uint64_t below = top == 0 ? 0 : engine() >> (64 - top);
    const std::uint64_t x = (1ULL << top) | below;
    EXPECT_EQ(leadingZerosPortable(x), 63 - top) << x;
    EXPECT_EQ(leadingZeros(x), 63 - top) << x;
  }
}

// Carries the single member that shiftRightSticky needs from its policy.
struct NoSticky {
  static constexpr bool kSticky = false;
};

TEST(Wide, StickyShiftKeepsAMarkForWhatFallsOff) {
  const struct {
    Wide in;
    std::uint32_t d;
    Wide sticky;
    Wide plain;
  } cases[] = {
      {{0x8000000000000001ULL, 0},
       1,
       {0x4000000000000000ULL, 0x8000000000000000ULL},
       {0x4000000000000000ULL, 0x8000000000000000ULL}},
      {{0x8000000000000001ULL, 1},
       1,
       {0x4000000000000000ULL, 0x8000000000000001ULL},
       {0x4000000000000000ULL, 0x8000000000000000ULL}},
      {{~0ULL, 0}, 63, {1, ~0ULL - 1}, {1, ~0ULL - 1}},
      {{0x8000000000000001ULL, 0x10}, 64, {0, 0x8000000000000001ULL}, {0, 0x8000000000000001ULL}},
      {{0x8000000000000001ULL, 0}, 65, {0, 0x4000000000000001ULL}, {0, 0x4000000000000000ULL}},
      {{0x8000000000000000ULL, 0}, 65, {0, 0x4000000000000000ULL}, {0, 0x4000000000000000ULL}},
      {{0x8000000000000000ULL, 0}, 127, {0, 1}, {0, 1}},
      {{0xC000000000000000ULL, 0}, 127, {0, 1}, {0, 1}},
      {{0x4000000000000000ULL, 0}, 128, {0, 1}, {0, 0}},
      {{0, 1}, 1000, {0, 1}, {0, 0}},
      {{0, 0}, 70, {0, 0}, {0, 0}},
  };
  // Shifting {0x8000000000000001, 0} by 65 moves bit 127 to bit 62 and pushes bit 64 off the end:
  // the sticky result has its lowest bit set for it, 0x4000000000000001, the plain one is
  // 0x4000000000000000. From 128 on everything falls off, leaving 1 for a nonzero input with the
  // mark and 0 without. Zero stays zero, and where the lost bits were all zero both results agree.
  for (const auto &c : cases) {
    const Wide s = shiftRightSticky<X87Rules>(c.in, c.d);
    const Wide n = shiftRightSticky<NoSticky>(c.in, c.d);
    EXPECT_EQ(s.hi, c.sticky.hi) << c.d;
    EXPECT_EQ(s.lo, c.sticky.lo) << c.d;
    EXPECT_EQ(n.hi, c.plain.hi) << c.d;
    EXPECT_EQ(n.lo, c.plain.lo) << c.d;
  }
}

}  // namespace
}  // namespace softext
