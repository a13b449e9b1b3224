// gorlen(a): the squared Euclidean norm of every 3-vector of an extended object.
#include "../catalog.hpp"
#include "../measures/measure_gateway.hpp"

namespace {
constexpr const PluginInfo &kSelf = pluginInfo("gorlen");
}

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  measureGateway(kSelf, kSquaredNormKernels, nlhs, plhs, nrhs, prhs);
}
