// quomar(a, b): the sum of 3-vectors, element by element or with a single
// vector on either side. Real and imaginary blocks are built by separate
// kernel calls; an imaginary block of only one operand is carried over as is.
#include "../../common/pair_gateway.hpp"
#include "../../common/storage.hpp"
#include "mex.h"
#include "vector_addition.hpp"

namespace {

constexpr const PluginInfo &kSelf = pluginInfo("quomar");

// In every sum the walking operand's value is the left one; with the same
// shape on both sides, a's.
void addBlocks(const ShapeCase &shape, unsigned char *destination, const unsigned char *a,
               const unsigned char *b) {
  switch (shape.pairing) {
    case Pairing::firstSingle:
      addFixed(destination, a, b, shape.n);
      break;
    case Pairing::secondSingle:
      addFixed(destination, b, a, shape.n);
      break;
    case Pairing::sameShape:
      addEach(destination, a, b, shape.n);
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
  const ShapeCase shape = vectorPairing(a, b, nA, nB, kValueBytes);
  const bool aComplex = mxIsComplex(a);
  const bool bComplex = mxIsComplex(b);
  shapeResult(result, shape.shaper, 0);
  const Count bytes = 3 * shape.n;
  addBlocks(shape, attachRealBlock(result, bytes), realBlock(a), realBlock(b));
  if (!aComplex && !bComplex) {
    return;
  }
  unsigned char *imaginary = attachImaginaryBlock(result, bytes);
  if (aComplex && bComplex) {
    addBlocks(shape, imaginary, imaginaryBlock(a), imaginaryBlock(b));
    return;
  }
  // No addition with zero: the one imaginary block reaches the result as
  // stored, once per result vector.
  const mxArray *carried = aComplex ? a : b;
  const bool carriedIsSingle = (shape.pairing == Pairing::firstSingle && aComplex) ||
                               (shape.pairing == Pairing::secondSingle && bComplex);
  if (carriedIsSingle) {
    replicateVector(imaginary, imaginaryBlock(carried), shape.n);
  } else {
    copyVectors(imaginary, imaginaryBlock(carried), shape.n);
  }
}
