/*
 * Runs a one-operand command: checks the call, unwraps the operand's storage, puts a wrapped
 * result in place and lets the chosen kernel fill it.
 */
#include "measure_gateway.hpp"

#include "../../common/arithmetic_choice.hpp"
#include "../../common/gateway_frame.hpp"
#include "../../common/storage.hpp"

void measureGateway(const PluginInfo &self, const KernelTable<MeasureKernel *> &kernels,
                    const char *kernelCase, int nlhs, mxArray *plhs[], int nrhs,
                    const mxArray *prhs[]) {
  if (!passFrame(self, nlhs, nrhs)) {
    return;
  }
  // No class test and no widening: any argument whose field 0 is a storage array.
  const mxArray *storage = unwrapStorage(prhs[0]);
  requireVectorAxis(storage, 3);
  const Count count = storageCount(storage) / 3;
  mxArray *result = createEmptyStorage();
  wrapStorage(&plhs[0], result);
  // The kernels process one vector before testing the count, so an empty operand must stop here,
  // with its empty result already wrapped.
  if (count < 1) {
    return;
  }
  shapeResult(result, storage, 1);
  unsigned char *destination = attachRealBlock(result, count);
  chosenKernels(kernels, kernelCase)(destination, realBlock(storage), imaginaryBlock(storage),
                                     count);
}
