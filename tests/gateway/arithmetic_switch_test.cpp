// The arithmetic switch: XV_ARITHMETIC read once per load of a plug-in, every
// arithmetic the machine runs giving the same bits, every other setting
// failing each call with its message.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "arithmetic.hpp"
#include "catalog.hpp"
#include "cross_product.hpp"
#include "default_paths.hpp"
#include "dot_product.hpp"
#include "environment_setting.hpp"
#include "messages.hpp"
#include "simd/simd_targets.hpp"
#include "simd_kernel_cases.hpp"
#include "test_support.hpp"
#include "vector_addition.hpp"
#include "vector_measures.hpp"
#include "vector_scaling.hpp"

namespace {

using xvtest::Ext80;

using xvtest::EnvironmentSetting;

struct ArithmeticSetting : EnvironmentSetting {
  explicit ArithmeticSetting(const std::optional<std::string> &value)
      : EnvironmentSetting("XV_ARITHMETIC", value) {}
};

// A load of its own: the library copied to a path of its own first, so that a
// copy another test keeps loaded in this process is not simply shared.
std::unique_ptr<mexhost::Plugin> freshLoad(const PluginInfo &info) {
  static int loads = 0;
  const std::filesystem::path copy = std::filesystem::temp_directory_path() /
                                     ("xv-switch-" + std::to_string(getpid()) + "-" +
                                      std::to_string(++loads) + "-" + info.name + ".mexa64");
  std::filesystem::copy_file(xvtest::mexPath(info.name), copy,
                             std::filesystem::copy_options::overwrite_existing);
  auto plugin = mexhost::Plugin::load(copy.string());
  std::filesystem::remove(copy);
  return plugin;
}

// Two complex vectors a side, holding what every arithmetic must agree on:
// ties, a denormal, a signalling NaN, an unnormal, an infinity and zeros.
const std::vector<Ext80> kReal = {
    {0x01, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F},  // 1 + 2^-63
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x3F},
    {0x00, 0, 0, 0, 0, 0, 0, 0x40, 0x00, 0x00},  // a denormal
    {0x01, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F},  // a signalling NaN
    {0x00, 0, 0, 0, 0, 0, 0, 0x40, 0xFF, 0x3F},  // an unnormal
    {0x00, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xFF},  // minus infinity
};
const std::vector<Ext80> kImaginary = {
    {0x03, 0, 0, 0, 0, 0, 0, 0x80, 0xFE, 0x3F},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80},
    {0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0xD5, 0x00, 0x40},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0x7F},  // the largest value
    {0x00, 0, 0, 0, 0, 0, 0, 0x80, 0x01, 0x00},                    // the smallest normal
};

struct Call {
  std::vector<mexhost::ArrayPtr> arrays;
  std::vector<const mxArray *> inputs;
};

// tagsel takes scalars as its second operand; the others take vectors.
Call callOf(const PluginInfo &info) {
  Call call;
  call.arrays.push_back(xvtest::makeExtended({3, 2}, kReal, &kImaginary));
  if (info.operands == 2) {
    const bool scalars = std::string(info.name) == "tagsel";
    std::vector<Ext80> real(kImaginary.rbegin(), kImaginary.rend());
    std::vector<Ext80> imaginary(kReal.rbegin(), kReal.rend());
    if (scalars) {
      real = {real[0], real[3]};
      imaginary = {imaginary[1], imaginary[4]};
    }
    call.arrays.push_back(xvtest::makeExtended({scalars ? 1u : 3u, 2}, real, &imaginary));
  }
  for (const auto &array : call.arrays) call.inputs.push_back(array.get());
  return call;
}

struct Computed {
  std::vector<Ext80> real;
  std::vector<Ext80> imaginary;
};

Computed compute(mexhost::Plugin &plugin, const Call &call) {
  mexhost::CallResult result = plugin.call(1, call.inputs);
  if (result.error) {
    ADD_FAILURE() << plugin.name() << ": " << *result.error;
    return {};
  }
  const xvtest::Extended value = xvtest::readExtended(result.output.get());
  return {value.real, value.imaginary.value_or(std::vector<Ext80>{})};
}

class ArithmeticSwitch : public testing::TestWithParam<PluginInfo> {};

// Unset and empty both mean the default; every arithmetic the machine runs
// gives the default's bits.
TEST_P(ArithmeticSwitch, EveryArithmeticTheMachineRunsGivesTheSameBits) {
  const Call call = callOf(GetParam());
  std::optional<Computed> first;
  std::vector<std::optional<std::string>> settings = {std::nullopt, "", "software", "simd"};
  if (XV_HAVE_X87) settings.push_back("x87");
  for (const auto &setting : settings) {
    SCOPED_TRACE("XV_ARITHMETIC " + setting.value_or("unset"));
    ArithmeticSetting scope(setting);
    const Computed got = compute(*freshLoad(GetParam()), call);
    if (!first) {
      first = got;
      EXPECT_FALSE(got.real.empty());
      continue;
    }
    EXPECT_EQ(got.real, first->real);
    EXPECT_EQ(got.imaginary, first->imaginary);
  }
}

