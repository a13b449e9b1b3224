// The results of the extended class's kernels, built from the exact model one
// operation at a time in the orders their headers state
// (matlab/helpers/*_kernels.hpp, matrix_product.hpp). An imaginary pointer is
// null for a real operand; imaginary outputs are written exactly when one
// operand is complex. The kernel tests and the digest tool both check against
// these.
#pragma once

#include <cstddef>
#include <vector>

#include "x87_model.hpp"

namespace oracle {

// Element-wise, one element pair each: a real operand contributes no term.
using ElementReference = void (*)(const X80 &ar, const X80 *ai, const X80 &br, const X80 *bi,
                                  X80 &cr, X80 &ci);
void addElements(const X80 &ar, const X80 *ai, const X80 &br, const X80 *bi, X80 &cr, X80 &ci);
void subtractElements(const X80 &ar, const X80 *ai, const X80 &br, const X80 *bi, X80 &cr, X80 &ci);
void multiplyElements(const X80 &ar, const X80 *ai, const X80 &br, const X80 *bi, X80 &cr, X80 &ci);
// Smith's scaled form for a complex divisor.
void divideElements(const X80 &ar, const X80 *ai, const X80 &br, const X80 *bi, X80 &cr, X80 &ci);
// Real operands only.
void remainderElements(const X80 &ar, const X80 *ai, const X80 &br, const X80 *bi, X80 &cr,
                       X80 &ci);
void modulusElements(const X80 &ar, const X80 *ai, const X80 &br, const X80 *bi, X80 &cr, X80 &ci);

// Element (i, j) of the m-by-k times k-by-n product of column-major values:
// multiplyElements' products summed left to right; +0 for k = 0.
void matrixProductElement(const std::vector<X80> &ar, const std::vector<X80> *ai,
                          const std::vector<X80> &br, const std::vector<X80> *bi, std::size_t m,
                          std::size_t k, std::size_t i, std::size_t j, X80 &cr, X80 &ci);

// Functions of one value: a real x into a complex result (a negative x gives
// (+0, sqrt(-x))), and the complex square root, modulus and sign.
void realRootToComplex(const X80 &x, X80 &cr, X80 &ci);
void complexRoot(const X80 &r, const X80 &i, X80 &cr, X80 &ci);
X80 complexModulus(const X80 &r, const X80 &i);
void complexSign(const X80 &r, const X80 &i, X80 &cr, X80 &ci);

// abs, sign and eps of a real value. abs: the sign changed where it is set,
// as fchs changes it. sign: a zero as it is, a NaN or an unsupported encoding
// as the model's x * 1 passes it on, else +-1. eps: the model's difference of
// the two smallest significands at x's exponent (a denormal's counting as the
// smallest normals'), a NaN for what is not a finite number.
X80 realAbs(const X80 &x);
X80 realSign(const X80 &x);
X80 spacing(const X80 &x);

// A NaN as the reductions leave it out: exponent all ones, not an infinity.
bool isReductionNaN(const X80 &x);

// sum (product false) or prod of the values of one run in index order, from
// the first value taken; with omit, a value whose real or (complex) imaginary
// part is a NaN is left out. partialRe/partialIm get the result after each
// value (the scan), taken the count of values taken. im is read only when
// complex.
struct FoldResult {
  std::vector<X80> partialRe, partialIm;
  X80 re, im;
  std::size_t taken;
};
FoldResult foldReference(bool product, bool complex, bool omit, const std::vector<X80> &re,
                         const std::vector<X80> &im);

// conj(a) b summed in the dot kernel's order, and the 2-norm as the square
// root of the left-to-right sum of squares; n values each, +0 sums for n = 0.
void runDotReference(const std::vector<X80> &ar, const std::vector<X80> *ai,
                     const std::vector<X80> &br, const std::vector<X80> *bi, X80 &dr, X80 &di);
X80 runNormReference(const std::vector<X80> &re, const std::vector<X80> *im);

// The order of two values as the unit's compare gives it, which the class's
// comparisons, sort, min and max take: -1, 0 or 1 as x is below, equal to or
// above y, kUnordered where either is a NaN or an encoding the unit does not
// support. Read off the model's exact subtraction: x - y is zero exactly when
// the values are equal, its sign the order, and a NaN where either operand is
// one or unsupported (equal infinities aside).
inline constexpr int kUnordered = 2;
int orderReference(const X80 &x, const X80 &y);

}  // namespace oracle
