// The gateway shared by lirnet and gorlen: one value per 3-vector of one
// extended object; they differ only in title and kernel.
#pragma once

#include "../../common/plugin_info.hpp"
#include "mex.h"
#include "vector_measures.hpp"

void measureGateway(const PluginInfo &self, const KernelTable<MeasureKernel *> &kernels,
                    const char *kernelCase, int nlhs, mxArray *plhs[], int nrhs,
                    const mxArray *prhs[]);
