// Results: the template object behind every result, the empty result, and
// what an argument that is not a well-formed extended object gets.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog.hpp"
#include "messages.hpp"
#include "test_support.hpp"

namespace {

using notation::Ext80;

// Calls the plug-ins with empty, ill-typed and malformed arguments and checks the result object or
// the error that comes back. Operands are built by the support helpers, passed as raw pointers,
// and stay owned by the test through the call. The template test loads its own copy of a plug-in
// and watches the host's call counts and live counts; the others go through the shared plug-in
// lookup, many of them over every catalog entry that takes a given number of operands.
std::string pluginPath(const char *name) {
  return std::string(XV_MEX_DIR) + "/" + name + ".mexa64";
}

const Ext80 kOne = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F};

// The first extent is 3 because the one-operand plug-ins reject other vector lengths before they
// look for values; 3 by 0 passes that test and still holds nothing.
mexhost::ArrayPtr emptyVectors() {
  return xvtest::makeExtended({3, 0}, {});
}

// The arguments a call of `info` needs, every one the same array.
std::vector<const mxArray *> repeated(const PluginInfo &info, const mxArray *argument) {
  return std::vector<const mxArray *>(static_cast<std::size_t>(info.operands), argument);
}

// The catalog's plug-ins that take `operands` arguments.
std::vector<const char *> pluginsTaking(int operands) {
  std::vector<const char *> names;
  for (const PluginInfo &info : kPlugins) {
    if (info.operands == operands) {
      names.push_back(info.name);
    }
  }
  return names;
}

void expectEmptyResult(const mexhost::CallResult &result) {
  // A failed ASSERT leaves only this helper, not the calling test, which goes on with its next
  // call.
  ASSERT_FALSE(result.error) << *result.error;
  ASSERT_NE(result.output, nullptr);
  const xvtest::Extended value = xvtest::readExtended(result.output.get());
  // The result does not take the operand's shape: a 3 by 0 operand still gives storage of 10 by 0
  // by 0.
  EXPECT_EQ(value.storageDims, (std::vector<mwSize>{10, 0, 0}));
  EXPECT_TRUE(value.real.empty());
  EXPECT_FALSE(value.imaginary);
}

// Each round loads the plug-in itself and holds the only pointer used here, so that the reset at
// the end unloads the library and the next round has to build its template again.
TEST(Template, BuiltOncePerLoadAndAgainAfterReload) {
  const std::string path = pluginPath("kelpin");
  auto empty = emptyVectors();
  for (int load = 0; load < 2; ++load) {
    // The counts are shared by the whole host, so without this the second round would also see the
    // first round's class call.
    mexhost::resetCallCounts();
    auto plugin = mexhost::Plugin::load(path);
    // Calls that end in the frame or before the result is made build nothing.
    plugin->call(0, {});
    auto logical = xvtest::makeNumeric(mxLOGICAL_CLASS, {1, 1}, "\1", nullptr);
    EXPECT_TRUE(plugin->call(1, {logical.get(), empty.get()}).error);
    EXPECT_EQ(mexhost::callCount("class"), 0u);

    // Taken after the failing calls and before the first result, so the later difference is what
    // the successful calls leave behind.
    const mexhost::LiveCounts before = mexhost::liveCounts();
    for (int call = 0; call < 3; ++call) {
      // The result is a temporary that dies with this statement, so three calls add no live arrays
      // of their own.
      expectEmptyResult(plugin->call(1, {empty.get(), empty.get()}));
    }
    EXPECT_EQ(mexhost::callCount("class"), 1u);
    // The template is one persistent array: its own field never holds a storage array.
    const mexhost::LiveCounts after = mexhost::liveCounts();
    EXPECT_EQ(after.persistent, before.persistent + 1);
    // Exactly one more array: a storage array kept in the template's field would make it two.
    EXPECT_EQ(after.arrays, before.arrays + 1);
    plugin.reset();
    // RTLD_NOLOAD loads nothing and returns a handle only if the library is still in the process,
    // so null proves that the unload happened.
    EXPECT_EQ(dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr) << "still loaded";
    EXPECT_EQ(mexhost::liveCounts().persistent, before.persistent);
  }
}