struct Refused {
  const char *setting;
  const char *message;
};

TEST_P(ArithmeticSwitch, ASettingTheMachineCannotRunFailsEveryComputingCall) {
  std::vector<Refused> refused = {
      {"SIMD", kUnknownArithmetic},   {"X87", kUnknownArithmetic},
      {"soft", kUnknownArithmetic},   {" software", kUnknownArithmetic},
      {"avx512", kUnknownArithmetic}, {"x87,software", kUnknownArithmetic},
  };
  if (!XV_HAVE_X87) refused.push_back({"x87", kNoX87Arithmetic});
  const Call call = callOf(GetParam());
  auto empty = xvtest::makeExtended({3, 0}, {});
  const std::vector<const mxArray *> emptyInputs(call.inputs.size(), empty.get());
  for (const Refused &r : refused) {
    SCOPED_TRACE(std::string("XV_ARITHMETIC '") + r.setting + "'");
    ArithmeticSetting scope(std::string(r.setting));
    auto plugin = freshLoad(GetParam());
    // Operands with values, and operands without any: the setting fails both.
    for (const auto *inputs : {&call.inputs, &emptyInputs}) {
      mexhost::CallResult result = plugin->call(1, *inputs);
      ASSERT_TRUE(result.error);
      EXPECT_EQ(*result.error, r.message);
      EXPECT_EQ(result.output, nullptr);
    }
    // The frame's own checks and the banner come first.
    EXPECT_EQ(plugin->call(2, call.inputs).error.value_or(""), kTooManyOutputs);
    mexhost::CallResult banner = plugin->call(0, {});
    EXPECT_FALSE(banner.error) << *banner.error;
    EXPECT_NE(banner.printed, "");
  }
}

// A change of the variable reaches a plug-in at its next load, never during one.
TEST_P(ArithmeticSwitch, ReadOncePerLoad) {
  const Call call = callOf(GetParam());
  ArithmeticSetting scope(std::string("soft"));
  auto refusing = freshLoad(GetParam());
  EXPECT_TRUE(refusing->call(1, call.inputs).error);

  scope.set(std::string("software"));
  EXPECT_EQ(refusing->call(1, call.inputs).error.value_or(""), kUnknownArithmetic);
  auto computing = freshLoad(GetParam());
  EXPECT_FALSE(compute(*computing, call).real.empty());

  scope.set(std::string("soft"));
  EXPECT_FALSE(compute(*computing, call).real.empty());
  EXPECT_EQ(refusing->call(1, call.inputs).error.value_or(""), kUnknownArithmetic);
}

// XV_SIMD_TARGET forces one SIMD target inside a loaded plug-in: each the
// machine runs gives the default's bits, and is the one dispatched; a name the
// machine does not run fails every computing call.
TEST_P(ArithmeticSwitch, EverySimdTargetGivesTheSameBits) {
  const Call call = callOf(GetParam());
  const Computed expected = compute(*freshLoad(GetParam()), call);
  const std::vector<std::int64_t> targets = runnableSimdTargets();
  ArithmeticSetting simd(std::string("simd"));
  for (std::int64_t target : targets) {
    SCOPED_TRACE(std::string("XV_SIMD_TARGET ") + simdTargetName(target));
    EnvironmentSetting forced("XV_SIMD_TARGET", std::string(simdTargetName(target)));
    const Computed got = compute(*freshLoad(GetParam()), call);
    EXPECT_EQ(dispatchedSimdTarget(), target);
    EXPECT_EQ(got.real, expected.real);
    EXPECT_EQ(got.imaginary, expected.imaginary);
  }
  for (const char *name : {"AVX9", "avx2", "NEON_AVX2"}) {
    EnvironmentSetting forced("XV_SIMD_TARGET", std::string(name));
    EXPECT_EQ(freshLoad(GetParam())->call(1, call.inputs).error.value_or(""), kUnknownSimdTarget)
        << name;
  }
  forceSimdTarget(0);
}

// One call of each kernel case of every plug-in, on real operands (the
// complex variants keep the x87 on every path).
struct CaseCall {
  const char *plugin;
  const char *kernelCase;
  std::vector<mwSize> a;
  std::vector<mwSize> b;  // empty for a one-operand plug-in
};

