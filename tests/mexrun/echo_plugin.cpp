// A stand-in plug-in for the runner's end-to-end tests. With no operands it
// prints a banner; ('raise', MESSAGE) prints a line and raises MESSAGE;
// ('print', TEXT) prints TEXT and sets no output; anything else is echoed back
// as the first output, whatever number of outputs was asked for.
#include <string>

#include "mex.h"

namespace {

std::string textOf(const mxArray *array) {
  std::string text;
  const mxChar *chars = mxGetChars(array);
  for (std::size_t i = 0; i < mxGetNumberOfElements(array); ++i) {
    text += static_cast<char>(chars[i]);
  }
  return text;
}

}  // namespace

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  (void)nlhs;
  if (nrhs == 0) {
    mexPrintf("echo banner\n");
    return;
  }
  if (nrhs == 2 && mxIsChar(prhs[0]) && mxIsChar(prhs[1])) {
    const std::string command = textOf(prhs[0]);
    const std::string text = textOf(prhs[1]);
    if (command == "raise") {
      mexPrintf("partial output\n");
      mexErrMsgTxt(text.c_str());
    }
    if (command == "print") {
      mexPrintf("%s", text.c_str());
      return;
    }
  }
  plhs[0] = mxDuplicateArray(prhs[0]);
}
