// T = truthValues(V): for each value of an int8 array of raw values (ten
// bytes each) a column of T, 2-by-numel(V)/10 logical: row 1 whether it is
// not a zero, row 2 whether it is unordered (a NaN, or an encoding the unit
// refuses, which arithmetic turns into one). One output, as the class's
// helpers give.
#include <cstring>

#include "extended_conversion.hpp"
#include "mex.h"

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  if (nrhs != 1 || nlhs > 1 || mxGetClassID(prhs[0]) != mxINT8_CLASS || mxIsComplex(prhs[0])) {
    mexErrMsgTxt("truthValues takes one real int8 array of raw values.");
  }
  const std::size_t n = mxGetNumberOfElements(prhs[0]) / 10;
  const mwSize dims[] = {2, static_cast<mwSize>(n)};
  mxArray *truth = mxCreateLogicalArray(2, dims);
  const auto *source = static_cast<const unsigned char *>(mxGetData(prhs[0]));
  mxLogical *column = mxGetLogicals(truth);
  for (std::size_t i = 0; i < n; ++i, column += 2) {
    notation::Ext80 value;
    std::memcpy(value.data(), source + 10 * i, 10);
    column[0] = !notation::isZero(value);
    column[1] = notation::isUnordered(value);
  }
  plhs[0] = truth;
}
