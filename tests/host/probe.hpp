// The probe plug-in and the arrays its commands take.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mexhost.hpp"

namespace hosttest {

inline mexhost::ArrayPtr text(const char *value) {
  return mexhost::ArrayPtr(mxCreateString(value));
}

// The probe, loaded once for the whole test program.
inline mexhost::Plugin &probe() {
  static std::unique_ptr<mexhost::Plugin> plugin = mexhost::Plugin::load(HOST_PROBE_PATH);
  return *plugin;
}

// probe(command, extra...) with nlhs outputs.
inline mexhost::CallResult runProbe(const std::string &command, int nlhs = 0,
                                    std::vector<const mxArray *> extra = {},
                                    const mexhost::CallOptions &options = {}) {
  mexhost::ArrayPtr name = text(command.c_str());
  extra.insert(extra.begin(), name.get());
  return probe().call(nlhs, extra, options);
}

}  // namespace hosttest
