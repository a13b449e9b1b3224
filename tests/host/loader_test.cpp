// Loading and unloading: exit hooks, really closing the library, fresh module
// state on reload, and mexCallMATLAB.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "probe.hpp"
#include "test_support.hpp"

namespace {

// RTLD_NOLOAD makes dlopen return a handle only when the library is already in the process, so
// asking the question never loads it.
bool stillLoaded(const char *path) {
  void *handle = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
  if (handle != nullptr) {
    // A successful dlopen takes a reference even with RTLD_NOLOAD; without giving it back, this
    // check would itself keep the library loaded.
    dlclose(handle);
  }
  return handle != nullptr;
}

// Kept at namespace scope so that the captureless lambda registered as "probe_exit" can reach it.
int exitCalls = 0;

// Each call advances the count it reports, so asking twice after a load gives 1 and then 2. A call
// without output yields -1, which matches neither.
double callsSinceLoad(mexhost::Plugin &plugin) {
  auto name = hosttest::text("count");
  mexhost::CallResult result = plugin.call(1, {name.get()});
  return result.output ? *mxGetPr(result.output.get()) : -1;
}

TEST(Loader, UnloadRunsTheHookOnceAndClosesTheLibrary) {
  mexhost::registerFunction("probe_exit", [](int, mxArray *[], int, mxArray *[]) {
    ++exitCalls;
    return 0;
  });
  for (int load = 0; load < 2; ++load) {
    exitCalls = 0;
    auto plugin = mexhost::Plugin::load(HOST_RELOAD_PROBE_PATH);
    EXPECT_EQ(plugin->name(), "host_reload_probe");
    EXPECT_EQ(plugin->path(), HOST_RELOAD_PROBE_PATH);
    // Module state starts afresh with every load.
    EXPECT_EQ(callsSinceLoad(*plugin), 1.0);
    EXPECT_EQ(callsSinceLoad(*plugin), 2.0);
    auto hook = hosttest::text("hook");
    plugin->call(0, {hook.get()});
    plugin->call(0, {hook.get()});
    EXPECT_EQ(exitCalls, 0);
    // Destroying the plug-in is what unloads it. The count was still 0 just before, so the single
    // exit call expected next must come from this step.
    plugin.reset();
    EXPECT_EQ(exitCalls, 1) << "a plug-in has one exit hook, however often it registers it";
    EXPECT_FALSE(stillLoaded(HOST_RELOAD_PROBE_PATH));
  }
}

TEST(Loader, RejectsWhatIsNotAPlugin) {
  EXPECT_THROW(mexhost::Plugin::load("/nonexistent/none.mexa64"), mexhost::LoadError);
  // A library without mexFunction.
  EXPECT_THROW(mexhost::Plugin::load(HOST_MX_PATH), mexhost::LoadError);
}

TEST(CallMatlab, ClassBuildsAnObjectOnACopyOfTheStruct) {
  const char *names[] = {"extended"};
  mexhost::ArrayPtr structure(mxCreateStructMatrix(1, 1, 1, names));
  // The struct takes ownership of the scalar, which is why no ArrayPtr holds it.
  mxSetFieldByNumber(structure.get(), 0, 0, mxCreateDoubleScalar(3));
  auto function = hosttest::text("class");
  auto className = hosttest::text("widget");
  mexhost::resetCallCounts();
  mexhost::CallResult result =
      hosttest::runProbe("call", 1, {function.get(), structure.get(), className.get()});
  ASSERT_FALSE(result.error) << *result.error;
  ASSERT_NE(result.output, nullptr);
  EXPECT_EQ(mexhost::callCount("class"), 1u);
  EXPECT_TRUE(mxIsClass(result.output.get(), "widget"));
  EXPECT_EQ(mxGetClassID(result.output.get()), mxUNKNOWN_CLASS);
  const mxArray *field = mxGetFieldByNumber(result.output.get(), 0, 0);
  ASSERT_NE(field, nullptr);
  // A different address with the same value, 3.0, shows that the field was duplicated too and is
  // not shared with the input struct.
  EXPECT_NE(field, mxGetFieldByNumber(structure.get(), 0, 0));
  EXPECT_EQ(*mxGetPr(field), 3.0);
  EXPECT_STREQ(mxGetFieldNameByNumber(result.output.get(), 0), "extended");

  // class(x) names the class.
  result = hosttest::runProbe("call", 1, {function.get(), structure.get()});
  ASSERT_NE(result.output, nullptr);
  EXPECT_TRUE(mxIsChar(result.output.get()));
  // The argument is still the plain struct, so the name returned is "struct", six characters.
  EXPECT_EQ(mxGetNumberOfElements(result.output.get()), 6u);
  EXPECT_EQ(mexhost::callCount("class"), 2u);
  mexhost::resetCallCounts();
  EXPECT_EQ(mexhost::callCount("class"), 0u);
}

TEST(CallMatlab, RegisteredAndUnknownFunctions) {
  mexhost::registerFunction("probe_twice", [](int, mxArray *plhs[], int nrhs, mxArray *prhs[]) {
    // One argument of 4 gives 8; any other argument count gives -1, so a wrongly passed list shows
    // in the result.
    plhs[0] = mxCreateDoubleScalar(nrhs == 1 ? 2 * *mxGetPr(prhs[0]) : -1);
    return 0;
  });
  // The return type is spelled out because the body has no return statement and would otherwise be
  // deduced as void.
  mexhost::registerFunction("probe_raise", [](int, mxArray *[], int, mxArray *[]) -> int {
    mexErrMsgTxt("Raised inside.");
  });
  auto twice = hosttest::text("probe_twice");
  auto raise = hosttest::text("probe_raise");
  auto unknown = hosttest::text("probe_missing");
  auto four = xvtest::makeDouble({1, 1}, {4});
  // Taken after the operands are made, so they count on both sides of the final comparison.
  const mexhost::LiveCounts before = mexhost::liveCounts();

  mexhost::CallResult result = hosttest::runProbe("call", 1, {twice.get(), four.get()});
  ASSERT_NE(result.output, nullptr);
  EXPECT_EQ(*mxGetPr(result.output.get()), 8.0);
  result.output.reset();

  result = hosttest::runProbe("call", 1, {raise.get()});
  EXPECT_EQ(result.error, std::optional<std::string>("Raised inside."));
  result = hosttest::runProbe("call", 1, {unknown.get()});
  ASSERT_TRUE(result.error);
  EXPECT_NE(result.error->find("probe_missing"), std::string::npos) << *result.error;
  EXPECT_EQ(result.output, nullptr);
  EXPECT_EQ(mexhost::liveCounts().arrays, before.arrays);
}

}  // namespace
