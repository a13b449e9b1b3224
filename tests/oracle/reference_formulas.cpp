/*
 * Computes cross and dot products, scalings, sums and norms of three-component vectors out of
 * single model operations. Each call rounds on its own, so the nesting of the calls is the order
 * of evaluation and part of the result: regrouping terms that are equal in algebra can change bits
 * or the whole value. Null imaginary pointers choose the branch, and an absent part forms no
 * product, whereas multiplying by a zero would turn an infinity into a NaN. No state is shared.
 */
#include "reference_formulas.hpp"

namespace oracle {

// The outputs must not overlap the inputs: cr[0] is stored before ar[0] is read for component 1.
// With two real operands ci isn't touched and may be null.
void crossReference(const X80 ar[3], const X80 *ai, const X80 br[3], const X80 *bi, X80 cr[3],
                    X80 ci[3]) {
  if (ai != nullptr && bi != nullptr) {
    // Four products per value, summed left to right; ci2 starts from the
    // products that hold the first vector's imaginary parts.
    cr[0] =
        add(sub(sub(mul(ar[1], br[2]), mul(ai[1], bi[2])), mul(ar[2], br[1])), mul(ai[2], bi[1]));
    ci[0] =
        sub(sub(add(mul(ar[1], bi[2]), mul(ai[1], br[2])), mul(ar[2], bi[1])), mul(ai[2], br[1]));
    cr[1] =
        add(sub(sub(mul(ar[2], br[0]), mul(ai[2], bi[0])), mul(ar[0], br[2])), mul(ai[0], bi[2]));
    ci[1] =
        sub(sub(add(mul(ar[2], bi[0]), mul(ai[2], br[0])), mul(ar[0], bi[2])), mul(ai[0], br[2]));
    cr[2] =
        add(sub(sub(mul(ar[0], br[1]), mul(ai[0], bi[1])), mul(ar[1], br[0])), mul(ai[1], bi[0]));
    ci[2] =
        add(sub(sub(mul(ai[0], br[1]), mul(ai[1], br[0])), mul(ar[1], bi[0])), mul(ar[0], bi[1]));
    return;
  }
  cr[0] = sub(mul(ar[1], br[2]), mul(ar[2], br[1]));
  cr[1] = sub(mul(ar[2], br[0]), mul(ar[0], br[2]));
  cr[2] = sub(mul(ar[0], br[1]), mul(ar[1], br[0]));
  // Both operands can't be complex here, so the imaginary part is a single real cross product: ar
  // x bi, or ai x br below.
  if (bi != nullptr) {
    ci[0] = sub(mul(ar[1], bi[2]), mul(ar[2], bi[1]));
    ci[1] = sub(mul(ar[2], bi[0]), mul(ar[0], bi[2]));
    ci[2] = sub(mul(ar[0], bi[1]), mul(ar[1], bi[0]));
  } else if (ai != nullptr) {
    ci[0] = sub(mul(ai[1], br[2]), mul(ai[2], br[1]));
    ci[1] = sub(mul(ai[2], br[0]), mul(ai[0], br[2]));
    ci[2] = sub(mul(ai[0], br[1]), mul(ai[1], br[0]));
  }
}

namespace {

// (x0 y0 + x1 y1) + x2 y2: the first two products added, then the third.
X80 sumOfProducts(const X80 x[3], const X80 y[3]) {
  return add(add(mul(x[0], y[0]), mul(x[1], y[1])), mul(x[2], y[2]));
}

}  // namespace

// Conjugates the first operand, so the imaginary part is the sum of ar bi - ai br. With two real
// operands di keeps its old value.
void dotReference(const X80 ar[3], const X80 *ai, const X80 br[3], const X80 *bi, X80 &dr,
                  X80 &di) {
  if (ai != nullptr && bi != nullptr) {
    // Each component's two products are combined first, then the components
    // are added from 0 to 2.
    dr = add(
        add(add(mul(ar[0], br[0]), mul(ai[0], bi[0])), add(mul(ar[1], br[1]), mul(ai[1], bi[1]))),
        add(mul(ar[2], br[2]), mul(ai[2], bi[2])));
    di = add(
        add(sub(mul(ar[0], bi[0]), mul(ai[0], br[0])), sub(mul(ar[1], bi[1]), mul(ai[1], br[1]))),
        sub(mul(ar[2], bi[2]), mul(ai[2], br[2])));
    return;
  }
  dr = sumOfProducts(ar, br);
  if (bi != nullptr) {
    di = sumOfProducts(ar, bi);
  } else if (ai != nullptr) {
    // The conjugate: the sign flip comes last and touches only the sign bit.
    di = neg(sumOfProducts(ai, br));
  }
}

// cr must not be the same array as ar: cr[p] is stored before ar[p] is read again for ci[p].
void scaleReference(const X80 ar[3], const X80 *ai, const X80 &br, const X80 *bi, X80 cr[3],
                    X80 ci[3]) {
  for (int p = 0; p < 3; ++p) {
    if (ai != nullptr && bi != nullptr) {
      cr[p] = sub(mul(ar[p], br), mul(ai[p], *bi));
      ci[p] = add(mul(ai[p], br), mul(ar[p], *bi));
    } else {
      cr[p] = mul(ar[p], br);
      if (bi != nullptr) {
        ci[p] = mul(ar[p], *bi);
      } else if (ai != nullptr) {
        ci[p] = mul(ai[p], br);
      }
    }
  }
}

void addReference(const X80 left[3], const X80 right[3], X80 sum[3]) {
  for (int p = 0; p < 3; ++p) sum[p] = add(left[p], right[p]);
}

// One running sum in the order r0, i0, r1, i1, r2, i2. The complex dot product of a vector with
// itself pairs each component first, so its last bits can differ.
X80 squaredNormReference(const X80 r[3], const X80 *i) {
  X80 s = mul(r[0], r[0]);
  if (i != nullptr) s = add(s, mul(i[0], i[0]));
  for (int p = 1; p < 3; ++p) {
    s = add(s, mul(r[p], r[p]));
    if (i != nullptr) s = add(s, mul(i[p], i[p]));
  }
  return s;
}

// The root is taken of the already rounded sum, which adds a second rounding.
X80 lengthReference(const X80 r[3], const X80 *i) {
  return sqrt(squaredNormReference(r, i));
}

}  // namespace oracle
