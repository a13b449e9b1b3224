// quomar(a, b): the sum of 3-vectors, element by element or with a single
// vector on either side. Real and imaginary blocks are built by separate
// kernel calls; an imaginary block of only one operand is carried over as is.
#include "../../common/arithmetic_choice.hpp"
#include "../../common/storage.hpp"
#include "../../common/two_operand_gateway.hpp"
#include "catalog.hpp"
#include "mex.h"
#include "vector_addition.hpp"

namespace {

constexpr const PluginInfo &kSelf = pluginInfo("quomar");

// In every sum the walking operand's value is the left one; with the same
// shape on both sides, a's.
void addBlocks(const ChosenCase &chosen, unsigned char *destination, const unsigned char *a,
               const unsigned char *b) {
  switch (chosen.shapeCase) {
    case ShapeCase::firstFixed:
      chosenKernels(kAdditionKernels, kAddFixedCase).addFixed(destination, a, b, chosen.n);
      break;
    case ShapeCase::secondFixed:
      chosenKernels(kAdditionKernels, kAddFixedCase).addFixed(destination, b, a, chosen.n);
      break;
    case ShapeCase::each:
      chosenKernels(kAdditionKernels, kAddEachCase).addEach(destination, a, b, chosen.n);
      break;
  }
}

}  // namespace

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  const std::optional<OperandPair> call = beginPairCall(kSelf, nlhs, plhs, nrhs, prhs);
  if (!call) {
    return;
  }
  const mxArray *a = call->a;
  const mxArray *b = call->b;
  mxArray *result = call->result;
  const Count nA = storageCount(a) / 3;
  const Count nB = storageCount(b) / 3;
  if (nA < 1 || nB < 1) {
    return;
  }
  const ChosenCase chosen = chooseVectorCase(a, b, nA, nB, kValueBytes);
  const bool aComplex = mxIsComplex(a);
  const bool bComplex = mxIsComplex(b);
  shapeResult(result, chosen.shaper, 0);
  const Count bytes = 3 * chosen.n;
  addBlocks(chosen, attachRealBlock(result, bytes), realBlock(a), realBlock(b));
  if (!aComplex && !bComplex) {
    return;
  }
  unsigned char *imaginary = attachImaginaryBlock(result, bytes);
  if (aComplex && bComplex) {
    addBlocks(chosen, imaginary, imaginaryBlock(a), imaginaryBlock(b));
    return;
  }
  // No addition with zero: the one imaginary block reaches the result as
  // stored, once per result vector.
  const mxArray *carried = aComplex ? a : b;
  const bool carriedIsSingle = (chosen.shapeCase == ShapeCase::firstFixed && aComplex) ||
                               (chosen.shapeCase == ShapeCase::secondFixed && bComplex);
  if (carriedIsSingle) {
    replicateVector(imaginary, imaginaryBlock(carried), chosen.n);
  } else {
    copyVectors(imaginary, imaginaryBlock(carried), chosen.n);
  }
}
