// Replays every input of the fuzz corpus through the same decoder and checks
// as the fuzz target, and shows that those checks catch broken results.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "catalog.hpp"
#include "corpus_files.hpp"
#include "fuzz_call.hpp"
#include "messages.hpp"

namespace {

using xvfuzz::ArgKind;

// Each file is decoded to a call, run and checked; what it reached is collected on the way and
// compared with the full lists after the loop.
TEST(FuzzCorpus, EveryInputKeepsTheContract) {
  xvfuzz::Plugins plugins;
  const std::vector<std::filesystem::path> files = xvfuzz::corpusFiles(XV_FUZZ_CORPUS);
  ASSERT_FALSE(files.empty());
  // Outcome kinds seen, by plug-in name.
  std::map<std::string, std::set<std::string>> outcomes;
  std::set<int> kinds;
  std::set<int> malformed;
  for (const auto &file : files) {
    const std::string bytes = xvfuzz::fileBytes(file);
    const std::optional<xvfuzz::Call> decoded =
        xvfuzz::decodeCall(reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size());
    // Fatal, unlike the checks below, because the call is dereferenced next.
    ASSERT_TRUE(decoded) << file.filename() << " decodes to no call";
    const xvfuzz::Call &call = *decoded;
    // A seed is named after its plug-in, so a catalog whose rows moved fails here.
    const std::string name = file.filename().string();
    // The text before the first dash names the plug-in, so a seed called "kelpin-empty" must
    // decode to the row of kelpin. Files starting with "finding-" carry no such name and skip this
    // check, though they still run and count towards the outcomes.
    if (name.rfind("finding-", 0) != 0) {
      EXPECT_EQ(name.substr(0, name.find('-')), kPlugins[call.plugin].name) << name;
    }
    xvfuzz::Outcome outcome;
    EXPECT_EQ(xvfuzz::runAndCheck(plugins, call, &outcome), "")
        << file.filename() << ": " << xvfuzz::describe(call);
    outcomes[outcome.plugin].insert(outcome.kind);
    for (const xvfuzz::Argument &arg : call.arguments) {
      kinds.insert(static_cast<int>(arg.kind));
      if (arg.kind == ArgKind::malformedExtended) {
        malformed.insert(arg.variant);
      }
    }
  }

  // The seeds reach every outcome of every plug-in and build every kind of argument,
  // so a fuzz run starts from all of them.
  for (const PluginInfo &info : kPlugins) {
    // The first three kinds are calls that raise nothing; the others are the error messages
    // themselves. A plug-in no input reached gets an empty set from operator[], so it fails with a
    // count of 0 for each kind instead of throwing.
    for (const std::string &kind :
         {std::string("banner"), std::string("empty"), std::string("values"),
          std::string(kTooManyOutputs), std::string(kIncorrectArgumentCount),
          std::string(kIncompatibleDimensions), std::string(kWrongDataType),
          std::string(mexhost::kOutOfMemory)}) {
      EXPECT_EQ(outcomes[info.name].count(kind), 1u) << info.name << " never gave " << kind;
    }
  }
  // The sets hold distinct values, so their sizes equal the constants once each kind and each
  // malformed variant has been built. A new kind or variant therefore needs a seed as well.
  EXPECT_EQ(kinds.size(), static_cast<std::size_t>(xvfuzz::kKindCount));
  EXPECT_EQ(malformed.size(), static_cast<std::size_t>(xvfuzz::kMalformedCount));
}

// The plug-in byte is a row number, whatever the number of rows: a row added
// at the end leaves every earlier input's call as it was, and the byte of the
// row after the last is no call.
TEST(FuzzCorpus, PluginByteIsTheRow) {
  for (std::uint8_t row = 0; row < std::size(kPlugins); ++row) {
    // Two zero bytes follow the row so that the input is long enough to decode; the row is the
    // only byte that varies.
    const std::uint8_t input[] = {row, 0, 0};
    const std::optional<xvfuzz::Call> call = xvfuzz::decodeCall(input, sizeof input);
    ASSERT_TRUE(call) << "row " << int{row};
    EXPECT_EQ(call->plugin, row);
  }
  // Both ends of the refused range: the first byte after the last row, and the largest byte there
  // is.
  for (const std::uint8_t past :
       {static_cast<std::uint8_t>(std::size(kPlugins)), std::uint8_t{255}}) {
    const std::uint8_t input[] = {past, 0, 0};
    EXPECT_FALSE(xvfuzz::decodeCall(input, sizeof input)) << "byte " << int{past};
  }
}

// Results made by hand, one contract rule broken in each.
mexhost::ArrayPtr storage(std::vector<mwSize> dims, mxClassID id = mxINT8_CLASS) {
  return mexhost::ArrayPtr(mxCreateNumericArray(dims.size(), dims.data(), id, mxREAL));
}

// Wraps a storage array as field 0 of a 1x1 object. The structure takes over the field, hence
// release(): keeping the pointer as well would free the array twice. The field is named "extended"
// whatever the class, so a test can make an object wrong in its class name alone.
mexhost::ArrayPtr objectHolding(const char *className, mexhost::ArrayPtr field) {
  const char *names[] = {"extended"};
  mxArray *structure = mxCreateStructMatrix(1, 1, 1, names);
  mxSetFieldByNumber(structure, 0, 0, field.release());
  return mexhost::ArrayPtr(mexhost::createObject(className, structure));
}

// Passing nullptr gives a call that neither raised an error nor set an output.
mexhost::CallResult returned(mexhost::ArrayPtr output) {
  mexhost::CallResult result;
  result.output = std::move(output);
  return result;
}

mexhost::CallResult raised(const char *message) {
  mexhost::CallResult result;
  result.error = message;
  return result;
}

// The counterpart of the tests below: a checker that rejected everything would pass those, but not
// this one. The default Expectation predicts nothing, so both an error allowed past the frame and
// a well-formed result of any size must pass.
TEST(FuzzChecks, AcceptResultsThatKeepTheContract) {
  const xvfuzz::Expectation pastFrame;
  EXPECT_EQ(xvfuzz::checkResult(pastFrame, raised(kWrongDataType)), "");
  EXPECT_EQ(
      xvfuzz::checkResult(pastFrame, returned(objectHolding("extended", storage({10, 0, 0})))), "");
  EXPECT_EQ(
      xvfuzz::checkResult(pastFrame, returned(objectHolding("extended", storage({10, 3, 2})))), "");
  xvfuzz::Expectation predicted;
  predicted.predicted = true;
  predicted.dims = {10, 1, 2};
  EXPECT_EQ(
      xvfuzz::checkResult(predicted, returned(objectHolding("extended", storage({10, 1, 2})))), "");
  // Under a memory budget: refused, or the predicted result all the same.
  xvfuzz::Expectation limited = predicted;
  limited.memoryLimited = true;
  EXPECT_EQ(xvfuzz::checkResult(limited, raised(mexhost::kOutOfMemory)), "");
  EXPECT_EQ(xvfuzz::checkResult(limited, returned(objectHolding("extended", storage({10, 1, 2})))),
            "");
}

// Each result here would be acceptable without a prediction, or differs from one in a single
// respect: the message, error against result, the dimensions or the complexity.
TEST(FuzzChecks, CatchResultsOtherThanPredicted) {
  xvfuzz::Expectation result;
  result.predicted = true;
  result.dims = {10, 3, 4};
  xvfuzz::Expectation complexResult = result;
  complexResult.complex = true;
  xvfuzz::Expectation incompatible;
  incompatible.predicted = true;
  incompatible.error = kIncompatibleDimensions;
  EXPECT_NE(xvfuzz::checkResult(incompatible, raised(kWrongDataType)), "");
  EXPECT_NE(xvfuzz::checkResult(result, raised(kIncompatibleDimensions)), "");
  EXPECT_NE(
      xvfuzz::checkResult(incompatible, returned(objectHolding("extended", storage({10, 3, 4})))),
      "");
  EXPECT_NE(xvfuzz::checkResult(result, returned(objectHolding("extended", storage({10, 3, 1})))),
            "");
  // Dimensions are compared as lists, so a trailing 1 counts as a difference although both shapes
  // hold 120 bytes.
  EXPECT_NE(
      xvfuzz::checkResult(result, returned(objectHolding("extended", storage({10, 3, 4, 1})))), "");
  EXPECT_NE(
      xvfuzz::checkResult(complexResult, returned(objectHolding("extended", storage({10, 3, 4})))),
      "");
}

// Breaks the rules that hold with or without a prediction, and those of calls that end in the
// frame. Each case is meant to be right in all other respects, so that no second fault can hide a
// rule the checker has stopped enforcing.
TEST(FuzzChecks, CatchEachBrokenRule) {
  const xvfuzz::Expectation pastFrame;
  xvfuzz::Expectation banner;
  banner.frameOnly = true;
  banner.banner = "\nVector norm.\n\n\tcredit\n\n";
  xvfuzz::Expectation tooMany = banner;
  tooMany.frameError = kTooManyOutputs;
  xvfuzz::Expectation limitedBanner = banner;
  limitedBanner.memoryLimited = true;
  xvfuzz::Expectation limited;
  limited.memoryLimited = true;
  limited.predicted = true;
  limited.dims = {10, 3, 1};

  // A block shorter than the storage count says.
  mexhost::ArrayPtr shortBlock = storage({10, 3, 1});
  // The dimensions still count 30 bytes while the new block holds 20.
  mxSetData(shortBlock.get(), mxMalloc(20));

  // `expected` is a reference, so the expectations above must live as long as the table. The
  // result is owned, because its output cannot be copied.
  struct Case {
    const char *what;
    const xvfuzz::Expectation &expected;
    mexhost::CallResult result;
  };
  Case cases[] = {
      {"unknown message", pastFrame, raised("Index exceeds the number of array elements.")},
      {"frame message past the frame", pastFrame, raised(kIncorrectArgumentCount)},
      {"neither error nor output", pastFrame, returned(nullptr)},
      {"output not an object", pastFrame, returned(storage({10, 3, 1}))},
      {"object of another class", pastFrame, returned(objectHolding("point", storage({10, 3})))},
      {"storage not int8", pastFrame,
       returned(objectHolding("extended", storage({10, 3, 1}, mxUINT8_CLASS)))},
      {"first dimension 9", pastFrame, returned(objectHolding("extended", storage({9, 3, 1})))},
      {"empty but not [10, 0, 0]", pastFrame,
       returned(objectHolding("extended", storage({10, 3, 0})))},
      {"short block", pastFrame, returned(objectHolding("extended", std::move(shortBlock)))},
      {"banner missing", banner, returned(nullptr)},
      {"banner with output", banner, returned(objectHolding("extended", storage({10, 0, 0})))},
      {"frame error missing", tooMany, raised(kIncompatibleDimensions)},
      {"out of memory without a limit", pastFrame, raised(mexhost::kOutOfMemory)},
      {"out of memory in the frame", limitedBanner, raised(mexhost::kOutOfMemory)},
      {"another result than predicted under a limit", limited,
       returned(objectHolding("extended", storage({10, 3, 2})))},
  };
  // Rows are addressed by position: 9 is "banner missing", 10 is "banner with output". A row
  // inserted before them shifts both indices. Row 9 prints a different banner from the expected
  // one; row 10 prints the right one, leaving its output as the one broken rule.
  cases[9].result.printed = "\nVector length.\n\n\tcredit\n\n";
  cases[10].result.printed = banner.banner;
  for (const Case &c : cases) {
    EXPECT_NE(xvfuzz::checkResult(c.expected, c.result), "") << c.what;
  }
  // The error alone would be accepted here, so the output set beside it is what must be caught.
  // The three results after this one follow the same pattern, adding printed text or an output to
  // an error that is allowed by itself.
  mexhost::CallResult errorAndOutput = raised(kWrongDataType);
  errorAndOutput.output = objectHolding("extended", storage({10, 0, 0}));
  EXPECT_NE(xvfuzz::checkResult(pastFrame, errorAndOutput), "");
  mexhost::CallResult printedPastFrame = raised(kWrongDataType);
  printedPastFrame.printed = "x";
  EXPECT_NE(xvfuzz::checkResult(pastFrame, printedPastFrame), "");
  mexhost::CallResult refusedWithOutput = raised(mexhost::kOutOfMemory);
  refusedWithOutput.output = objectHolding("extended", storage({10, 0, 0}));
  EXPECT_NE(xvfuzz::checkResult(limited, refusedWithOutput), "");
  mexhost::CallResult refusedAndPrinted = raised(mexhost::kOutOfMemory);
  refusedAndPrinted.printed = "x";
  EXPECT_NE(xvfuzz::checkResult(limited, refusedAndPrinted), "");
}

// Covers the two things a snapshot has to notice, data and shape, and then a change inside an
// object's field.
TEST(FuzzChecks, SnapshotSeesEveryByteAndShapeChange) {
  mexhost::ArrayPtr a = storage({10, 3, 2});
  const std::string before = xvfuzz::snapshot(a.get());
  // Index 59 is the last of the 10 * 3 * 2 = 60 bytes, so a snapshot that stopped short would miss
  // it. Flipping the same bit again restores the array, which must give the first snapshot back.
  static_cast<unsigned char *>(mxGetData(a.get()))[59] ^= 1;
  EXPECT_NE(xvfuzz::snapshot(a.get()), before);
  static_cast<unsigned char *>(mxGetData(a.get()))[59] ^= 1;
  EXPECT_EQ(xvfuzz::snapshot(a.get()), before);
  // 10 * 6 is again 60 elements over the same bytes, so the dimensions alone make the difference.
  const mwSize reshaped[] = {10, 6};
  mxSetDimensions(a.get(), reshaped, 2);
  EXPECT_NE(xvfuzz::snapshot(a.get()), before);

  mexhost::ArrayPtr object = objectHolding("extended", storage({10, 3, 1}));
  const std::string objectBefore = xvfuzz::snapshot(object.get());
  // Writes through the array the object holds, so the snapshot must descend into fields to see it.
  auto *held = static_cast<unsigned char *>(mxGetData(mxGetFieldByNumber(object.get(), 0, 0)));
  held[0] = 1;
  EXPECT_NE(xvfuzz::snapshot(object.get()), objectBefore);
}

}  // namespace
