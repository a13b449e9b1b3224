// A test plug-in around the operand intake alone: each argument goes through
// operandStorage, in order. The output is a cell holding, per argument, the
// new storage array, or the text "unwrapped" when the argument's own storage
// array came back (an extended object, used in place).
#include "mex.h"
#include "operand_intake.hpp"

void mexFunction(int, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  const mwSize dims[] = {1, static_cast<mwSize>(nrhs)};
  mxArray *cell = mxCreateCellArray(2, dims);
  for (int i = 0; i < nrhs; ++i) {
    const mxArray *storage = operandStorage(prhs[i]);
    const bool inPlace = storage == mxGetFieldByNumber(prhs[i], 0, 0);
    mxSetCell(cell, static_cast<mwIndex>(i),
              inPlace ? mxCreateString("unwrapped") : const_cast<mxArray *>(storage));
  }
  plhs[0] = cell;
}
