// readLiterals(T): each row of the char matrix T, or each element of the cell
// array T of char rows, read exactly as one number literal of the runner's
// notation, as an int8 array [10, count] of raw values. Anything else raises
// an error naming the text or the element.
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "evaluator.hpp"
#include "mex.h"
#include "notation_error.hpp"

namespace {

// Row `row` of a char matrix as text; mxChar is one byte in some hosts, two in
// others, and a code past ASCII is no literal's.
std::string rowText(const mxArray *chars, std::size_t row) {
  const std::size_t rows = mxGetM(chars);
  const std::size_t columns = mxGetN(chars);
  const mxChar *codes = mxGetChars(chars);
  std::string text(columns, ' ');
  for (std::size_t column = 0; column < columns; ++column) {
    const auto code = static_cast<std::uint32_t>(
        static_cast<std::make_unsigned_t<mxChar>>(codes[row + rows * column]));
    text[column] = code < 128 ? static_cast<char>(code) : '?';
  }
  return text;
}

void fail(mxArray *values, const std::string &message) {
  mxDestroyArray(values);
  mexErrMsgTxt(message.c_str());
}

// Reads `text` into the ten bytes at `destination`; false with the message
// for a text that is not a number.
bool readInto(unsigned char *destination, std::string text, std::string &message) {
  try {
    const notation::Ext80 bits = notation::readLiteral(text);
    std::memcpy(destination, bits.data(), bits.size());
    return true;
  } catch (const notation::NotationError &error) {
    text.erase(text.find_last_not_of(' ') + 1);
    message = "extended: '" + text + "' is not a number (" + error.what() + ")";
    return false;
  }
}

// "2x3 double", for a message.
std::string shapeText(const mxArray *element) {
  if (element == nullptr) {
    return "missing element";
  }
  std::string text;
  const mwSize *dims = mxGetDimensions(element);
  for (mwSize k = 0; k < mxGetNumberOfDimensions(element); ++k) {
    text += (k == 0 ? "" : "x") + std::to_string(dims[k]);
  }
  return text + " " + mxGetClassName(element);
}

bool isCharRow(const mxArray *element) {
  return element != nullptr && mxIsChar(element) && mxGetNumberOfDimensions(element) == 2 &&
         mxGetM(element) <= 1;
}

}  // namespace

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  const bool cells = nrhs == 1 && mxIsCell(prhs[0]);
  if (nrhs != 1 || nlhs > 1 ||
      !(cells || (mxIsChar(prhs[0]) && mxGetNumberOfDimensions(prhs[0]) == 2))) {
    mexErrMsgTxt("readLiterals takes one char matrix or one cell array of char rows.");
  }
  const std::size_t count = cells ? mxGetNumberOfElements(prhs[0]) : mxGetM(prhs[0]);
  const mwSize dims[2] = {10, static_cast<mwSize>(count)};
  mxArray *values = mxCreateNumericArray(2, dims, mxINT8_CLASS, mxREAL);
  auto *destination = static_cast<unsigned char *>(mxGetData(values));
  std::string message;
  for (std::size_t i = 0; i < count; ++i) {
    if (!cells) {
      if (!readInto(destination + 10 * i, rowText(prhs[0], i), message)) {
        fail(values, message);
      }
      continue;
    }
    const mxArray *element = mxGetCell(prhs[0], static_cast<mwIndex>(i));
    if (!isCharRow(element)) {
      fail(values, "extended: element " + std::to_string(i + 1) +
                       " of the cell array is not a char row (a " + shapeText(element) + ")");
    }
    if (mxGetNumberOfElements(element) == 0) {
      fail(values, "extended: '' is not a number");
    }
    if (!readInto(destination + 10 * i, rowText(element, 0), message)) {
      fail(values, message);
    }
  }
  plhs[0] = values;
}
