// A plug-in call that cannot get its memory (its widened operands, its result,
// the template on a first call) ends with "Out of memory.", leaves its
// operands as they were and the host as it found it; with enough memory the
// same call then gives the same result as without a limit.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "catalog.hpp"
#include "extended_conversion.hpp"
#include "test_support.hpp"

namespace {

using xvtest::describe;
using xvtest::sameCounts;

// Every byte of an array's blocks, or of the storage an extended object holds.
std::string blockBytes(const mxArray *array) {
  if (mxIsClass(array, "extended")) {
    array = mxGetFieldByNumber(array, 0, 0);
  }
  const std::size_t bytes = mxGetNumberOfElements(array) * mxGetElementSize(array);
  std::string out(static_cast<const char *>(mxGetData(array)), bytes);
  if (mxIsComplex(array)) {
    out.append(static_cast<const char *>(mxGetImagData(array)), bytes);
  }
  return out;
}

std::vector<double> ramp(std::size_t count, double start) {
  std::vector<double> values;
  for (std::size_t i = 0; i < count; ++i) {
    values.push_back(start + static_cast<double>(i));
  }
  return values;
}

// Complex double operands, widened inside the call, or real extended ones.
mexhost::ArrayPtr operand(bool widened, const std::vector<mwSize> &dims, double start) {
  const std::size_t count = dims[0] * dims[1];
  if (widened) {
    return xvtest::makeDouble(dims, ramp(count, start), ramp(count, -start));
  }
  std::vector<xvtest::Ext80> values;
  for (double v : ramp(count, start)) {
    values.push_back(notation::extendedFromDouble(v));
  }
  return xvtest::makeExtended(dims, values);
}

TEST(OutOfMemory, EveryPluginEndsTheCallAndKeepsItsOperands) {
  for (const PluginInfo &info : kPlugins) {
    for (bool widened : {true, false}) {
      // The measures take no plain operands.
      if (info.operands == 1 && widened) {
        continue;
      }
      const std::string label = std::string(info.name) + (widened ? " widened" : " extended");
      SCOPED_TRACE(label);
      const bool scaling = std::strcmp(info.name, "tagsel") == 0;
      std::vector<mexhost::ArrayPtr> operands;
      std::vector<mexhost::ArrayPtr> copies;
      for (int i = 0; i < info.operands; ++i) {
        const std::vector<mwSize> dims = {scaling && i == 1 ? 1u : 3u, 4};
        operands.push_back(operand(widened, dims, 1 + 20 * i));
        copies.push_back(operand(widened, dims, 1 + 20 * i));
      }
      std::vector<const mxArray *> inputs;
      for (const mexhost::ArrayPtr &a : operands) {
        inputs.push_back(a.get());
      }

      // A first call builds the persistent template; a refused one may too.
      mexhost::LiveCounts before = mexhost::liveCounts();
      bool templateBuilt = false;
      std::size_t budget = 0;
      mexhost::CallResult result;
      for (;; ++budget) {
        ASSERT_LT(budget, 10000u) << "never got enough memory";
        {
          xvtest::MemoryBudget limit(budget);
          result = xvtest::plugin(info.name).call(1, inputs);
        }
        if (result.error != std::optional<std::string>(mexhost::kOutOfMemory)) {
          break;
        }
        EXPECT_EQ(result.output, nullptr) << "budget " << budget;
        mexhost::LiveCounts after = mexhost::liveCounts();
        if (!templateBuilt && after.persistent == before.persistent + 1) {
          templateBuilt = true;
          ++before.arrays;
          ++before.persistent;
        }
        ASSERT_TRUE(sameCounts(before, after)) << "budget " << budget << ": " << describe(before)
                                               << " before, " << describe(after) << " after";
        for (std::size_t i = 0; i < operands.size(); ++i) {
          ASSERT_EQ(blockBytes(operands[i].get()), blockBytes(copies[i].get()))
              << "operand " << i + 1 << " at budget " << budget;
        }
      }
      EXPECT_GT(budget, 0u);
      ASSERT_FALSE(result.error) << *result.error;
      mexhost::CallResult unlimited = xvtest::plugin(info.name).call(1, inputs);
      ASSERT_FALSE(unlimited.error) << *unlimited.error;
      EXPECT_EQ(blockBytes(result.output.get()), blockBytes(unlimited.output.get()));
    }
  }
}

}  // namespace
