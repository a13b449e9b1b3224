#include "command.hpp"

#include <octave/oct.h>

#include <cstdlib>
#include <cstring>

#include "from_host.hpp"
#include "message_ids.hpp"
#include "to_host.hpp"

namespace bridge {

namespace {

// Set once per command file, which has a host of its own. Results are handed
// to Octave, so every block comes from the heap: a large block of the host's
// own would be copied, which made a 10^6-vector call 1.4 to 2.2 times the same
// call through the runner. The input check costs a copy of every input; the
// tests switch it on.
mexhost::CallOptions setUpHost() {
  mexhost::embed::setHeapBlocks(true);
  const char *check = std::getenv("MEXHOST_CHECK_INPUTS");
  mexhost::CallOptions options;
  options.checkInputs = check != nullptr && std::strcmp(check, "1") == 0;
  return options;
}

}  // namespace

octave_value_list call(mexhost::Plugin &plugin, const octave_value_list &args, int nargout) {
  static const mexhost::CallOptions options = setUpHost();
  const std::string &command = plugin.name();
  Keep keep;
  keep.reserve(8);
  std::vector<mexhost::ArrayPtr> inputs;
  std::vector<const mxArray_tag *> handles;
  inputs.reserve(static_cast<std::size_t>(args.length()));
  handles.reserve(static_cast<std::size_t>(args.length()));
  std::vector<std::string> refusals(static_cast<std::size_t>(args.length()));
  for (octave_idx_type i = 0; i < args.length(); ++i) {
    inputs.push_back(argumentToHost(command, args(i), static_cast<int>(i) + 1, keep,
                                    refusals[static_cast<std::size_t>(i)]));
    handles.push_back(inputs.back().get());
  }
  mexhost::CallResult result = plugin.call(nargout, handles, options);
  if (!result.printed.empty()) {
    octave_stdout << result.printed;
    octave_stdout.flush();
  }
  if (result.error) {
    const std::string &message = *result.error;
    std::string id = messageId(command, message);
    for (const std::string &refusal : refusals) {
      if (!refusal.empty() && message == refusal) {
        id = command + ":" + kObjectArrayId;
      }
    }
    if (id.empty()) {
      error("%s", message.c_str());
    }
    error_with_id(id.c_str(), "%s", message.c_str());
  }
  octave_value_list outputs;
  if (result.output) {
    outputs(0) = fromHost(command, result.output.get());
  }
  for (std::size_t k = 0; k < result.more.size(); ++k) {
    if (result.more[k]) {
      outputs(static_cast<octave_idx_type>(k + 1)) = fromHost(command, result.more[k].get());
    }
  }
  return outputs;
}

}  // namespace bridge
