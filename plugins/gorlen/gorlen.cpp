// gorlen(a): the squared Euclidean norm of every 3-vector of an extended object.
#include "../measures/measure_gateway.hpp"
#include "catalog.hpp"

namespace {
constexpr const PluginInfo &kSelf = pluginInfo("gorlen");
}

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  measureGateway(kSelf, kSquaredNormKernels, kSquaredNormCase, nlhs, plhs, nrhs, prhs);
}
