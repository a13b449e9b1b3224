// The class's runs handed to the addition and scaling plug-ins' kernels take
// the path the plug-in's own kernel case takes: with XV_ARITHMETIC unset, on
// every SIMD target the machine runs (each forced in turn), the hand-over and
// the plug-in's call both run the SIMD kernels or both do not, as the default
// table says, and give the same bits. Forcing a target unsets Highway's chosen
// target, the first dispatched call sets it: that shows the path taken, where
// the build has more than one target to dispatch to.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "default_paths.hpp"
#include "environment_setting.hpp"
#include "extended_value.hpp"
#include "plugin_kernels.hpp"
#include "simd/simd_targets.hpp"
#include "test_support.hpp"
#include "vector_addition.hpp"
#include "vector_scaling.hpp"

namespace {

using xvtest::Ext80;

const unsigned char *bytesOf(const std::vector<Ext80> &values) {
  return values[0].data();
}

struct HandOver {
  const char *name;
  PluginRun kind;
  const char *plugin;
  const char *kernelCase;
  mwSize bRows;  // b is bRows by bColumns; a is 3 by kColumns
  mwSize bColumns;
  ExpansionRun run;  // the class's run over the result, as its expansion makes it
};

constexpr mwSize kColumns = 7;
constexpr Count kStep = kValueBytes;

const HandOver kHandOvers[] = {
    {"a + b",
     PluginRun::add,
     "quomar",
     kAddEachCase,
     3,
     kColumns,
     {3 * kColumns, kStep, kStep, 1, 0, 0}},
    {"a .* s, s a row",
     PluginRun::multiply,
     "tagsel",
     kScaleCases.each,
     1,
     kColumns,
     {3, kStep, 0, kColumns, 3 * kStep, kStep}},
    {"a .* s, s one scalar",
     PluginRun::multiply,
     "tagsel",
     kScaleCases.secondFixed,
     1,
     1,
     {3 * kColumns, kStep, 0, 1, 0, 0}},
};

TEST(ClassHandOver, TakesThePathOfThePluginsOwnKernelCase) {
  // Each test is a process of its own: the class's choice is first read here.
  xvtest::EnvironmentSetting unset("XV_ARITHMETIC", std::nullopt);
  xvtest::EnvironmentSetting noTarget("XV_SIMD_TARGET", std::nullopt);
  const std::vector<std::int64_t> targets = runnableSimdTargets();
  for (const HandOver &h : kHandOvers) {
    SCOPED_TRACE(h.name);
    const std::vector<Ext80> a = xvtest::normalValues(3 * kColumns, 1);
    const std::vector<Ext80> b = xvtest::normalValues(h.bRows * h.bColumns, 2);
    const auto aObject = xvtest::makeExtended({3, kColumns}, a);
    const auto bObject = xvtest::makeExtended({h.bRows, h.bColumns}, b);
    mexhost::Plugin &plugin = xvtest::plugin(h.plugin);
    for (std::int64_t target : targets) {
      const char *name = simdTargetName(target);
      SCOPED_TRACE(name);
      std::vector<Ext80> handed(3 * kColumns);
      forceSimdTarget(target);
      ASSERT_TRUE(runOnPluginKernel(h.kind, handed[0].data(), nullptr, bytesOf(a), nullptr,
                                    bytesOf(b), nullptr, h.run));
      const bool handedOnSimd = simdKernelsDispatched();

      forceSimdTarget(target);
      mexhost::CallResult result = plugin.call(1, {aObject.get(), bObject.get()});
      ASSERT_FALSE(result.error) << *result.error;
      const bool pluginOnSimd = simdKernelsDispatched();

      if (simdDispatchIsRecorded()) {
        EXPECT_EQ(handedOnSimd, simdByDefault(h.kernelCase, name));
        EXPECT_EQ(pluginOnSimd, handedOnSimd);
      }
      EXPECT_EQ(xvtest::readExtended(result.output.get()).real, handed);
    }
  }
  forceSimdTarget(0);
}

}  // namespace
