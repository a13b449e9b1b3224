/*
 * Carries a two-operand call from the frame check to a filled output: the empty result goes into
 * the output first, then gets its shape and data blocks through the same pointer, and the kernel
 * writes it last.
 */
#include "two_operand_gateway.hpp"

#include "arithmetic_choice.hpp"
#include "gateway_frame.hpp"
#include "operand_intake.hpp"
#include "storage.hpp"

std::optional<OperandPair> beginPairCall(const PluginInfo &self, int nlhs, mxArray *plhs[],
                                         int nrhs, const mxArray *prhs[]) {
  if (!passFrame(self, nlhs, nrhs)) {
    return std::nullopt;
  }
  const mxArray *a = operandStorage(prhs[0]);
  const mxArray *b = operandStorage(prhs[1]);
  mxArray *result = createEmptyStorage();
  // The field holds this array itself, not a copy, so shaping and filling result later also
  // changes the output.
  wrapStorage(&plhs[0], result);
  return OperandPair{a, b, result};
}

void runPairKernel(PairKernel *kernel, mxArray *result, const mxArray *a, const mxArray *b,
                   bool complex, Count n) {
  unsigned char *rr = attachRealBlock(result, n);
  unsigned char *ri = complex ? attachImaginaryBlock(result, n) : nullptr;
  const unsigned char *ar = realBlock(a);
  // Null when that operand is real, so a mixed real and complex call hands the kernel one null
  // imaginary input.
  const unsigned char *ai = imaginaryBlock(a);
  const unsigned char *br = realBlock(b);
  const unsigned char *bi = imaginaryBlock(b);
  kernel(rr, ri, ar, ai, br, bi, n);
}

void vectorPairGateway(const PluginInfo &self, const VectorPairRules &rules, int nlhs,
                       mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  const std::optional<OperandPair> call = beginPairCall(self, nlhs, plhs, nrhs, prhs);
  if (!call) {
    return;
  }
  // With a divisor of 30, for example, 120 storage bytes count as 4.
  const Count nA = storageCount(call->a) / rules.countDivisor;
  const Count nB = storageCount(call->b) / rules.countDivisor;
  // An empty operand ends the call before the shape cases, leaving the 10 x 0 x 0 result as
  // output.
  if (nA < 1 || nB < 1) {
    return;
  }
  const ChosenCase chosen = chooseVectorCase(call->a, call->b, nA, nB, rules.single);
  const bool complex = mxIsComplex(call->a) || mxIsComplex(call->b);
  shapeResult(call->result, chosen.shaper, rules.resultAxis);
  runPairKernel(chosenKernel(*rules.kernels, rules.cases, chosen.shapeCase), call->result, call->a,
                call->b, complex, chosen.n);
}
