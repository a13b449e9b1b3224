// remainder(OP, A, B): rem or mod of two real operands of any numeric class,
// logical or char, at least one of them extended, with implicit expansion.
// rem is exact (exact_remainder.hpp); mod is the remainder, plus the divisor
// rounded once where the remainder is not zero and its sign differs from the
// divisor's, and mod(x, 0) is x. A NaN or unsupported operand gives what the
// arithmetic's sum gives (its NaN rules); an infinite dividend or a zero
// divisor of rem the default NaN; an infinite divisor leaves a finite
// dividend as its remainder.
#include <cstring>

#include "arithmetic_choice.hpp"
#include "class_messages.hpp"
#include "class_operand.hpp"
#include "elementwise_kernels.hpp"
#include "exact_remainder.hpp"
#include "implicit_expansion.hpp"
#include "messages.hpp"
#include "mex.h"
#include "named_row.hpp"
#include "storage.hpp"
#include "value_order.hpp"

namespace {

struct Remainder {
  const char *name;
  bool mod;
};

constexpr Remainder kRemainders[] = {{"rem", false}, {"mod", true}};

constexpr unsigned char kDefaultNaN[kValueBytes] = {0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0xFF};

// One element of the chosen arithmetic's sum, for the NaN rules and mod's step.
void sumOf(unsigned char *destination, const unsigned char *a, const unsigned char *b) {
  const ExpansionRun one{1, 0, 0, 1, 0, 0};
  chosenKernels(kElementwiseKernels).add(destination, nullptr, a, nullptr, b, nullptr, one);
}

void remainderOf(unsigned char *r, const unsigned char *x, const unsigned char *y, bool mod) {
  const value_order::Key kx = value_order::keyOf(x);
  const value_order::Key ky = value_order::keyOf(y);
  if (!kx.ordered || !ky.ordered) {
    sumOf(r, x, y);
    return;
  }
  if (mod && ky.zero) {
    std::memcpy(r, x, kValueBytes);
    return;
  }
  if (kx.exponent == 0x7FFF || ky.zero) {
    std::memcpy(r, kDefaultNaN, kValueBytes);
    return;
  }
  if (ky.exponent == 0x7FFF) {
    std::memcpy(r, x, kValueBytes);
  } else {
    exact_remainder::remainder(r, x, y);
  }
  const value_order::Key kr = value_order::keyOf(r);
  if (mod && !kr.zero && kr.negative != ky.negative) {
    unsigned char rest[kValueBytes];
    std::memcpy(rest, r, kValueBytes);
    sumOf(r, rest, y);
  }
}

}  // namespace

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  if (nrhs != 3 || nlhs > 1) {
    mexErrMsgTxt("remainder takes an operation and two operands.");
  }
  const Remainder *named = rowNamed(prhs[0], kRemainders);
  if (named == nullptr) {
    raiseError("remainder: unknown operation.");
  }
  const ClassOperand a = takeOperand(named->name, prhs[1]);
  const ClassOperand b = takeOperand(named->name, prhs[2]);
  if (a.im != nullptr || b.im != nullptr) {
    raiseClassError(named->name, kRealOnly, named->name);
  }
  const ImplicitExpansion expansion(named->name, a.dims, b.dims);
  mxArray *storage = createResultStorage(expansion.dims(), false);
  auto *out = static_cast<unsigned char *>(mxGetData(storage));
  expansion.forEachRun([&](const ExpansionRun &run, Count offsetA, Count offsetB, Count offsetR) {
    unsigned char *r = out + offsetR;
    for (Count o = 0; o < run.outer; ++o) {
      const unsigned char *pa = a.re + offsetA + o * run.outerStepA;
      const unsigned char *pb = b.re + offsetB + o * run.outerStepB;
      for (Count i = 0; i < run.inner; ++i) {
        remainderOf(r, pa, pb, named->mod);
        r += kValueBytes;
        pa += run.innerStepA;
        pb += run.innerStepB;
      }
    }
  });
  wrapStorage(&plhs[0], storage);
}
