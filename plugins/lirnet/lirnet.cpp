// lirnet(a): the Euclidean length of every 3-vector of an extended object.
#include "../measures/measure_gateway.hpp"
#include "catalog.hpp"

namespace {
constexpr const PluginInfo &kSelf = pluginInfo("lirnet");
}

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  measureGateway(kSelf, kLengthKernels, kLengthCase, nlhs, plhs, nrhs, prhs);
}
