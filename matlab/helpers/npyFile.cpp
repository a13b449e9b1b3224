// npyFile('read', FILE): the .npy file FILE as an extended array.
// npyFile('write', FILE, X): the extended array X written to FILE as numpy's
// long double (<f16, or <c32 when complex), in Fortran order.
// readnpy.m and writenpy.m call it; a refusal raises "NAME: FILE: PROBLEM".
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "mex.h"
#include "notation_error.hpp"
#include "npy_file.hpp"
#include "storage.hpp"

namespace {

// A char row's bytes: Octave hands over each byte of its UTF-8 text as one
// character, so a file name of any bytes comes through.
std::string textOf(const mxArray *array) {
  const mxChar *chars = mxGetChars(array);
  std::string text;
  for (std::size_t i = 0; i < mxGetNumberOfElements(array); ++i) {
    const std::uint32_t code = static_cast<std::make_unsigned_t<mxChar>>(chars[i]);
    text += code < 256 ? static_cast<char>(code) : '?';
  }
  return text;
}

// The file's values in a new storage array [10, dims], wrapped into *result.
void readInto(mxArray **result, const std::string &path) {
  mxArray *storage = nullptr;
  notation::MemoryBudget budget(notation::physicalMemoryBytes());
  notation::readNpyFile(path, budget, [&](const std::vector<std::size_t> &dims, bool complex) {
    std::vector<mwSize> storageDims{10};
    storageDims.insert(storageDims.end(), dims.begin(), dims.end());
    storage = mxCreateNumericArray(static_cast<mwSize>(storageDims.size()), storageDims.data(),
                                   mxINT8_CLASS, complex ? mxCOMPLEX : mxREAL);
    return notation::NpyBlocks{static_cast<std::uint8_t *>(mxGetData(storage)),
                               static_cast<std::uint8_t *>(mxGetImagData(storage))};
  });
  wrapStorage(result, storage);
}

void write(const std::string &path, const mxArray *object) {
  const mxArray *storage = unwrapStorage(object);
  const mwSize *dims = mxGetDimensions(storage);
  const std::vector<std::size_t> arrayDims(dims + 1, dims + mxGetNumberOfDimensions(storage));
  notation::writeNpyFile(path, arrayDims, static_cast<const std::uint8_t *>(mxGetData(storage)),
                         static_cast<const std::uint8_t *>(mxGetImagData(storage)));
}

}  // namespace

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  const std::string mode = nrhs >= 1 && mxIsChar(prhs[0]) ? textOf(prhs[0]) : "";
  const bool reading = mode == "read" && nrhs == 2 && nlhs <= 1;
  const bool writing = mode == "write" && nrhs == 3 && nlhs == 0;
  if ((!reading && !writing) || !mxIsChar(prhs[1])) {
    mexErrMsgTxt("npyFile takes 'read' and a file name, or 'write', a file name and an array.");
  }
  const std::string path = textOf(prhs[1]);
  std::string message;
  try {
    if (reading) {
      readInto(&plhs[0], path);
    } else {
      write(path, prhs[2]);
    }
    return;
  } catch (const notation::NotationError &error) {
    message = (reading ? "readnpy: " : "writenpy: ") + error.reason();
  }
  mexErrMsgTxt(message.c_str());
}