const CaseCall kCaseCalls[] = {
    {"quomar", kAddEachCase, {3, 5}, {3, 5}},
    {"quomar", kAddFixedCase, {3, 1}, {3, 5}},
    {"quomar", kAddFixedCase, {3, 5}, {3, 1}},
    {"tagsel", kScaleCases.each, {3, 5}, {1, 5}},
    {"tagsel", kScaleCases.firstFixed, {3, 1}, {1, 5}},
    {"tagsel", kScaleCases.secondFixed, {3, 5}, {1, 1}},
    {"perrik", kDotCases.each, {3, 5}, {3, 5}},
    {"perrik", kDotCases.firstFixed, {3, 1}, {3, 5}},
    {"perrik", kDotCases.secondFixed, {3, 5}, {3, 1}},
    {"kelpin", kCrossCases.each, {3, 5}, {3, 5}},
    {"lirnet", kLengthCase, {3, 5}, {}},
    {"gorlen", kSquaredNormCase, {3, 5}, {}},
};

Call callOf(const CaseCall &c) {
  Call call;
  for (const std::vector<mwSize> *dims : {&c.a, &c.b}) {
    if (dims->empty()) continue;
    const std::size_t count = (*dims)[0] * (*dims)[1];
    call.arrays.push_back(xvtest::makeExtended(
        *dims, xvtest::normalValues(count, static_cast<std::uint8_t>(call.arrays.size()))));
  }
  for (const auto &array : call.arrays) call.inputs.push_back(array.get());
  return call;
}

bool hasSimdKernels(const char *kernelCase) {
  for (const simdcases::SimdKernelCase &c : simdcases::simdKernelCases()) {
    if (std::string(c.name) == kernelCase) return true;
  }
  return false;
}

// Each row of the default table names a kernel case that has SIMD kernels and
// a target Highway names: a misspelt row would never be taken.
TEST(DefaultPaths, EveryRowNamesAKernelCaseAndATarget) {
  std::vector<std::string> targetNames;
  for (int bit = 0; bit < 63; ++bit) {
    targetNames.push_back(simdTargetName(std::int64_t{1} << bit));
  }
  for (const SimdDefault &row : kSimdDefaults) {
    SCOPED_TRACE(std::string(row.kernelCase) + " on " + row.target);
    EXPECT_TRUE(hasSimdKernels(row.kernelCase));
#if defined(__x86_64__)
    // The rows name x86 targets, which Highway names where it builds for x86.
    EXPECT_NE(std::find(targetNames.begin(), targetNames.end(), row.target), targetNames.end());
#endif
    EXPECT_NE(std::string(row.measured), "");
  }
}

// What a user sees: with XV_ARITHMETIC unset, a kernel case computes on the
// SIMD kernels exactly on the targets its rows name, elsewhere on the x87 (the
// software arithmetic without one); with "simd", every case that has SIMD
// kernels takes them. Forcing a target unsets Highway's chosen target and the
// first dispatched call sets it, which shows whether the SIMD kernels ran
// (where the build has more than one target to dispatch to); on every path
// the bits are the reference arithmetic's.
TEST(DefaultPaths, EachKernelCaseTakesTheSimdKernelsWhereItsRowSays) {
  const std::vector<std::int64_t> targets = runnableSimdTargets();
  const std::string reference = kArithmeticNames[indexOf(builtArithmetics()[0])];
  for (const CaseCall &c : kCaseCalls) {
    SCOPED_TRACE(std::string(c.plugin) + " " + c.kernelCase);
    const PluginInfo &info = pluginInfo(c.plugin);
    const Call call = callOf(c);
    Computed expected;
    {
      ArithmeticSetting scope(reference);
      expected = compute(*freshLoad(info), call);
    }
    ASSERT_FALSE(expected.real.empty());
    for (std::int64_t target : targets) {
      const char *name = simdTargetName(target);
      for (const std::optional<std::string> &setting :
           {std::optional<std::string>(), std::optional<std::string>("simd")}) {
        SCOPED_TRACE(std::string(name) + ", XV_ARITHMETIC " + setting.value_or("unset"));
        ArithmeticSetting scope(setting);
        EnvironmentSetting forced("XV_SIMD_TARGET",
                                  setting ? std::optional<std::string>(name) : std::nullopt);
        auto plugin = freshLoad(info);
        forceSimdTarget(target);
        const Computed got = compute(*plugin, call);
        if (simdDispatchIsRecorded()) {
          EXPECT_EQ(simdKernelsDispatched(),
                    setting ? hasSimdKernels(c.kernelCase) : simdByDefault(c.kernelCase, name));
        }
        EXPECT_EQ(got.real, expected.real);
        EXPECT_EQ(got.imaginary, expected.imaginary);
      }
    }
  }
  forceSimdTarget(0);
}

INSTANTIATE_TEST_SUITE_P(AllPlugins, ArithmeticSwitch, testing::ValuesIn(kPlugins),
                         [](const testing::TestParamInfo<PluginInfo> &param) {
                           return std::string(param.param.name);
                         });

}  // namespace
