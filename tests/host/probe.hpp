// The probe plug-in and the arrays its commands take, and a fixture for the
// host's guard-page mode.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mexhost.hpp"

namespace hosttest {

// Each test runs with guard pages on (or off) and leaves them as it found them.
template <bool On>
class GuardPagesSet : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = mexhost::guardPages();
    mexhost::setGuardPages(On);
  }
  void TearDown() override { mexhost::setGuardPages(previous_); }

 private:
  bool previous_ = false;
};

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
