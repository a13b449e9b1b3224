// elementwise(OP, A, B): the binary element-wise operation OP (plus, minus,
// times, rdivide, ldivide, rem, mod, or mtimes, mrdivide, mldivide with a
// scalar side; mtimes of two matrices is their matrix product)
// of two operands of any numeric class, logical or char, at least one of them
// extended, with implicit expansion; the result is extended, complex when
// either operand is. OP names the operation in messages.

#include "arithmetic_choice.hpp"
#include "class_messages.hpp"
#include "class_operand.hpp"
#include "element_paths.hpp"
#include "elementwise_kernels.hpp"
#include "implicit_expansion.hpp"
#include "matrix_product.hpp"
#include "messages.hpp"
#include "mex.h"
#include "named_row.hpp"
#include "plugin_kernels.hpp"
#include "storage.hpp"

namespace {

// What a matrix operation does when neither operand is a scalar.
enum class Matrix { none, product, division };

struct Operation {
  const char *name;
  ElementKernel *ElementwiseKernels::*kernel;
  const PairCaseNames *cases;  // its kernel cases where it has SIMD kernels, else null
  bool swapped;                // b op a: the left division forms
  Matrix matrix;
  PluginRun plugin;  // the plug-in kernel that may take a run
  bool realOnly;     // complex operands refused
};

constexpr Operation kOperations[] = {
    {"plus", &ElementwiseKernels::add, &kPlusCases, false, Matrix::none, PluginRun::add, false},
    {"minus", &ElementwiseKernels::subtract, &kMinusCases, false, Matrix::none, PluginRun::none,
     false},
    {"times", &ElementwiseKernels::multiply, &kTimesCases, false, Matrix::none, PluginRun::multiply,
     false},
    {"mtimes", &ElementwiseKernels::multiply, &kTimesCases, false, Matrix::product,
     PluginRun::multiply, false},
    {"rdivide", &ElementwiseKernels::divide, nullptr, false, Matrix::none, PluginRun::none, false},
    {"mrdivide", &ElementwiseKernels::divide, nullptr, false, Matrix::division, PluginRun::none,
     false},
    {"ldivide", &ElementwiseKernels::divide, nullptr, true, Matrix::none, PluginRun::none, false},
    {"mldivide", &ElementwiseKernels::divide, nullptr, true, Matrix::division, PluginRun::none,
     false},
    {"rem", &ElementwiseKernels::remainder, nullptr, false, Matrix::none, PluginRun::none, true},
    {"mod", &ElementwiseKernels::modulus, nullptr, false, Matrix::none, PluginRun::none, true},
};

const Operation &operationNamed(const mxArray *argument) {
  const Operation *row = rowNamed(argument, kOperations);
  if (row == nullptr) {
    raiseError("elementwise: unknown operation.");
  }
  return *row;
}

// The product of two matrices: 2-D, with agreeing inner dimensions.
void matrixProduct(mxArray **slot, const ClassOperand &a, const ClassOperand &b) {
  if (a.dims.size() != 2 || b.dims.size() != 2 || a.dims[1] != b.dims[0]) {
    raiseClassError("mtimes", kInnerDimensions, "mtimes", dimsText(a.dims).c_str(),
                    dimsText(b.dims).c_str());
  }
  const bool complex = a.im != nullptr || b.im != nullptr;
  mxArray *storage = createResultStorage({a.dims[0], b.dims[1]}, complex);
  const auto m = static_cast<Count>(a.dims[0]);
  const auto n = static_cast<Count>(b.dims[1]);
  if (m > 0 && n > 0) {
    chosenKernels(kMatrixProductKernels)(static_cast<unsigned char *>(mxGetData(storage)),
                                         static_cast<unsigned char *>(mxGetImagData(storage)), a.re,
                                         a.im, b.re, b.im, m, static_cast<Count>(a.dims[1]), n);
  }
  wrapStorage(slot, storage);
}

}  // namespace

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  if (nrhs != 3 || nlhs > 1) {
    mexErrMsgTxt("elementwise takes an operation and two operands.");
  }
  const Operation &operation = operationNamed(prhs[0]);
  const ClassOperand first = takeOperand(operation.name, prhs[1]);
  const ClassOperand second = takeOperand(operation.name, prhs[2]);
  if (operation.matrix != Matrix::none && first.count != 1 && second.count != 1) {
    if (operation.matrix == Matrix::division) {
      raiseClassError(operation.name, kNoMatrixDivision, operation.name);
    }
    matrixProduct(&plhs[0], first, second);
    return;
  }
  if (operation.realOnly && (first.im != nullptr || second.im != nullptr)) {
    raiseClassError(operation.name, kRealOnly, operation.name);
  }
  const ImplicitExpansion expansion(operation.name, first.dims, second.dims);
  const ClassOperand &a = operation.swapped ? second : first;
  const ClassOperand &b = operation.swapped ? first : second;
  const bool complex = a.im != nullptr || b.im != nullptr;
  mxArray *storage = createResultStorage(expansion.dims(), complex);
  auto *rr = static_cast<unsigned char *>(mxGetData(storage));
  auto *ri = static_cast<unsigned char *>(mxGetImagData(storage));
  // Every run of a call has the same steps, so the first chooses the kernel
  // for all. With the operands swapped, each operand's steps are the other's.
  ElementKernel *kernel = nullptr;
  auto kernelFor = [&](const ExpansionRun &run) {
    if (kernel == nullptr) kernel = chosenElementKernel(operation.kernel, operation.cases, run);
    return kernel;
  };
  expansion.forEachRun([&](const ExpansionRun &run, Count offsetA, Count offsetB, Count offsetR) {
    if (operation.swapped) {
      const ExpansionRun flipped{run.inner, run.innerStepB, run.innerStepA,
                                 run.outer, run.outerStepB, run.outerStepA};
      kernelFor(flipped)(rr + offsetR, ri == nullptr ? nullptr : ri + offsetR, a.re + offsetB,
                         a.im == nullptr ? nullptr : a.im + offsetB, b.re + offsetA,
                         b.im == nullptr ? nullptr : b.im + offsetA, flipped);
    } else {
      unsigned char *r = rr + offsetR;
      unsigned char *i = ri == nullptr ? nullptr : ri + offsetR;
      const unsigned char *pa = a.re + offsetA;
      const unsigned char *pai = a.im == nullptr ? nullptr : a.im + offsetA;
      const unsigned char *pb = b.re + offsetB;
      const unsigned char *pbi = b.im == nullptr ? nullptr : b.im + offsetB;
      if (!runOnPluginKernel(operation.plugin, r, i, pa, pai, pb, pbi, run)) {
        kernelFor(run)(r, i, pa, pai, pb, pbi, run);
      }
    }
  });
  wrapStorage(&plhs[0], storage);
}
