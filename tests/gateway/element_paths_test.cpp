// The class's own element-wise runs take the path of their kernel case: with
// XV_ARITHMETIC unset, on every SIMD target the machine runs (each forced in
// turn), a real run of each case calls the SIMD kernels exactly where the
// default table names the case for the target, and gives the reference
// arithmetic's bits either way. A dispatched SIMD call shows the path, where
// the build has more than one target to dispatch to.
#include "element_paths.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "default_paths.hpp"
#include "environment_setting.hpp"
#include "simd/simd_targets.hpp"
#include "test_support.hpp"

namespace {

using xvtest::Ext80;

struct Operation {
  const char *name;
  ElementKernel *ElementwiseKernels::*kernel;
  const PairCaseNames *cases;
};

const Operation kOperations[] = {
    {"plus", &ElementwiseKernels::add, &kPlusCases},
    {"minus", &ElementwiseKernels::subtract, &kMinusCases},
    {"times", &ElementwiseKernels::multiply, &kTimesCases},
};

TEST(ElementPaths, EachRunTakesThePathOfItsKernelCase) {
  // Each test is a process of its own: the class's choice is first read here.
  xvtest::EnvironmentSetting unset("XV_ARITHMETIC", std::nullopt);
  xvtest::EnvironmentSetting noTarget("XV_SIMD_TARGET", std::nullopt);
  const Arithmetic reference = builtArithmetics().front();
  // One run long enough for the lanes (a lone run takes them at any length).
  constexpr Count kValues = 61;
  const std::vector<Ext80> a = xvtest::normalValues(kValues, 3);
  const std::vector<Ext80> b = xvtest::normalValues(kValues, 4);
  const std::vector<std::int64_t> targets = runnableSimdTargets();
  for (const Operation &op : kOperations) {
    for (ShapeCase shapeCase : {ShapeCase::each, ShapeCase::firstFixed, ShapeCase::secondFixed}) {
      const char *kernelCase = forShapeCase(*op.cases, shapeCase);
      SCOPED_TRACE(kernelCase);
      const ExpansionRun run{kValues,
                             shapeCase == ShapeCase::firstFixed ? 0 : kValueBytes,
                             shapeCase == ShapeCase::secondFixed ? 0 : kValueBytes,
                             1,
                             0,
                             0};
      ASSERT_EQ(shapeCaseOf(run), shapeCase);
      std::vector<Ext80> expected(kValues);
      (kElementwiseKernels[indexOf(reference)].*op.kernel)(expected[0].data(), nullptr, a[0].data(),
                                                           nullptr, b[0].data(), nullptr, run);
      for (std::int64_t target : targets) {
        const char *name = simdTargetName(target);
        SCOPED_TRACE(name);
        std::vector<Ext80> got(kValues);
        forceSimdTarget(target);
        chosenElementKernel(op.kernel, op.cases, run)(got[0].data(), nullptr, a[0].data(), nullptr,
                                                      b[0].data(), nullptr, run);
        if (simdDispatchIsRecorded()) {
          EXPECT_EQ(simdKernelsDispatched(), simdByDefault(kernelCase, name));
        }
        EXPECT_EQ(got, expected);
      }
    }
  }
  forceSimdTarget(0);
}

}  // namespace
