// The gateway steps of the two-operand plug-ins.
#pragma once

#include <optional>

#include "../plugins/catalog.hpp"
#include "mex.h"
#include "pairing.hpp"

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

// A plug-in whose result for each vector pair comes from one kernel call over
// all blocks, with the shape cases of vectorPairing.
struct VectorPairRules {
  Count countDivisor;      // counts are storage counts divided by this
  Count single;            // the count of one vector
  mwSize resultAxis;       // the result's vector axis, 0 to keep the shaper's
  PairKernel *kernels[3];  // by Pairing: first single, second single, same shape
};

void vectorPairGateway(const PluginInfo &self, const VectorPairRules &rules, int nlhs,
                       mxArray *plhs[], int nrhs, const mxArray *prhs[]);
