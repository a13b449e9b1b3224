// Runs every case of every vector file (findVectorFiles) in-process: operands built
// by the notation library, the plug-in called through the host, the result
// compared with the expected value in class, storage dimensions, complexity and
// every byte, or the error message compared exactly. A call of one of the
// class's kernels runs it on every arithmetic the build has, each result
// compared with the expected value's complexity and every byte, the SIMD
// arithmetic on every SIMD target the machine runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "catalog.hpp"
#include "class_kernels.hpp"
#include "evaluator.hpp"
#include "host_array.hpp"
#include "simd_target_loop.hpp"
#include "test_support.hpp"
#include "vector_file.hpp"

namespace {

namespace fs = std::filesystem;
using xvvectors::VectorCase;

// Stems identify the files without ambiguity, because findVectorFiles accepts only .vec files and
// refuses two of one name.
std::vector<std::string> vectorFiles() {
  std::vector<std::string> stems;
  for (const fs::path &file : xvvectors::findVectorFiles(XV_SOURCE_DIR, true)) {
    stems.push_back(file.stem().string());
  }
  return stems;
}

// Searches the folders again by stem, since the test parameter carries only the stem and not the
// path.
std::vector<VectorCase> casesOf(const std::string &stem) {
  for (const fs::path &file : xvvectors::findVectorFiles(XV_SOURCE_DIR, true)) {
    if (file.stem() == stem) {
      return xvvectors::readVectorFile(file.string());
    }
  }
  throw xvvectors::FormatError("no vector file " + stem + ".vec");
}

bool inCatalog(const std::string &name) {
  return std::any_of(std::begin(kPlugins), std::end(kPlugins),
                     [&](const PluginInfo &info) { return name == info.name; });
}

// Comparing hex text instead of numbers tells -0 from +0 and one NaN payload from another, and a
// failure prints readable values.
std::vector<std::string> hexes(const std::vector<notation::Ext80> &values) {
  std::vector<std::string> text;
  for (const notation::Ext80 &value : values) {
    text.push_back(notation::rawHex(value));
  }
  return text;
}

xvtest::Extended extendedOf(const std::string &text) {
  const notation::Value value = notation::evaluateOperand(text);
  if (value.valueClass != notation::ValueClass::Extended) {
    // Thrown because gtest's ASSERT macros work only in functions returning void; EveryCase
    // catches it and reports the case as failed.
    throw std::runtime_error("not an extended value: " + text);
  }
  return xvtest::readExtended(notation::makeArray(value).get());
}

// Evaluates the operands and the expected value once, then repeats the kernel run for each
// arithmetic. A KernelResult has no dimensions, so unlike runCase this compares none.
void runKernelCase(const VectorCase &vector, const notation::Node &call) {
  std::vector<xvtest::Extended> operands;
  for (const notation::Node &argument : call.arguments) {
    const notation::Value value = notation::evaluate(argument);
    ASSERT_EQ(value.valueClass, notation::ValueClass::Extended) << "a kernel takes extended values";
    operands.push_back(xvtest::readExtended(notation::makeArray(value).get()));
  }
  ASSERT_TRUE(vector.message.empty()) << "a kernel raises no error";
  const xvtest::Extended expected = extendedOf(vector.expected);
  for (Arithmetic arithmetic : builtArithmetics()) {
    SCOPED_TRACE(std::string("arithmetic ") + kArithmeticNames[indexOf(arithmetic)]);
    // A failed ASSERT in the lambda leaves only the lambda, so the loop still goes on to the next
    // arithmetic.
    auto check = [&] {
      const xvvectors::KernelResult result =
          xvvectors::runClassKernel(call.text, operands, arithmetic);
      // runClassKernel reports a refusal as text with empty result parts, so this has to come
      // before the parts are compared.
      ASSERT_EQ(result.error, "") << "the kernel cannot take these operands";
      EXPECT_EQ(hexes(result.real), hexes(expected.real)) << "real parts";
      // Must stop on a mismatch: the next lines dereference both optionals after testing only the
      // expected one.
      ASSERT_EQ(result.imaginary.has_value(), expected.imaginary.has_value())
          << (expected.imaginary ? "expected a complex result" : "expected a real result");
      if (expected.imaginary) {
        EXPECT_EQ(hexes(*result.imaginary), hexes(*expected.imaginary)) << "imaginary parts";
      }
    };
    // The kernels are called here, not inside a plug-in, so each SIMD target
    // is forced in turn.
    if (arithmetic == Arithmetic::simd) {
      xvtest::forEachSimdTarget(check);
    } else {
      check();
    }
  }
}

// Kernel names are tried first, so a name that is both a kernel and a plug-in runs as the kernel.
// A failed ASSERT returns from this function only, and EveryCase continues with the next case.
void runCase(const VectorCase &vector) {
  const notation::Node call = notation::parseExpression(vector.call);
  ASSERT_EQ(call.kind, notation::Node::Kind::Call) << "not a call of a plug-in";
  if (xvvectors::isClassKernel(call.text)) {
    runKernelCase(vector, call);
    return;
  }
  ASSERT_TRUE(inCatalog(call.text)) << call.text << " is not a plug-in";
  // operands owns the arrays while inputs only points at them, so operands has to outlive the
  // call.
  std::vector<mexhost::ArrayPtr> operands;
  std::vector<const mxArray *> inputs;
  for (const notation::Node &argument : call.arguments) {
    operands.push_back(notation::makeArray(notation::evaluate(argument)));
    inputs.push_back(operands.back().get());
  }
  const mexhost::CallResult result = xvtest::plugin(call.text).call(1, inputs);
  if (!vector.message.empty()) {
    // A call that unexpectedly succeeds compares as "(no error)" and fails with a readable
    // difference.
    EXPECT_EQ(result.error.value_or("(no error)"), vector.message);
    return;
  }
  // Must precede any use of result.output, which is read only for a call that raised nothing.
  ASSERT_FALSE(result.error) << "raised: " << *result.error;
  const notation::Value expectedValue = notation::evaluateOperand(vector.expected);
  ASSERT_EQ(expectedValue.valueClass, notation::ValueClass::Extended)
      << "the expected result must be an extended value";
  // The expected value goes through the same makeArray and readExtended as the operands and the
  // output, so both sides are compared in one representation.
  const mexhost::ArrayPtr expectedArray = notation::makeArray(expectedValue);
  const xvtest::Extended expected = xvtest::readExtended(expectedArray.get());
  const xvtest::Extended actual = xvtest::readExtended(result.output.get());
  EXPECT_EQ(actual.storageDims, expected.storageDims) << "storage dimensions";
  EXPECT_EQ(hexes(actual.real), hexes(expected.real)) << "real parts";
  ASSERT_EQ(actual.imaginary.has_value(), expected.imaginary.has_value())
      << (expected.imaginary ? "expected a complex result" : "expected a real result");
  if (expected.imaginary) {
    EXPECT_EQ(hexes(*actual.imaginary), hexes(*expected.imaginary)) << "imaginary parts";
  }
}

class VectorFile : public testing::TestWithParam<std::string> {};

TEST_P(VectorFile, EveryCase) {
  const std::vector<VectorCase> cases = casesOf(GetParam());
  // Without this a file with no cases would pass, as the loop would check nothing.
  ASSERT_FALSE(cases.empty()) << GetParam() << ".vec holds no case";
  for (const VectorCase &vector : cases) {
    SCOPED_TRACE(GetParam() + ".vec:" + std::to_string(vector.line) + " (" + vector.section + ") " +
                 vector.call + "  # " + vector.why);
    // The try sits inside the loop, so a case that throws is reported and the rest of the file
    // still runs.
    try {
      runCase(vector);
    } catch (const std::exception &error) {
      ADD_FAILURE() << "cannot run the case: " << error.what();
    }
  }
}

// gtest allows only letters, digits and underscores in parameter names and requires them to be
// unique. Files whose stems differ only in replaced characters, such as "a-b" and "a_b", would
// both become "a_b" and collide.
std::string testName(const testing::TestParamInfo<std::string> &param) {
  std::string name = param.param;
  for (char &c : name) {
    // The cast matters because isalnum is undefined for negative char values.
    if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
      c = '_';
    }
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Files, VectorFile, testing::ValuesIn(vectorFiles()), testName);

// A plug-in added to the catalog without vectors fails here.
TEST(VectorFiles, CoverEveryPlugin) {
  std::set<std::string> used;
  for (const std::string &stem : vectorFiles()) {
    for (const VectorCase &vector : casesOf(stem)) {
      // The text before the first '(' is the name called. Kernel names land in the set too, but do
      // no harm, since only catalog names are looked up.
      used.insert(vector.call.substr(0, vector.call.find('(')));
    }
  }
  // The set comes from the files findVectorFiles returns, so with XV_VECTOR_DIRS set a plug-in
  // whose vectors lie outside the listed folders is reported here.
  for (const PluginInfo &info : kPlugins) {
    EXPECT_EQ(used.count(info.name), 1u) << info.name << " has no vector";
  }
}

}  // namespace
