// For the host probe's exit hook inside Octave: the hook calls "probe_exit",
// which writes one line straight to the process's standard output, so a test
// running Octave in a child process counts how often the hook ran.
#include <cstdio>

#include "mexhost.hpp"

namespace {

const bool registered = [] {
  mexhost::registerFunction("probe_exit", [](int, mxArray **, int, mxArray **) {
    std::fputs("probe exit hook ran\n", stdout);
    std::fflush(stdout);
    return 0;
  });
  return true;
}();

}  // namespace
