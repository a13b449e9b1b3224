#include "plugin_kernels.hpp"

#include "arithmetic_choice.hpp"
#include "vector_addition.hpp"
#include "vector_scaling.hpp"

namespace {

// One contiguous walk of both operands: inner elements at the value stride,
// no outer steps.
bool bothWalk(const ExpansionRun &run) {
  return run.outer == 1 && run.innerStepA == kValueBytes && run.innerStepB == kValueBytes;
}

}  // namespace

bool runOnPluginKernel(PluginRun kind, unsigned char *rr, unsigned char *ri,
                       const unsigned char *ar, const unsigned char *ai, const unsigned char *br,
                       const unsigned char *bi, const ExpansionRun &run) {
  const Count count = run.inner * run.outer;
  if (kind == PluginRun::none || count % 3 != 0) {
    return false;
  }
  if (kind == PluginRun::add) {
    // a + b left to right in each component, real and imaginary blocks apart.
    if (!bothWalk(run) || (ai == nullptr) != (bi == nullptr)) {
      return false;
    }
    // The addition plug-in's same-shape case, on the path that case takes there.
    AddKernel *addEach = chosenKernels(kAdditionKernels, kAddEachCase).addEach;
    addEach(rr, ar, br, count / 3 * kValueBytes);
    if (ai != nullptr) {
      addEach(ri, ai, bi, count / 3 * kValueBytes);
    }
    return true;
  }
  // a 3-by-N block times a 1-by-N row, or any block of 3-vectors times one
  // scalar: the scaling plug-in's each and second-fixed cases.
  const bool perVector = run.inner == 3 && run.innerStepA == kValueBytes && run.innerStepB == 0 &&
                         run.outerStepA == 3 * kValueBytes && run.outerStepB == kValueBytes;
  const bool oneScalar = run.outer == 1 && run.innerStepA == kValueBytes && run.innerStepB == 0;
  if (!perVector && !oneScalar) {
    return false;
  }
  chosenKernel(kScaleKernels, kScaleCases, perVector ? ShapeCase::each : ShapeCase::secondFixed)(
      rr, ri, ar, ai, br, bi, count * kValueBytes);
  return true;
}
