#include "gateway_frame.hpp"

#include <string>

#include "arithmetic_choice.hpp"
#include "messages.hpp"
#include "mex.h"

namespace {

// An empty line, the title, an empty line, the tab-indented credit line, an
// empty line.
std::string bannerText(const PluginInfo &self) {
  return std::string("\n") + self.title + "\n\n\t" + kCreditLine + "\n\n";
}

}  // namespace

bool passFrame(const PluginInfo &self, int nlhs, int nrhs) {
  if (nlhs > 1) {
    raiseError(kTooManyOutputs);
  }
  if (nrhs == 0) {
    // The banner holds no conversion, so it is its own format.
    const std::string banner = bannerText(self);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    mexPrintf(banner.c_str());
#pragma GCC diagnostic pop
    return false;
  }
  if (nrhs != self.operands) {
    raiseError(kIncorrectArgumentCount);
  }
  // A setting the machine cannot honour fails every call that could compute,
  // whatever its operands.
  chosenArithmetic();
  return true;
}
