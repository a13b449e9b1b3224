// Which of the class's element-wise kernels a run takes: the one of the
// arithmetic chosen for it (arithmetic_choice.hpp), XV_ARITHMETIC's or, unset,
// the SIMD kernels where the default path table names the run's kernel case
// for the dispatched target.
#pragma once

#include "elementwise_kernels.hpp"

// `cases` is null for an operation without SIMD kernels of its own.
ElementKernel *chosenElementKernel(ElementKernel *ElementwiseKernels::*kernel,
                                   const PairCaseNames *cases, const ExpansionRun &run);
