#include "simd_targets.hpp"

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "simd/simd_targets.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace xvsimd {
namespace HWY_NAMESPACE {

// The target this instance was compiled for: what a dispatched call reaches.
inline std::int64_t CompiledTarget() {
  return HWY_TARGET;
}

}  // namespace HWY_NAMESPACE
}  // namespace xvsimd
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
#include <cstring>

// Dispatched by the unqualified name: a tree with a single target (built for
// its own machine) names that one instance from inside the namespace.
namespace xvsimd {
HWY_EXPORT(CompiledTarget);
std::int64_t dispatchedTarget() {
  return HWY_DYNAMIC_DISPATCH(CompiledTarget)();
}
}  // namespace xvsimd

std::vector<std::int64_t> runnableSimdTargets() {
  // A forced target narrows Highway's list to itself.
  hwy::SetSupportedTargetsForTest(0);
  return hwy::SupportedAndGeneratedTargets();
}

std::int64_t dispatchedSimdTarget() {
  return xvsimd::dispatchedTarget();
}

std::int64_t selectedSimdTarget() {
  // Once chosen, a dispatched call only reads the choice. Before that, the
  // best of the supported targets this build made is where the first call
  // goes; under a forced target asking for them chooses nothing (unforced it
  // chooses, once, at the cost of a CPU probe).
  if (hwy::GetChosenTarget().IsInitialized()) return xvsimd::dispatchedTarget();
  const std::int64_t targets = hwy::SupportedTargets() & HWY_TARGETS;
  return targets & -targets;
}

bool simdKernelsDispatched() {
  return hwy::GetChosenTarget().IsInitialized();
}

bool simdDispatchIsRecorded() {
  return (HWY_TARGETS & (HWY_TARGETS - 1)) != 0;
}

const char *simdTargetName(std::int64_t target) {
  return hwy::TargetName(target);
}

std::int64_t runnableSimdTarget(const char *name) {
  for (std::int64_t target : runnableSimdTargets()) {
    if (std::strcmp(simdTargetName(target), name) == 0) return target;
  }
  return 0;
}

void forceSimdTarget(std::int64_t target) {
  hwy::SetSupportedTargetsForTest(target);
}
#endif
