/*
 * Builds expected results by chaining the model's X80 operations one at a time. Each operation
 * rounds, so the order of the calls and the choice of branch decide the last bits and must not be
 * rearranged algebraically. The helpers in the unnamed namespace classify and order encodings from
 * their raw fields, and the formulas use them to pick branches. Element formulas leave the
 * imaginary output untouched when both operands are real, so a caller that reads it must set it
 * first.
 */
#include "class_formulas.hpp"

#include <algorithm>
#include <utility>

namespace oracle {

namespace {

const X80 kZero{};

bool isZero(const X80 &v) {
  return exponentField(v) == 0 && significandField(v) == 0;
}

// Whether the unit orders the value: not a NaN, pseudo-NaN, pseudo-infinity
// or unnormal.
bool isOrdered(const X80 &v) {
  const std::uint16_t e = exponentField(v);
  const std::uint64_t s = significandField(v);
  // At the top exponent only the infinity significand passes; at exponent 0 any significand does;
  // between them the integer bit must be set.
  return e == 0x7FFF ? s == (std::uint64_t{1} << 63) : (e == 0 || (s >> 63) != 0);
}

// Whether |x| >= |y| as the unit orders them: false for a NaN or an
// unsupported encoding; exponent 0 counts as 1 (denormals, pseudo-denormals).
bool atLeast(const X80 &x, const X80 &y) {
  if (!isOrdered(x) || !isOrdered(y)) return false;
  // Comparing exponent first works because ordered values above exponent 0 have the integer bit
  // set. A pseudo-denormal with significand 2^63 thus ties with the smallest normal.
  auto key = [](const X80 &v) {
    const std::uint16_t e = exponentField(v);
    const std::uint64_t s = significandField(v);
    return std::make_pair(s == 0 && e == 0 ? 0 : (e == 0 ? 1 : e), s);
  };
  return key(x) >= key(y);
}

// Ordered, not zero, sign set.
bool isNegativeNumber(const X80 &x) {
  // -0 is excluded, so the root functions treat it as a non-negative value.
  return isOrdered(x) && isNegative(x) && !isZero(x);
}

X80 magnitude(X80 x) {
  x.bytes[9] = static_cast<std::uint8_t>(x.bytes[9] & 0x7F);
  return x;
}

}  // namespace

void addElements(const X80 &ar, const X80 *ai, const X80 &br, const X80 *bi, X80 &cr, X80 &ci) {
  cr = add(ar, br);
  // A lone imaginary part is copied, not added to zero: -0 + +0 would give +0 and lose the sign.
  if (ai && bi)
    ci = add(*ai, *bi);
  else if (ai)
    ci = *ai;
  else if (bi)
    ci = *bi;
}

void subtractElements(const X80 &ar, const X80 *ai, const X80 &br, const X80 *bi, X80 &cr,
                      X80 &ci) {
  cr = sub(ar, br);
  if (ai && bi)
    ci = sub(*ai, *bi);
  else if (ai)
    ci = *ai;
  else if (bi)
    ci = neg(*bi);
}

void multiplyElements(const X80 &ar, const X80 *ai, const X80 &br, const X80 *bi, X80 &cr,
                      X80 &ci) {
  // cr is written before ci is computed, so cr must not alias an input. (1+2i)(3+4i) gives 3-8 =
  // -5 and 6+4 = 10.
  if (ai && bi) {
    cr = sub(mul(ar, br), mul(*ai, *bi));
    ci = add(mul(*ai, br), mul(ar, *bi));
  } else if (ai) {
    cr = mul(ar, br);
    ci = mul(*ai, br);
  } else {
    cr = mul(ar, br);
    if (bi) ci = mul(ar, *bi);
  }
}

// A real dividend has no terms of ai.
void divideElements(const X80 &ar, const X80 *ai, const X80 &br, const X80 *bi, X80 &cr, X80 &ci) {
  if (bi == nullptr) {
    cr = div(ar, br);
    if (ai) ci = div(*ai, br);
    return;
  }
  // Dividing the smaller divisor part by the larger keeps |r| at most 1 and avoids squaring
  // either. For (1+2i)/(3+4i) the else branch runs: r = 0.75, d = 6.25, result 0.44+0.08i.
  // Unordered parts also go there.
  if (atLeast(br, *bi)) {
    const X80 r = div(*bi, br);
    const X80 d = add(br, mul(*bi, r));
    cr = div(ai ? add(ar, mul(*ai, r)) : ar, d);
    ci = div(ai ? sub(*ai, mul(ar, r)) : neg(mul(ar, r)), d);
  } else {
    const X80 r = div(br, *bi);
    const X80 d = add(*bi, mul(br, r));
    cr = div(ai ? add(mul(ar, r), *ai) : mul(ar, r), d);
    ci = div(ai ? sub(mul(*ai, r), ar) : neg(ar), d);
  }
}

void remainderElements(const X80 &ar, const X80 *, const X80 &br, const X80 *, X80 &cr, X80 &) {
  cr = rem(ar, br);
}

void modulusElements(const X80 &ar, const X80 *, const X80 &br, const X80 *, X80 &cr, X80 &) {
  if (isOrdered(br) && isZero(br)) {
    cr = ar;
    return;
  }
  cr = rem(ar, br);
  // Moves a nonzero remainder to the divisor's sign: -7 and 3 leave -1, which becomes 2.
  if (isOrdered(cr) && !isZero(cr) && isNegative(cr) != isNegative(br)) {
    cr = add(cr, br);
  }
}

void matrixProductElement(const std::vector<X80> &ar, const std::vector<X80> *ai,
                          const std::vector<X80> &br, const std::vector<X80> *bi, std::size_t m,
                          std::size_t k, std::size_t i, std::size_t j, X80 &cr, X80 &ci) {
  cr = ci = kZero;
  for (std::size_t p = 0; p < k; ++p) {
    // Column-major positions of a(i, p) and b(p, j): with m = 2, k = 3, i = j = 1 and p = 2, both
    // are 5.
    const std::size_t a = p * m + i, b = j * k + p;
    X80 termR, termI{};
    multiplyElements(ar[a], ai ? &(*ai)[a] : nullptr, br[b], bi ? &(*bi)[b] : nullptr, termR,
                     termI);
    // The first term is assigned, since adding a -0 term to the initial +0 would drop its sign.
    cr = p == 0 ? termR : add(cr, termR);
    ci = p == 0 ? termI : add(ci, termI);
  }
}

void realRootToComplex(const X80 &x, X80 &cr, X80 &ci) {
  cr = ci = kZero;
  if (isNegativeNumber(x)) {
    ci = sqrt(neg(x));
  } else {
    cr = sqrt(x);
  }
}

X80 complexModulus(const X80 &r, const X80 &i) {
  return sqrt(add(mul(r, r), mul(i, i)));
}

void complexRoot(const X80 &r, const X80 &i, X80 &cr, X80 &ci) {
  const X80 half = make(false, 0x3FFE, std::uint64_t{1} << 63);
  // Adding |r| avoids cancellation for negative r. For 3+4i the modulus is 5 and t = 2, giving
  // 2+1i; for -3+4i the parts swap to 1+2i.
  const X80 t = sqrt(mul(add(magnitude(r), complexModulus(r, i)), half));
  if (isZero(t)) {
    cr = t;
    ci = i;
  } else if (!isNegativeNumber(r)) {
    cr = t;
    ci = div(i, add(t, t));
  } else {
    cr = div(magnitude(i), add(t, t));
    ci = t;
    // Copies the sign bit of i, even from a zero: -4 with imaginary part -0 gives imaginary part
    // -2.
    ci.bytes[9] = static_cast<std::uint8_t>((t.bytes[9] & 0x7F) | (i.bytes[9] & 0x80));
  }
}

void complexSign(const X80 &r, const X80 &i, X80 &cr, X80 &ci) {
  const X80 m = complexModulus(r, i);
  // Also taken when both squares round to zero; the input is then returned unchanged instead of
  // being divided by zero.
  if (isZero(m)) {
    cr = r;
    ci = i;
  } else {
    cr = div(r, m);
    ci = div(i, m);
  }
}

X80 realAbs(const X80 &x) {
  return isNegative(x) ? neg(x) : x;
}

X80 realSign(const X80 &x) {
  const X80 one = fromInt64(1);
  const X80 passed = mul(x, one);
  // Must precede the sign test, or a NaN would come out as 1 or -1.
  if (isReductionNaN(passed)) return passed;
  if (isZero(x)) return x;
  return isNegative(x) ? neg(one) : one;
}

X80 spacing(const X80 &x) {
  const X80 passed = mul(x, fromInt64(1));
  if (exponentField(passed) == 0x7FFF) return defaultNaN();
  const std::uint16_t e = std::max<std::uint16_t>(exponentField(x), 1);
  const std::uint64_t top = std::uint64_t{1} << 63;
  // The significands differ by one unit, so x = 1 gives 2^-63.
  return sub(make(false, e, top + 1), make(false, e, top));
}

bool isReductionNaN(const X80 &x) {
  return exponentField(x) == 0x7FFF && significandField(x) != 1ULL << 63;
}

FoldResult foldReference(bool product, bool complex, bool omit, const std::vector<X80> &re,
                         const std::vector<X80> &im) {
  FoldResult out{{}, {}, product ? fromInt64(1) : kZero, kZero, 0};
  X80 &r = out.re, &i = out.im;
  for (std::size_t k = 0; k < re.size(); ++k) {
    const X80 xr = re[k], xi = complex ? im[k] : kZero;
    if (!(omit && (isReductionNaN(xr) || (complex && isReductionNaN(xi))))) {
      // The first value taken replaces the starting 0 or 1, which therefore survives only while
      // nothing has been taken.
      if (out.taken++ == 0) {
        r = xr;
        i = xi;
      } else if (!product) {
        r = add(r, xr);
        i = add(i, xi);
      } else if (!complex) {
        r = mul(r, xr);
      } else {
        // The old r is still needed for i, hence the temporary.
        const X80 nr = sub(mul(r, xr), mul(i, xi));
        i = add(mul(i, xr), mul(r, xi));
        r = nr;
      }
    }
    // Runs for omitted values too, so the partials stay as long as re: summing 1, NaN, 2 with omit
    // gives 1, 1, 3.
    out.partialRe.push_back(r);
    out.partialIm.push_back(i);
  }
  return out;
}

void runDotReference(const std::vector<X80> &ar, const std::vector<X80> *ai,
                     const std::vector<X80> &br, const std::vector<X80> *bi, X80 &dr, X80 &di) {
  dr = di = kZero;
  X80 sumI = kZero;
  for (std::size_t k = 0; k < ar.size(); ++k) {
    X80 tr = mul(ar[k], br[k]), ti = kZero;
    if (ai && bi) {
      // Both products are combined before joining the running sum, unlike in runNormReference,
      // which adds each square separately; the two groupings can round differently.
      tr = add(tr, mul((*ai)[k], (*bi)[k]));
      ti = sub(mul(ar[k], (*bi)[k]), mul((*ai)[k], br[k]));
    } else if (bi) {
      ti = mul(ar[k], (*bi)[k]);
    } else if (ai) {
      ti = mul((*ai)[k], br[k]);
    }
    dr = k == 0 ? tr : add(dr, tr);
    sumI = k == 0 ? ti : add(sumI, ti);
  }
  // A real b: the conjugate's sum, its sign changed last.
  di = ai && !bi ? neg(sumI) : sumI;
}

X80 runNormReference(const std::vector<X80> &re, const std::vector<X80> *im) {
  X80 sum = kZero;
  for (std::size_t k = 0; k < re.size(); ++k) {
    sum = k == 0 ? mul(re[k], re[k]) : add(sum, mul(re[k], re[k]));
    if (im) sum = add(sum, mul((*im)[k], (*im)[k]));
  }
  return sqrt(sum);
}

int orderReference(const X80 &x, const X80 &y) {
  const X80 infinity = make(false, 0x7FFF, std::uint64_t{1} << 63);
  // Equal infinities must be caught here because their difference is a NaN; opposite ones subtract
  // to a signed infinity and are ordered below.
  if (magnitude(x) == infinity && x == y) return 0;
  const X80 difference = sub(x, y);
  if (exponentField(difference) == 0x7FFF && significandField(difference) != 1ULL << 63) {
    return kUnordered;
  }
  if (isZero(difference)) return 0;
  return isNegative(difference) ? -1 : 1;
}

}  // namespace oracle
