// joinValues(DIM, OPERATION, X1, X2, ...): the extended objects X1, X2, ...
// joined along dimension DIM as cat joins double arrays: 0-by-0 operands are
// left out, the others must agree in every other dimension ("extended:
// OPERATION: dimensions mismatch (3x1 vs 2x1)" otherwise), and the result is
// complex when any operand is, a real one's imaginary parts +0.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "mex.h"
#include "storage.hpp"

namespace {

struct Part {
  const mxArray *storage;
  std::vector<std::size_t> dims;  // the array's, at least two
};

// The array's dimensions behind a storage array's [10, dims].
std::vector<std::size_t> arrayDims(const mxArray *storage) {
  const mwSize *list = mxGetDimensions(storage);
  std::vector<std::size_t> dims(list + 1, list + mxGetNumberOfDimensions(storage));
  dims.resize(std::max<std::size_t>(dims.size(), 2), 1);
  while (dims.size() > 2 && dims.back() == 1) {
    dims.pop_back();
  }
  return dims;
}

std::string dimsText(const std::vector<std::size_t> &dims) {
  std::string text;
  for (std::size_t d : dims) {
    text += (text.empty() ? "" : "x") + std::to_string(d);
  }
  return text;
}

std::string operationName(const mxArray *text) {
  std::string name;
  const mxChar *chars = mxGetChars(text);
  for (std::size_t i = 0; chars != nullptr && i < mxGetNumberOfElements(text) && i < 16; ++i) {
    // mxChar is one byte in some hosts, two in others.
    const auto code =
        static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<mxChar>>(chars[i]));
    name += code < 128 ? static_cast<char>(code) : '?';
  }
  return name;
}

std::size_t product(const std::vector<std::size_t> &dims, std::size_t from, std::size_t to) {
  std::size_t p = 1;
  for (std::size_t i = from; i < to && i < dims.size(); ++i) {
    p *= dims[i];
  }
  return p;
}

// Copies the parts' blocks (imaginary ones, or +0 for a real part, when
// `imaginary`) into `destination` in the joined order: for each slab past the
// dimension, each part's run of `inner` x its own extent.
void joinBlocks(unsigned char *destination, const std::vector<Part> &parts, std::size_t dim,
                std::size_t outer, bool imaginary) {
  const std::size_t inner = 10 * product(parts[0].dims, 0, dim - 1);
  for (std::size_t slab = 0; slab < outer; ++slab) {
    for (const Part &part : parts) {
      const std::size_t run = inner * (dim - 1 < part.dims.size() ? part.dims[dim - 1] : 1);
      const auto *source = static_cast<const unsigned char *>(
          imaginary ? mxGetImagData(part.storage) : mxGetData(part.storage));
      if (source == nullptr) {
        std::memset(destination, 0, run);
      } else {
        std::memcpy(destination, source + slab * run, run);
      }
      destination += run;
    }
  }
}

}  // namespace

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  if (nlhs > 1 || nrhs < 2 || mxGetClassID(prhs[0]) != mxDOUBLE_CLASS ||
      mxGetNumberOfElements(prhs[0]) != 1 ||
      !(*mxGetPr(prhs[0]) >= 1 && *mxGetPr(prhs[0]) <= 1e6) || !mxIsChar(prhs[1])) {
    mexErrMsgTxt("joinValues takes a dimension, an operation's name and extended objects.");
  }
  const auto dim = static_cast<std::size_t>(*mxGetPr(prhs[0]));
  const std::string operation = operationName(prhs[1]);
  std::vector<Part> parts;
  bool complex = false;
  for (int k = 2; k < nrhs; ++k) {
    if (!mxIsClass(prhs[k], kExtendedName)) {
      mexErrMsgTxt("joinValues takes extended objects after the operation's name.");
    }
    const mxArray *storage = unwrapStorage(prhs[k]);
    Part part{storage, arrayDims(storage)};
    if (part.dims.size() == 2 && part.dims[0] == 0 && part.dims[1] == 0) {
      continue;
    }
    complex = complex || mxIsComplex(storage);
    parts.push_back(std::move(part));
  }
  if (parts.empty()) {
    wrapStorage(&plhs[0], createEmptyStorage());
    return;
  }
  // Every part padded with ones to the longest list and to DIM.
  std::size_t rank = dim;
  for (const Part &part : parts) {
    rank = std::max(rank, part.dims.size());
  }
  std::vector<std::size_t> joined(rank, 1);
  std::copy(parts[0].dims.begin(), parts[0].dims.end(), joined.begin());
  joined[dim - 1] = 0;
  for (const Part &part : parts) {
    std::vector<std::size_t> dims(rank, 1);
    std::copy(part.dims.begin(), part.dims.end(), dims.begin());
    for (std::size_t i = 0; i < rank; ++i) {
      if (i != dim - 1 && dims[i] != joined[i]) {
        mexErrMsgTxt(("extended: " + operation + ": dimensions mismatch (" +
                      dimsText(parts[0].dims) + " vs " + dimsText(part.dims) + ")")
                         .c_str());
      }
    }
    joined[dim - 1] += dims[dim - 1];
  }
  std::vector<mwSize> storageDims{10};
  storageDims.insert(storageDims.end(), joined.begin(), joined.end());
  mxArray *storage =
      mxCreateNumericArray(static_cast<mwSize>(storageDims.size()), storageDims.data(),
                           mxINT8_CLASS, complex ? mxCOMPLEX : mxREAL);
  const std::size_t outer = product(joined, dim, joined.size());
  joinBlocks(static_cast<unsigned char *>(mxGetData(storage)), parts, dim, outer, false);
  if (complex) {
    joinBlocks(static_cast<unsigned char *>(mxGetImagData(storage)), parts, dim, outer, true);
  }
  wrapStorage(&plhs[0], storage);
}
