// The SIMD targets: which the build made and the machine runs, which one the
// dispatch takes, and a way for tests to force one. Highway keeps the choice
// per process (in libhwy.so), so a forced target holds for every plug-in
// loaded in it.
#pragma once

#include <cstdint>
#include <vector>

// Every target this build compiled that the machine runs, best first. Undoes
// a forced target first.
std::vector<std::int64_t> runnableSimdTargets();

// The target the SIMD kernels dispatch to now.
std::int64_t dispatchedSimdTarget();

// The same target, found without a dispatched call where none was made since
// the last forced target, so that choosing a path leaves
// simdKernelsDispatched() as it was.
std::int64_t selectedSimdTarget();

// Whether a SIMD kernel (any dispatched call) ran since the last forced
// target: a force unsets Highway's chosen target, the next dispatched call
// sets it. Tests read it to see which path a call took, where the build
// dispatches at run time (simdDispatchIsRecorded).
bool simdKernelsDispatched();

// Whether this build made more than one target: with one (a tree built for
// its own machine, or one architecture's only target) calls go straight to
// it and leave no trace.
bool simdDispatchIsRecorded();

// Highway's name of a target ("AVX3", "AVX2", "SSE4", "SSSE3", "SCALAR", ...).
const char *simdTargetName(std::int64_t target);

// The target of that name if the machine runs it, else 0; as above, undoes a
// forced target.
std::int64_t runnableSimdTarget(const char *name);

// Makes the dispatch take `target` (one of runnableSimdTargets()); 0 gives
// the best again. For tests and the measurements of one target only.
void forceSimdTarget(std::int64_t target);
