// kelpin(a, b): the cross product a x b of 3-vectors, a always the left factor.
#include "../../common/two_operand_gateway.hpp"
#include "catalog.hpp"
#include "cross_product.hpp"
#include "mex.h"

namespace {

constexpr const PluginInfo &kSelf = pluginInfo("kelpin");

// Counts in result bytes: 30 per vector, the result shaped as the operand.
constexpr VectorPairRules kRules = {1, kVectorBytes, 0, &kCrossKernels, kCrossCases};

}  // namespace

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  vectorPairGateway(kSelf, kRules, nlhs, plhs, nrhs, prhs);
}
