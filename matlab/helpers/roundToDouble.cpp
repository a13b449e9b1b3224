// roundToDouble(V): the values of an int8 array of raw values (ten bytes each)
// rounded once, to nearest even, to doubles: a row of numel(V) / 10. Rounded
// as the x87 store rounds, so an unnormal gives the default NaN as arithmetic
// on it would.
#include <cstring>

#include "extended_conversion.hpp"
#include "mex.h"

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  if (nrhs != 1 || nlhs > 1 || mxGetClassID(prhs[0]) != mxINT8_CLASS || mxIsComplex(prhs[0])) {
    mexErrMsgTxt("roundToDouble takes one real int8 array of raw values.");
  }
  const std::size_t n = mxGetNumberOfElements(prhs[0]) / 10;
  mxArray *result = mxCreateDoubleMatrix(1, static_cast<mwSize>(n), mxREAL);
  const auto *source = static_cast<const unsigned char *>(mxGetData(prhs[0]));
  double *destination = mxGetPr(result);
  for (std::size_t i = 0; i < n; ++i) {
    notation::Ext80 value;
    std::memcpy(value.data(), source + 10 * i, 10);
    destination[i] = notation::extendedToDouble(value);
  }
  plhs[0] = result;
}
