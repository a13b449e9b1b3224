// sameValues(A, B): true when two int8 arrays of raw values (ten bytes each,
// as many in each) hold equal numbers pair by pair, as the x87 compare sees
// them: +0 equals -0, a pseudo-denormal equals the number it stands for, and a
// NaN or an unsupported encoding equals nothing.
#include <cstring>

#include "extended_conversion.hpp"
#include "mex.h"

namespace {

bool isRawValues(const mxArray *array) {
  return mxGetClassID(array) == mxINT8_CLASS && !mxIsComplex(array) &&
         mxGetNumberOfElements(array) % 10 == 0;
}

notation::Ext80 valueAt(const mxArray *array, std::size_t index) {
  notation::Ext80 value;
  std::memcpy(value.data(), static_cast<const unsigned char *>(mxGetData(array)) + 10 * index, 10);
  return value;
}

}  // namespace

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  if (nrhs != 2 || nlhs > 1 || !isRawValues(prhs[0]) || !isRawValues(prhs[1]) ||
      mxGetNumberOfElements(prhs[0]) != mxGetNumberOfElements(prhs[1])) {
    mexErrMsgTxt("sameValues takes two int8 arrays of as many raw values.");
  }
  bool same = true;
  const std::size_t n = mxGetNumberOfElements(prhs[0]) / 10;
  for (std::size_t i = 0; i < n && same; ++i) {
    same = notation::sameNumber(valueAt(prhs[0], i), valueAt(prhs[1], i));
  }
  plhs[0] = mxCreateDoubleScalar(same ? 1.0 : 0.0);
}
