// The runner: the plug-ins loaded once, a call made through the host under its
// memory budget, and what it must leave behind: unchanged inputs, an output of
// its own, no blocks or arrays but the template a plug-in builds once.
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "catalog.hpp"
#include "fuzz_call.hpp"

namespace xvfuzz {
namespace {

// Every data block an input holds, at any depth.
void collectBlocks(const mxArray *array, std::set<const void *> &blocks,
                   std::set<const mxArray *> &arrays) {
  // An unset cell or field comes back as null and holds nothing to collect.
  if (array == nullptr) {
    return;
  }
  // Containers are recorded along with their leaves, so an output that reuses an input's whole
  // storage array is found even when that array has no data block.
  arrays.insert(array);
  const mxClassID id = mxGetClassID(array);
  const std::size_t n = mxGetNumberOfElements(array);
  if (id == mxCELL_CLASS) {
    for (std::size_t i = 0; i < n; ++i) {
      collectBlocks(mxGetCell(array, i), blocks, arrays);
    }
  } else if (mxGetNumberOfFields(array) > 0) {
    for (int f = 0; f < mxGetNumberOfFields(array); ++f) {
      for (std::size_t i = 0; i < n; ++i) {
        collectBlocks(mxGetFieldByNumber(array, i, f), blocks, arrays);
      }
    }
  } else if (id != mxFUNCTION_CLASS && id != mxSTRUCT_CLASS) {
    for (const void *block : {mxGetData(array), mxGetImagData(array)}) {
      // Null stays out of the set because runAndCheck looks up the output's imaginary pointer,
      // which is null for a real result and would otherwise match any real input.
      if (block != nullptr) {
        blocks.insert(block);
      }
    }
  }
}

std::string pluginPath(const PluginInfo &info) {
  return std::string(XV_MEX_DIR) + "/" + info.name + ".mexa64";
}

// The error text comes first, so a failed call is classed by its message whatever its output is. A
// storage of [10, 0, 0] has no elements and gives "empty".
std::string outcomeKind(const mexhost::CallResult &result) {
  if (result.error) {
    return *result.error;
  }
  if (result.output == nullptr) {
    return "banner";
  }
  const mxArray *storage = mxGetFieldByNumber(result.output.get(), 0, 0);
  return storage != nullptr && mxGetNumberOfElements(storage) > 0 ? "values" : "empty";
}

}  // namespace

// Loading follows the order of kPlugins, so the index in call.plugin selects the same plug-in in
// loaded_, templateBuilt_ and the table.
Plugins::Plugins() : templateBuilt_(std::size(kPlugins), false) {
  for (const PluginInfo &info : kPlugins) {
    loaded_.push_back(mexhost::Plugin::load(pluginPath(info)));
  }
}

// Returns one line per broken rule, or an empty string when every check held. A caller that wants
// no classification passes null for outcome.
std::string runAndCheck(Plugins &plugins, const Call &call, Outcome *outcome) {
  std::vector<const mxArray *> inputs;
  std::vector<std::string> before;
  std::set<const void *> inputBlocks;
  std::set<const mxArray *> inputArrays;
  for (const Argument &arg : call.arguments) {
    inputs.push_back(arg.array.get());
    before.push_back(snapshot(arg.array.get()));
    collectBlocks(arg.array.get(), inputBlocks, inputArrays);
  }

  // The inputs already exist here, so they count in this baseline as well as in the later one and
  // cancel out.
  const mexhost::LiveCounts live = mexhost::liveCounts();
  if (call.memoryBudget) {
    // The host's limit covers all live bytes, so the budget is added to what is already held. With
    // 500 bytes live and a budget of 100, the limit is 600.
    mexhost::setMemoryLimit(live.bytes + *call.memoryBudget);
  }
  mexhost::CallResult result = plugins.at(call.plugin).call(call.nlhs, inputs);
  mexhost::setMemoryLimit(std::nullopt);
  std::ostringstream broken;
  broken << checkResult(expectationOf(call), result);

  for (std::size_t i = 0; i < inputs.size(); ++i) {
    if (snapshot(inputs[i]) != before[i]) {
      broken << "argument " << i + 1 << " changed\n";
    }
  }
  if (result.output != nullptr && !result.error) {
    const mxArray *storage = mxGetFieldByNumber(result.output.get(), 0, 0);
    if (inputArrays.count(storage) != 0 ||
        (storage != nullptr && (inputBlocks.count(mxGetData(storage)) != 0 ||
                                inputBlocks.count(mxGetImagData(storage)) != 0))) {
      broken << "the output shares an input's storage\n";
    }
  }
  // This has to come before the output is released below, because outcomeKind reads the result's
  // storage.
  if (outcome != nullptr) {
    outcome->plugin = kPlugins[call.plugin].name;
    outcome->kind = outcomeKind(result);
  }

  // With the output released, the host holds what it held before the call,
  // plus the template a plug-in builds once per load.
  result.output.reset();
  const mexhost::LiveCounts after = mexhost::liveCounts();
  std::size_t templateArrays = 0;
  // One extra persistent array is accepted once per loaded plug-in. Marking it here makes a second
  // one in a later call count as left behind.
  if (after.persistent == live.persistent + 1 && !plugins.templateBuilt(call.plugin)) {
    plugins.markTemplateBuilt(call.plugin);
    templateArrays = 1;
  }
  if (after.persistent != live.persistent + templateArrays ||
      after.arrays != live.arrays + templateArrays || after.blocks != live.blocks) {
    broken << "the call left " << after.arrays - live.arrays << " arrays, "
           << after.blocks - live.blocks << " blocks, " << after.persistent - live.persistent
           << " persistent arrays behind\n";
  }
  return broken.str();
}

}  // namespace xvfuzz
