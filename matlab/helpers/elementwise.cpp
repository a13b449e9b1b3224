// elementwise(OP, A, B): the binary element-wise operation OP (plus, minus,
// times, rdivide, ldivide, or mtimes, mrdivide, mldivide with a scalar side)
// of two operands of any numeric class, logical or char, at least one of them
// extended, with implicit expansion; the result is extended, complex when
// either operand is. OP names the operation in messages.

#include "arithmetic_choice.hpp"
#include "class_messages.hpp"
#include "class_operand.hpp"
#include "elementwise_kernels.hpp"
#include "implicit_expansion.hpp"
#include "messages.hpp"
#include "mex.h"
#include "storage.hpp"

namespace {

struct Operation {
  const char *name;
  ElementKernel *ElementwiseKernels::*kernel;
  bool swapped;  // b op a: the left division forms
};

constexpr Operation kOperations[] = {
    {"plus", &ElementwiseKernels::add, false},
    {"minus", &ElementwiseKernels::subtract, false},
    {"times", &ElementwiseKernels::multiply, false},
    {"mtimes", &ElementwiseKernels::multiply, false},
    {"rdivide", &ElementwiseKernels::divide, false},
    {"mrdivide", &ElementwiseKernels::divide, false},
    {"ldivide", &ElementwiseKernels::divide, true},
    {"mldivide", &ElementwiseKernels::divide, true},
};

const Operation &operationNamed(const mxArray *argument) {
  for (const Operation &operation : kOperations) {
    if (isText(argument, operation.name)) return operation;
  }
  raiseError("elementwise: unknown operation.");
}

}  // namespace

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  if (nrhs != 3 || nlhs > 1) {
    mexErrMsgTxt("elementwise takes an operation and two operands.");
  }
  const Operation &operation = operationNamed(prhs[0]);
  const ClassOperand first = takeOperand(operation.name, prhs[1]);
  const ClassOperand second = takeOperand(operation.name, prhs[2]);
  const ImplicitExpansion expansion(operation.name, first.dims, second.dims);
  const ClassOperand &a = operation.swapped ? second : first;
  const ClassOperand &b = operation.swapped ? first : second;
  ElementKernel *kernel = chosenKernels(kElementwiseKernels).*operation.kernel;
  if (kernel == nullptr) {
    raiseClassError(operation.name, kNoDivision, operation.name);
  }
  const bool complex = a.im != nullptr || b.im != nullptr;
  mxArray *storage = createResultStorage(expansion.dims(), complex);
  auto *rr = static_cast<unsigned char *>(mxGetData(storage));
  auto *ri = static_cast<unsigned char *>(mxGetImagData(storage));
  // With the operands swapped, each operand's steps are the other's.
  expansion.forEachRun([&](const ExpansionRun &run, Count offsetA, Count offsetB, Count offsetR) {
    if (operation.swapped) {
      const ExpansionRun flipped{run.inner, run.innerStepB, run.innerStepA,
                                 run.outer, run.outerStepB, run.outerStepA};
      kernel(rr + offsetR, ri == nullptr ? nullptr : ri + offsetR, a.re + offsetB,
             a.im == nullptr ? nullptr : a.im + offsetB, b.re + offsetA,
             b.im == nullptr ? nullptr : b.im + offsetA, flipped);
    } else {
      kernel(rr + offsetR, ri == nullptr ? nullptr : ri + offsetR, a.re + offsetA,
             a.im == nullptr ? nullptr : a.im + offsetA, b.re + offsetB,
             b.im == nullptr ? nullptr : b.im + offsetB, run);
    }
  });
  wrapStorage(&plhs[0], storage);
}
