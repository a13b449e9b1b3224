// tagsel(a, s): 3-vectors times scalars, with a single vector or a single
// scalar on either side; complex values multiply as complex numbers.
#include "../../common/arithmetic_choice.hpp"
#include "../../common/messages.hpp"
#include "../../common/storage.hpp"
#include "../../common/two_operand_gateway.hpp"
#include "catalog.hpp"
#include "mex.h"
#include "vector_scaling.hpp"

namespace {

constexpr const PluginInfo &kSelf = pluginInfo("tagsel");

// The arrangement beyond the first logical dimension: lists without their
// first two entries.
bool sameArrangement(const mxArray *a, const mxArray *b) {
  const mwSize countA = mxGetNumberOfDimensions(a);
  const mwSize countB = mxGetNumberOfDimensions(b);
  return sameDimensions(countA - 2, countB - 2, mxGetDimensions(a) + 2, mxGetDimensions(b) + 2);
}

PairKernel *scaleKernel(ShapeCase shapeCase) {
  return chosenKernel(kScaleKernels, kScaleCases, shapeCase);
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
  // Both in result bytes: 30 per vector of a, 30 per scalar of b.
  const Count nA = storageCount(a);
  const Count nS = 3 * storageCount(b);
  if (nA < 1 || nS < 1) {
    return;
  }
  requireVectorAxis(a, 3);
  requireVectorAxis(b, 1);
  const bool complex = mxIsComplex(a) || mxIsComplex(b);
  if (nA == kVectorBytes) {
    shapeResult(result, b, 3);
    runPairKernel(scaleKernel(ShapeCase::firstFixed), result, a, b, complex, nS);
  } else if (nS == kVectorBytes) {
    shapeResult(result, a, 0);
    runPairKernel(scaleKernel(ShapeCase::secondFixed), result, a, b, complex, nA);
  } else if (nA == nS && sameArrangement(a, b)) {
    shapeResult(result, a, 0);
    runPairKernel(scaleKernel(ShapeCase::each), result, a, b, complex, nS);
  } else {
    raiseError(kIncompatibleDimensions);
  }
}
