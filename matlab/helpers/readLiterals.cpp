// readLiterals(T): each row of the char matrix T read exactly as one number
// literal of the runner's notation, as an int8 array [10, rows] of raw values.
// A row that is anything else raises an error naming it.
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "evaluator.hpp"
#include "mex.h"
#include "notation_error.hpp"

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  if (nrhs != 1 || nlhs > 1 || !mxIsChar(prhs[0]) || mxGetNumberOfDimensions(prhs[0]) != 2) {
    mexErrMsgTxt("readLiterals takes one char matrix.");
  }
  const std::size_t rows = mxGetM(prhs[0]);
  const std::size_t columns = mxGetN(prhs[0]);
  const mwSize dims[2] = {10, static_cast<mwSize>(rows)};
  mxArray *values = mxCreateNumericArray(2, dims, mxINT8_CLASS, mxREAL);
  auto *destination = static_cast<unsigned char *>(mxGetData(values));
  const mxChar *chars = mxGetChars(prhs[0]);
  for (std::size_t row = 0; row < rows; ++row) {
    std::string text;
    for (std::size_t column = 0; column < columns; ++column) {
      // mxChar is one byte in some hosts, two in others.
      const auto code = static_cast<std::uint32_t>(
          static_cast<std::make_unsigned_t<mxChar>>(chars[row + rows * column]));
      text += code < 128 ? static_cast<char>(code) : '?';
    }
    try {
      const notation::Ext80 bits = notation::readLiteral(text);
      std::memcpy(destination + 10 * row, bits.data(), bits.size());
    } catch (const notation::NotationError &error) {
      text.erase(text.find_last_not_of(' ') + 1);
      const std::string message = "extended: '" + text + "' is not a number (" + error.what() + ")";
      mxDestroyArray(values);
      mexErrMsgTxt(message.c_str());
    }
  }
  plhs[0] = values;
}
