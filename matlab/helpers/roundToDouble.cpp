// roundToDouble(V): the values of an int8 array of raw values (ten bytes each)
// rounded once, to nearest even, to doubles: a row of numel(V) / 10. The x87
// store does the rounding, so an unnormal gives the default NaN as arithmetic
// on it would.
#include <cstring>
#include <limits>

#include "mex.h"

static_assert(std::numeric_limits<long double>::digits == 64, "long double must be the x87 format");

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  if (nrhs != 1 || nlhs > 1 || mxGetClassID(prhs[0]) != mxINT8_CLASS || mxIsComplex(prhs[0])) {
    mexErrMsgTxt("roundToDouble takes one real int8 array of raw values.");
  }
  const std::size_t n = mxGetNumberOfElements(prhs[0]) / 10;
  mxArray *result = mxCreateDoubleMatrix(1, static_cast<mwSize>(n), mxREAL);
  const auto *source = static_cast<const unsigned char *>(mxGetData(prhs[0]));
  double *destination = mxGetPr(result);
  for (std::size_t i = 0; i < n; ++i) {
    long double value = 0;
    std::memcpy(&value, source + 10 * i, 10);
    destination[i] = static_cast<double>(value);
  }
  plhs[0] = result;
}
