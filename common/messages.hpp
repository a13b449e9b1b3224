// How a plug-in raises the texts of message_texts.hpp.
#pragma once

#include <cstdlib>

#include "message_texts.hpp"
#include "mex.h"

// Ends the call with one of the messages. The host's error call never returns;
// not every MEX header says so, hence the abort the compiler can rely on.
[[noreturn]] inline void raiseError(const char *message) {
  mexErrMsgTxt(message);
  std::abort();
}