TEST(Template, ResultsAreIndependentObjects) {
  auto empty = emptyVectors();
  mexhost::CallResult first = xvtest::plugin("quomar").call(1, {empty.get(), empty.get()});
  mexhost::CallResult second = xvtest::plugin("quomar").call(1, {empty.get(), empty.get()});
  ASSERT_NE(first.output, nullptr);
  ASSERT_NE(second.output, nullptr);
  // Both results are still alive here; had the first been freed, the second could reuse its
  // address and the comparison would mean nothing.
  EXPECT_NE(first.output.get(), second.output.get());
  const mxArray *firstStorage = mxGetFieldByNumber(first.output.get(), 0, 0);
  const mxArray *secondStorage = mxGetFieldByNumber(second.output.get(), 0, 0);
  ASSERT_NE(firstStorage, nullptr);
  EXPECT_NE(firstStorage, secondStorage);
  EXPECT_TRUE(mxIsClass(first.output.get(), "extended"));
}

TEST(EmptyResult, AnOperandWithoutValuesGivesTheEmptyObjectWhateverTheOther) {
  auto empty = emptyVectors();
  // A 2 by 2 array does not match a 3 by 0 one, so getting the empty result and no dimension error
  // shows that missing values are noticed before the shapes are compared.
  auto square = xvtest::makeDouble({2, 2}, {1, 2, 3, 4});
  for (const char *name : pluginsTaking(2)) {
    SCOPED_TRACE(name);
    expectEmptyResult(xvtest::plugin(name).call(1, {empty.get(), square.get()}));
    expectEmptyResult(xvtest::plugin(name).call(1, {square.get(), empty.get()}));
  }
}

// Both operands are taken in before anything else is looked at, so a class
// that cannot be widened is reported even beside an operand without values.
TEST(EmptyResult, AWrongTypeIsReportedEvenBesideAnEmptyOperand) {
  auto empty = emptyVectors();
  auto logical = xvtest::makeNumeric(mxLOGICAL_CLASS, {1, 1}, "\1", nullptr);
  for (const char *name : pluginsTaking(2)) {
    for (const auto &inputs : {std::vector<const mxArray *>{logical.get(), empty.get()},
                               std::vector<const mxArray *>{empty.get(), logical.get()}}) {
      mexhost::CallResult result = xvtest::plugin(name).call(1, inputs);
      ASSERT_TRUE(result.error) << name;
      EXPECT_EQ(*result.error, kWrongDataType) << name;
      EXPECT_EQ(result.output, nullptr) << name;
    }
  }
}

// A 0 by 0 operand has no values either, yet it gets the dimension error because its first extent
// is 0 and not 3. The 1 by 3 row fails in the same way although it holds three values, while 3 by
// 0 passes the axis test and gives the empty result.
TEST(EmptyResult, MeasuresTestTheVectorAxisFirst) {
  auto none = xvtest::makeExtended({0, 0}, {});
  auto row = xvtest::makeExtended({1, 3}, {kOne, kOne, kOne});
  auto empty = emptyVectors();
  for (const char *name : pluginsTaking(1)) {
    SCOPED_TRACE(name);
    for (const mxArray *bad : {none.get(), row.get()}) {
      mexhost::CallResult result = xvtest::plugin(name).call(1, {bad});
      ASSERT_TRUE(result.error);
      EXPECT_EQ(*result.error, kIncompatibleDimensions);
      EXPECT_EQ(result.output, nullptr);
    }
    expectEmptyResult(xvtest::plugin(name).call(1, {empty.get()}));
  }
}

