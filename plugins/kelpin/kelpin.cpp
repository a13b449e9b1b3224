// kelpin(a, b): the cross product a x b of 3-vectors, a always the left factor.
#include "../../common/gateway_frame.hpp"
#include "../../common/operand_intake.hpp"
#include "../../common/pairing.hpp"
#include "../../common/storage.hpp"
#include "cross_product.hpp"
#include "mex.h"

namespace {
constexpr const PluginInfo &kSelf = pluginInfo("kelpin");
}

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  if (!passFrame(kSelf, nlhs, nrhs)) {
    return;
  }
  const mxArray *a = operandStorage(prhs[0]);
  const mxArray *b = operandStorage(prhs[1]);
  const Count nA = storageCount(a);
  const Count nB = storageCount(b);
  mxArray *result = createEmptyStorage();
  wrapStorage(&plhs[0], result);
  if (nA < 1 || nB < 1) {
    return;
  }
  const ShapeCase shape = vectorPairing(a, b, nA, nB, kVectorBytes);
  const bool complex = mxIsComplex(a) || mxIsComplex(b);
  shapeResult(result, shape.shaper, 0);
  constexpr PairKernel kKernels[] = {crossFirstFixed, crossSecondFixed, crossEach};
  runPairKernel(kKernels[static_cast<int>(shape.pairing)], result, a, b, complex, shape.n);
}
