// displayText(RE, IM, DIMS, NAME, WIDTH): the text that shows an extended array
// with logical dimensions DIMS, whose int8 arrays of raw values are RE and IM
// (IM empty for a real array), as the runner shows it: NAME = ..., or disp's
// form for an empty NAME, in WIDTH columns.
#include <string>

#include "display.hpp"
#include "mex.h"

namespace {

bool isRawValues(const mxArray *array, std::size_t count) {
  return mxGetClassID(array) == mxINT8_CLASS && !mxIsComplex(array) &&
         mxGetNumberOfElements(array) == 10 * count;
}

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
  if (nrhs != 5 || nlhs > 1 || mxGetClassID(prhs[2]) != mxDOUBLE_CLASS || !mxIsChar(prhs[3]) ||
      mxGetClassID(prhs[4]) != mxDOUBLE_CLASS || mxGetNumberOfElements(prhs[4]) != 1) {
    mexErrMsgTxt("displayText takes RE, IM, DIMS, NAME and WIDTH.");
  }
  notation::ExtendedArray array;
  std::size_t count = 1;
  const double *dims = mxGetPr(prhs[2]);
  for (std::size_t i = 0; i < mxGetNumberOfElements(prhs[2]); ++i) {
    array.dims.push_back(static_cast<std::size_t>(dims[i]));
    count *= array.dims.back();
  }
  const bool complex = !mxIsEmpty(prhs[1]);
  if (!isRawValues(prhs[0], count) || (complex && !isRawValues(prhs[1], count))) {
    mexErrMsgTxt("displayText: the values do not match the dimensions.");
  }
  array.real = static_cast<const std::uint8_t *>(mxGetData(prhs[0]));
  array.imag = complex ? static_cast<const std::uint8_t *>(mxGetData(prhs[1])) : nullptr;
  const double width = mxGetPr(prhs[4])[0];
  const std::string text = notation::displayArray(array, textOf(prhs[3]),
                                                  width > 0 ? static_cast<std::size_t>(width) : 80);
  plhs[0] = mxCreateString(text.c_str());
}