// Every way an argument can fail to carry a storage array: each gets "Wrong
// data type." from every plug-in, in either argument position.
TEST(MalformedObject, EveryPluginRejectsIt) {
  std::vector<mexhost::ArrayPtr> bad;
  // The object's only field is never set, so there is no storage array to find.
  bad.push_back(mexhost::ArrayPtr(
      mexhost::createObject("extended", mxCreateStructMatrix(1, 1, 1, xvtest::kFieldNames))));
  bad.push_back(xvtest::makeObject("extended", xvtest::makeDouble({3, 1}, {1, 2, 3})));
  // The storage class is right but the leading extent is 5, where a value takes 10 bytes.
  bad.push_back(xvtest::makeObject(
      "extended",
      xvtest::makeNumeric(mxINT8_CLASS, {5, 3}, std::string(15, '\0').data(), nullptr)));
  // The shape is right for three values, but the class is uint8 where storage is int8.
  bad.push_back(xvtest::makeObject(
      "extended",
      xvtest::makeNumeric(mxUINT8_CLASS, {10, 3}, std::string(30, '\0').data(), nullptr)));
  auto good = xvtest::makeExtended({3, 1}, {kOne, kOne, kOne});
  for (const PluginInfo &info : kPlugins) {
    for (std::size_t i = 0; i < bad.size(); ++i) {
      for (int position = 0; position < info.operands; ++position) {
        std::vector<const mxArray *> inputs = repeated(info, good.get());
        // One position at a time goes bad while the others stay good, so the error can only come
        // from this argument.
        inputs[static_cast<std::size_t>(position)] = bad[i].get();
        mexhost::CallResult result = xvtest::plugin(info.name).call(1, inputs);
        ASSERT_TRUE(result.error) << info.name << " case " << i;
        EXPECT_EQ(*result.error, kWrongDataType) << info.name << " case " << i;
        EXPECT_EQ(result.output, nullptr);
      }
    }
  }
}

TEST(MalformedObject, MeasuresTakeFieldZeroOfAnyStructButNoPlainArray) {
  const Ext80 three = {0, 0, 0, 0, 0, 0, 0, 0xC0, 0x00, 0x40};
  const Ext80 zero{};
  for (const char *name : pluginsTaking(1)) {
    SCOPED_TRACE(name);
    mexhost::ArrayPtr structure(mxCreateStructMatrix(1, 1, 1, xvtest::kFieldNames));
    // release() hands the storage to the struct, which destroys it along with itself.
    mxSetFieldByNumber(structure.get(), 0, 0,
                       xvtest::makeStorage({3, 1}, {three, zero, zero}).release());
    mexhost::CallResult viaStruct = xvtest::plugin(name).call(1, {structure.get()});
    ASSERT_FALSE(viaStruct.error) << *viaStruct.error;
    const xvtest::Extended value = xvtest::readExtended(viaStruct.output.get());
    // One column of three values is measured to a single value, hence 10 by 1 by 1. Only the shape
    // is compared here, as the value differs between measures.
    EXPECT_EQ(value.storageDims, (std::vector<mwSize>{10, 1, 1}));

    // The same three-element shape as a plain double array: its shape would pass, so the rejection
    // is due to its being no struct.
    auto plain = xvtest::makeDouble({3, 1}, {3, 4, 0});
    mexhost::CallResult viaDouble = xvtest::plugin(name).call(1, {plain.get()});
    ASSERT_TRUE(viaDouble.error);
    EXPECT_EQ(*viaDouble.error, kWrongDataType);
  }
}

TEST(MalformedObject, OnlyElementZeroOfALargerObjectCounts) {
  const char *names[] = {"extended"};
  // Element 1 keeps its field unset. Were it looked at, the call would end in the wrong-type error
  // seen above and not in an empty result.
  mexhost::ArrayPtr pair(mxCreateStructMatrix(1, 2, 1, names));
  mxSetFieldByNumber(pair.get(), 0, 0, xvtest::makeStorage({3, 0}, {}).release());
  // The object takes over the struct, so pair is empty from here on.
  mexhost::ArrayPtr object(mexhost::createObject("extended", pair.release()));
  for (const PluginInfo &info : kPlugins) {
    expectEmptyResult(xvtest::plugin(info.name).call(1, repeated(info, object.get())));
  }
}

}  // namespace
