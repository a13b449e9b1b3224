// Runs a test body once per SIMD target the machine runs, each forced and
// checked to be the one the kernels dispatch to; at the end of the test
// program, says which targets ran (and that AVX3 did not where the machine
// has no AVX-512).
#pragma once

#include <functional>

namespace xvtest {

// The target dispatched before is dispatched again after, so that a target
// forced for a whole process (XV_SIMD_TARGET in a loaded plug-in) still holds
// for the plug-in calls that follow.
void forEachSimdTarget(const std::function<void()> &body);

}  // namespace xvtest
