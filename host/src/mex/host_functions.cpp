// Functions a plug-in reaches through mexCallMATLAB, "class" among them.
#include <string>
#include <unordered_map>

#include "mexhost.hpp"
#include "mx/array.hpp"
#include "mx/call_context.hpp"

namespace {

struct Registry {
  std::unordered_map<std::string, mexhost::HostFunction> functions;
  std::unordered_map<std::string, std::size_t> calls;
};

// Keeps only the low byte of each 16-bit unit: ASCII comes through intact, units above 255 do not.
std::string charText(const mxArray *array) {
  std::string text;
  const mxChar *chars = mxGetChars(array);
  for (std::size_t i = 0; i < mxGetNumberOfElements(array); ++i) {
    text += static_cast<char>(chars[i]);
  }
  return text;
}

// class(x) names the class of x; class(s, name) makes an object of class name
// from a copy of the struct s.
int classFunction(int /*nlhs*/, mxArray *plhs[], int nrhs, mxArray *prhs[]) {
  if (nrhs == 1 && prhs[0] != nullptr) {
    plhs[0] = mxCreateString(mxGetClassName(prhs[0]));
    return 0;
  }
  // A lone null argument also ends up here. raise does not return, so the code below can rely on
  // both arguments.
  if (nrhs != 2 || !mxIsStruct(prhs[0]) || !mxIsChar(prhs[1])) {
    mexhost::detail::raise("mexhost: class needs a struct and a class name");
  }
  const std::string name = charText(prhs[1]);
  // createObject turns the very struct it is given into the object, so it gets a duplicate and the
  // plug-in's own struct stays a struct.
  plhs[0] = mexhost::createObject(name.c_str(), mxDuplicateArray(prhs[0]));
  return 0;
}

Registry functionRegistry MEXHOST_LIBRARY_LIFETIME{{{"class", classFunction}}, {}};

Registry &registry() {
  return functionRegistry;
}

}  // namespace

int mexCallMATLAB(int nlhs, mxArray *plhs[], int nrhs, mxArray *prhs[], const char *name) {
  Registry &functions = registry();
  const std::string key(name);
  // Counted before the lookup, so a request for an undefined name shows up in callCount as well.
  ++functions.calls[key];
  auto found = functions.functions.find(key);
  if (found == functions.functions.end()) {
    mexhost::detail::raise("mexhost: undefined function '" + key + "'");
  }
  return found->second(nlhs, plhs, nrhs, prhs);
}

namespace mexhost {

void registerFunction(const std::string &name, HostFunction function) {
  // A later registration under the same name replaces the earlier one, the built-in class function
  // included.
  registry().functions[name] = std::move(function);
}

std::size_t callCount(const std::string &name) {
  const auto &calls = registry().calls;
  auto found = calls.find(name);
  return found == calls.end() ? 0 : found->second;
}

void resetCallCounts() {
  registry().calls.clear();
}

}  // namespace mexhost
