// libFuzzer entry: each input is one call of one plug-in. The plug-ins stay
// loaded for the whole run, so their coverage tables stay live.
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "fuzz_call.hpp"

namespace {
xvfuzz::Plugins *plugins = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  mexhost::setGuardPages(true);
  plugins = new xvfuzz::Plugins();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::optional<xvfuzz::Call> call = xvfuzz::decodeCall(data, size);
  if (!call) {
    return -1;  // no call: not worth keeping in the corpus
  }
  const std::string broken = xvfuzz::runAndCheck(*plugins, *call);
  if (!broken.empty()) {
    std::fprintf(stderr, "contract broken by %s:\n%s", xvfuzz::describe(*call).c_str(),
                 broken.c_str());
    std::abort();
  }
  return 0;
}
