// perrik(a, b): conj(a0) b0 + conj(a1) b1 + conj(a2) b2 for every vector pair,
// a always the conjugated operand; one value per pair.
#include "../../common/gateway_frame.hpp"
#include "../../common/operand_intake.hpp"
#include "../../common/pairing.hpp"
#include "../../common/storage.hpp"
#include "dot_product.hpp"
#include "mex.h"

namespace {
constexpr const PluginInfo &kSelf = pluginInfo("perrik");
}

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  if (!passFrame(kSelf, nlhs, nrhs)) {
    return;
  }
  const mxArray *a = operandStorage(prhs[0]);
  const mxArray *b = operandStorage(prhs[1]);
  // Step counts: ten per vector, the byte count of the result each would shape.
  const Count nA = storageCount(a) / 3;
  const Count nB = storageCount(b) / 3;
  mxArray *result = createEmptyStorage();
  wrapStorage(&plhs[0], result);
  if (nA < 1 || nB < 1) {
    return;
  }
  const ShapeCase shape = vectorPairing(a, b, nA, nB, kValueBytes);
  const bool complex = mxIsComplex(a) || mxIsComplex(b);
  shapeResult(result, shape.shaper, 1);
  constexpr PairKernel kKernels[] = {dotFirstFixed, dotSecondFixed, dotEach};
  runPairKernel(kKernels[static_cast<int>(shape.pairing)], result, a, b, complex, shape.n);
}
