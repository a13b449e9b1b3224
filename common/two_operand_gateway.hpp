// The gateway steps of the two-operand plug-ins: the opening steps every one
// of them takes, the result blocks handed to a kernel, and the whole gateway of
// those whose result comes from one kernel call.
#pragma once

#include <optional>

#include "arithmetic.hpp"
#include "extended_value.hpp"
#include "mex.h"
#include "pair_kernel.hpp"
#include "plugin_info.hpp"
#include "shape_cases.hpp"

struct OperandPair {
  const mxArray *a;  // storage of the first argument
  const mxArray *b;  // storage of the second
  mxArray *result;   // the empty storage already wrapped into the first output
};

// The frame, both operands taken in (the first completely before the second
// is looked at), and the empty result wrapped into the first output before any
// shape test. Nothing when the call ended in the frame with the banner.
std::optional<OperandPair> beginPairCall(const PluginInfo &self, int nlhs, mxArray *plhs[],
                                         int nrhs, const mxArray *prhs[]);

// Attaches a real block of n bytes (the kernel counter is the result's byte
// count) and, when complex, an imaginary block of the same size to the
// result, then runs the kernel on the blocks.
void runPairKernel(PairKernel *kernel, mxArray *result, const mxArray *a, const mxArray *b,
                   bool complex, Count n);

// A plug-in whose result for each vector pair comes from one kernel call over
// all blocks, with the shape cases of chooseVectorCase.
struct VectorPairRules {
  Count countDivisor;                       // counts are storage counts divided by this
  Count single;                             // the count of one vector
  mwSize resultAxis;                        // the result's vector axis, 0 to keep the shaper's
  const KernelTable<PairKernels> *kernels;  // the family's, by arithmetic
  PairCaseNames cases;                      // its shape cases' names
};

void vectorPairGateway(const PluginInfo &self, const VectorPairRules &rules, int nlhs,
                       mxArray *plhs[], int nrhs, const mxArray *prhs[]);
