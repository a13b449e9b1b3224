// perrik(a, b): conj(a0) b0 + conj(a1) b1 + conj(a2) b2 for every vector pair,
// a always the conjugated operand; one value per pair.
#include "../../common/two_operand_gateway.hpp"
#include "catalog.hpp"
#include "dot_product.hpp"
#include "mex.h"

namespace {

constexpr const PluginInfo &kSelf = pluginInfo("perrik");

// Step counts: ten per vector, the byte count of the result each would shape,
// whose vector axis is 1.
constexpr VectorPairRules kRules = {3, kValueBytes, 1, &kDotKernels, kDotCases};

}  // namespace

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  vectorPairGateway(kSelf, kRules, nlhs, plhs, nrhs, prhs);
}
