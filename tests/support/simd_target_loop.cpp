/*
 * Walks the SIMD targets listed at start-up, forces each in turn and runs the test body under it.
 * Each target that really took effect goes into a shared set, which a GoogleTest environment
 * registered during static initialisation prints after the last test. A target that fails to take
 * effect ends the loop.
 */
#include "simd_target_loop.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "simd/simd_targets.hpp"

namespace xvtest {
namespace {

// Read before any test forces one, as forcing narrows the list.
const std::vector<std::int64_t> kTargets = runnableSimdTargets();

// A function-local static, so it is built on first use.
std::set<std::int64_t> &ranTargets() {
  static std::set<std::int64_t> ran;
  return ran;
}

class TargetReport : public ::testing::Environment {
 public:
  void TearDown() override {
    if (ranTargets().empty()) return;
    std::printf("SIMD targets tested:");
    for (std::int64_t target : ranTargets()) std::printf(" %s", simdTargetName(target));
    std::printf("\n");
#if defined(__x86_64__)
    if (runnableSimdTarget("AVX3") == 0) {
      std::printf("AVX3 did not run: this machine has no AVX-512\n");
    }
#endif
  }
};
::testing::Environment *const kTargetReport = ::testing::AddGlobalTestEnvironment(new TargetReport);

}  // namespace

void forEachSimdTarget(const std::function<void()> &body) {
  const std::int64_t before = dispatchedSimdTarget();
  for (std::int64_t target : kTargets) {
    SCOPED_TRACE(std::string("SIMD target ") + simdTargetName(target));
    forceSimdTarget(target);
    EXPECT_EQ(dispatchedSimdTarget(), target)
        << "forced " << simdTargetName(target) << ", dispatched "
        << simdTargetName(dispatchedSimdTarget());
    // Leaves the loop instead of returning, so the earlier target is still forced again below.
    if (dispatchedSimdTarget() != target) break;
    ranTargets().insert(target);
    body();
  }
  forceSimdTarget(before);
}

}  // namespace xvtest
