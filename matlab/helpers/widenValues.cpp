// widenValues(A): the elements of a numeric array widened exactly, as an int8
// array of raw values: for a real A [10, size(A)], the class's storage itself;
// for a complex A [10, numel(A), 2], the imaginary parts behind the real ones. The classes the
// plug-ins widen go through the plug-ins' own widening; int64 and uint64, exact in a 64-bit
// significand, are built from their bits.
#include <cstring>
#include <vector>

#include "class_operand.hpp"
#include "mex.h"
#include "operand_intake.hpp"

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  if (nrhs != 1 || nlhs > 1) {
    mexErrMsgTxt("widenValues takes one array.");
  }
  const mxArray *source = prhs[0];
  const std::size_t n = mxGetNumberOfElements(source);
  const bool complex = mxIsComplex(source);
  std::vector<mwSize> dims{10, static_cast<mwSize>(n), 2};
  if (!complex) {
    const mwSize *shape = mxGetDimensions(source);
    dims.assign(1, 10);
    dims.insert(dims.end(), shape, shape + mxGetNumberOfDimensions(source));
  }
  mxArray *values =
      mxCreateNumericArray(static_cast<mwSize>(dims.size()), dims.data(), mxINT8_CLASS, mxREAL);
  auto *real = static_cast<unsigned char *>(mxGetData(values));
  unsigned char *imag = real + 10 * n;
  const mxClassID id = mxGetClassID(source);
  if (n == 0) {
    // nothing to widen
  } else if (id == mxINT64_CLASS || id == mxUINT64_CLASS) {
    const auto widen = id == mxINT64_CLASS ? widenInt64Block : widenUint64Block;
    widen(real, mxGetData(source), n);
    if (complex) {
      widen(imag, mxGetImagData(source), n);
    }
  } else {
    // A new storage array, released with the call.
    const mxArray *storage = operandStorage(source);
    std::memcpy(real, mxGetData(storage), 10 * n);
    if (complex) {
      std::memcpy(imag, mxGetImagData(storage), 10 * n);
    }
  }
  plhs[0] = values;
}
