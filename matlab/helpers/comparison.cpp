// comparison(OP, A, B): eq, ne, lt, le, gt or ge of two operands of any
// numeric class, logical or char, at least one of them extended, with
// implicit expansion: a logical array. Values are compared exactly, as the
// x87 compares them (see value_order.hpp); an operand of another class is
// widened exactly first, so nothing is rounded to double. Complex operands:
// eq and ne on both parts (a missing imaginary part is +0), the order on the
// real parts alone.
#include <cstring>

#include "class_operand.hpp"
#include "implicit_expansion.hpp"
#include "messages.hpp"
#include "mex.h"
#include "named_row.hpp"
#include "value_order.hpp"

namespace {

// What each comparison makes of value_order::compare's result.
struct Comparison {
  const char *name;
  bool (*holds)(int order);
  bool bothParts;  // eq and ne look at the imaginary parts too
};

constexpr Comparison kComparisons[] = {
    {"eq", [](int order) { return order == 0; }, true},
    {"ne", [](int order) { return order != 0; }, true},
    {"lt", [](int order) { return order == -1; }, false},
    {"le", [](int order) { return order == -1 || order == 0; }, false},
    {"gt", [](int order) { return order == 1; }, false},
    {"ge", [](int order) { return order == 1 || order == 0; }, false},
};

const Comparison &comparisonNamed(const mxArray *argument) {
  const Comparison *row = rowNamed(argument, kComparisons);
  if (row == nullptr) {
    raiseError("comparison: unknown operation.");
  }
  return *row;
}

constexpr unsigned char kPositiveZero[kValueBytes] = {};

}  // namespace

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  if (nrhs != 3 || nlhs > 1) {
    mexErrMsgTxt("comparison takes an operation and two operands.");
  }
  const Comparison &comparison = comparisonNamed(prhs[0]);
  const ClassOperand a = takeOperand(comparison.name, prhs[1]);
  const ClassOperand b = takeOperand(comparison.name, prhs[2]);
  const ImplicitExpansion expansion(comparison.name, a.dims, b.dims);
  const std::vector<mwSize> &dims = expansion.dims();
  plhs[0] = mxCreateLogicalArray(static_cast<mwSize>(dims.size()), dims.data());
  mxLogical *out = mxGetLogicals(plhs[0]);
  const bool imaginary = comparison.bothParts && (a.im != nullptr || b.im != nullptr);
  expansion.forEachRun([&](const ExpansionRun &run, Count offsetA, Count offsetB, Count offsetR) {
    mxLogical *r = out + offsetR / kValueBytes;
    for (Count o = 0; o < run.outer; ++o) {
      Count pa = offsetA + o * run.outerStepA;
      Count pb = offsetB + o * run.outerStepB;
      for (Count i = 0; i < run.inner; ++i) {
        bool result = comparison.holds(value_order::compare(a.re + pa, b.re + pb));
        if (imaginary) {
          const unsigned char *ia = a.im != nullptr ? a.im + pa : kPositiveZero;
          const unsigned char *ib = b.im != nullptr ? b.im + pb : kPositiveZero;
          const bool same = value_order::compare(ia, ib) == 0;
          // eq needs both parts equal; ne either part different.
          result = comparison.holds(0) ? result && same : result || !same;
        }
        *r++ = result;
        pa += run.innerStepA;
        pb += run.innerStepB;
      }
    }
  });
}
