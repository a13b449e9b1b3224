// Square root (fsqrt): the integer square root of the significand scaled to
// 128 bits, rounded once by its remainder.
#pragma once

#include <cstdint>

#include "format.hpp"
#include "inlining.hpp"
#include "operand_classes.hpp"
#include "round_pack.hpp"
#include "rules.hpp"
#include "wide.hpp"

namespace softext {

// 1/sqrt(m) for m = (2i + 1) / 512, i = 64..255 (the middle of each interval
// of the top eight bits of a value in [1/4, 1)), in units of 2^-14: good to
// about 2^-8, which three Newton steps take to about 2^-56. Integer code, so
// the table is the same on every compiler.
struct RootSeeds {
  std::uint16_t seed[192];
  constexpr RootSeeds() : seed() {
    for (std::uint64_t i = 64; i < 256; ++i) {
      // floor(sqrt(2^37 / (2i + 1))), one bit at a time.
      const std::uint64_t square = (1ULL << 37) / (2 * i + 1);
      std::uint64_t root = 0;
      for (std::uint64_t bit = 1ULL << 18; bit != 0; bit >>= 1) {
        if ((root | bit) * (root | bit) <= square) root |= bit;
      }
      seed[i - 64] = static_cast<std::uint16_t>(root);
    }
  }
};

XV_SOFT_INLINE bool wideLess(Wide a, Wide b) {
  return a.hi < b.hi || (a.hi == b.hi && a.lo < b.lo);
}
XV_SOFT_INLINE Wide wideSub(Wide a, Wide b) {
  return {a.hi - b.hi - (a.lo < b.lo ? 1U : 0U), a.lo - b.lo};
}

// floor(sqrt(n)) for n in [2^126, 2^128), and n - root^2 (at most 2 root, 65
// bits). An estimate from a reciprocal square root, one correction by the
// remainder, then exact steps of one unit, which are almost never needed.
XV_SOFT_INLINE std::uint64_t integerSquareRoot(Wide n, Wide &remainder) {
  static constexpr RootSeeds kSeeds;
  // x = n's top 64 bits, X = x / 2^64 in [1/4, 1); y = Y 2^62 with Y near
  // 1/sqrt(X), in (1, 2].
  const std::uint64_t x = n.hi;
  std::uint64_t y = static_cast<std::uint64_t>(kSeeds.seed[(x >> 56) - 64]) << 48;
  for (int step = 0; step < 3; ++step) {
    // Newton's step for 1/sqrt: Y' = Y (3 - X Y^2) / 2, each product's top
    // word kept (Y^2 and X Y^2 in units of 2^-60).
    const std::uint64_t y2 = mulWide(y, y).hi;
    const std::uint64_t t = mulWide(x, y2).hi;
    const Wide p = mulWide(y, (3ULL << 60) - t);
    y = (p.hi << 3) | (p.lo >> 61);
  }
  // sqrt(n) = X Y 2^64 = x y / 2^62, within a few hundred units; held below
  // 2^64, which the root never reaches.
  const Wide xy = mulWide(x, y);
  std::uint64_t root = (xy.hi >> 62) != 0 ? ~0ULL : (xy.hi << 2) | (xy.lo >> 62);
  // One correction by the remainder: sqrt(n) - root is about
  // (n - root^2) / (2 root) = (n - root^2) Y / 2^65, and its floor (below) or
  // one more than its floor (above) lands on floor(sqrt(n)) but for a unit of
  // rounding error. The remainder's low 24 bits change it by far less.
  const Wide square = mulWide(root, root);
  const bool below = wideLess(square, n);
  const Wide gap = below ? wideSub(n, square) : wideSub(square, n);
  const std::uint64_t step = mulWide((gap.hi << 40) | (gap.lo >> 24), y).hi >> 39;
  if (below) {
    root = root + step < root ? ~0ULL : root + step;
  } else {
    root -= step + 1;
  }
  // Exact from here: down while root^2 > n, up while (root + 1)^2 <= n,
  // that is while n - root^2 > 2 root.
  Wide rem{0, 0};
  for (;;) {
    const Wide sq = mulWide(root, root);
    if (wideLess(n, sq)) {
      --root;
      continue;
    }
    rem = wideSub(n, sq);
    if (wideLess(Wide{root >> 63, root << 1}, rem)) {
      ++root;
      continue;
    }
    break;
  }
  remainder = rem;
  return root;
}

// A positive finite value with the integer bit set, any exponent; the result
// is always normal.
template <class Rules>
XV_SOFT_INLINE SoftExtended sqrtMagnitude(std::int32_t exponent, std::uint64_t sig) {
  // value = (sig / 2^63) 2^e. With e even, n = sig 2^63, else n = sig 2^64:
  // either way sqrt(n) lies in [2^63, 2^64) and the result's exponent is
  // floor(e / 2).
  const std::int32_t e = exponent - kBias;
  const bool odd = (e & 1) != 0;
  const Wide n = odd ? Wide{sig, 0} : Wide{sig >> 1, sig << 63};
  Wide rem{0, 0};
  const std::uint64_t root = integerSquareRoot(n, rem);
  // Keeps the 64 root bits. The exact root is above root + 1/2 exactly when
  // n > root^2 + root, that is rem > root; it is never halfway (n is an
  // integer), so extra is a half plus a sticky bit, or below the half with a
  // sticky bit when anything remains.
  const bool aboveHalf = rem.hi != 0 || rem.lo > root;
  const std::uint64_t extra = aboveHalf ? kIntegerBit | 1 : (rem.lo != 0 ? 1 : 0);
  return roundPack<Rules>(false, (e - (odd ? 1 : 0)) / 2 + kBias, root, extra);
}

template <class Rules>
XV_SOFT_COLD SoftExtended sqrtSpecial(SoftExtended a) {
  const OperandClass ca = classify(a);
  SoftExtended result{};
  if (decidedByEncoding(a, ca, result)) return result;
  // sqrt(-0) is -0; every other negative operand is invalid.
  if (ca == OperandClass::zero) return a;
  if (signOf(a)) return defaultNaN();
  if (ca == OperandClass::infinity) return a;
  const Unpacked x = normalized(a);
  return sqrtMagnitude<Rules>(x.exponent, x.sig);
}

template <class Rules = X87Rules>
XV_SOFT_INLINE SoftExtended squareRoot(SoftExtended a) {
  if (!isNormal(a) || signOf(a)) return sqrtSpecial<Rules>(a);
  return sqrtMagnitude<Rules>(exponentOf(a), a.signif);
}

}  // namespace softext
