// joinValues(DIM, OPERATION, X1, X2, ...): the operands joined along
// dimension DIM as cat joins double arrays: extended objects as they are, any
// other numeric class, logical and char widened exactly; 0-by-0 operands are
// left out, the others must agree in every other dimension, and the result is
// complex when any operand is, a real one's imaginary parts +0.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "class_messages.hpp"
#include "class_operand.hpp"
#include "mex.h"
#include "storage.hpp"

namespace {

std::string dimsText(const std::vector<mwSize> &dims) {
  std::string text;
  for (mwSize d : dims) {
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

std::size_t extent(const std::vector<mwSize> &dims, std::size_t k) {
  return k < dims.size() ? static_cast<std::size_t>(dims[k]) : 1;
}

// Copies the operands' blocks (imaginary ones, or +0 for a real operand, when
// `imaginary`) into `destination` in the joined order: for each slab past the
// dimension, each operand's run of `inner` values x its own extent along it.
void joinBlocks(unsigned char *destination, const std::vector<ClassOperand> &parts,
                std::size_t axis, std::size_t inner, std::size_t slabs, bool imaginary) {
  for (std::size_t slab = 0; slab < slabs; ++slab) {
    for (const ClassOperand &part : parts) {
      const std::size_t run = 10 * inner * extent(part.dims, axis);
      const unsigned char *source = imaginary ? part.im : part.re;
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
      mxGetNumberOfElements(prhs[0]) != 1 || !(*mxGetPr(prhs[0]) >= 1) || *mxGetPr(prhs[0]) > 1e6 ||
      !mxIsChar(prhs[1])) {
    mexErrMsgTxt("joinValues takes a dimension, an operation's name and the operands.");
  }
  const auto axis = static_cast<std::size_t>(*mxGetPr(prhs[0])) - 1;
  const std::string operation = operationName(prhs[1]);
  std::vector<ClassOperand> parts;
  bool complex = false;
  for (int k = 2; k < nrhs; ++k) {
    ClassOperand part = takeOperand(operation.c_str(), prhs[k]);
    if (part.dims.size() == 2 && part.dims[0] == 0 && part.dims[1] == 0) {
      continue;
    }
    complex = complex || part.im != nullptr;
    parts.push_back(std::move(part));
  }
  if (parts.empty()) {
    wrapStorage(&plhs[0], createEmptyStorage());
    return;
  }
  // Every operand's dimensions padded with ones to the longest list and to DIM.
  std::size_t rank = axis + 1;
  for (const ClassOperand &part : parts) {
    rank = std::max(rank, part.dims.size());
  }
  std::vector<std::size_t> joined(rank);
  for (std::size_t k = 0; k < rank; ++k) {
    joined[k] = k == axis ? 0 : extent(parts[0].dims, k);
  }
  for (const ClassOperand &part : parts) {
    for (std::size_t k = 0; k < rank; ++k) {
      if (k != axis && extent(part.dims, k) != joined[k]) {
        raiseClassError(operation.c_str(), kDimensionsMismatch, operation.c_str(),
                        dimsText(parts[0].dims).c_str(), dimsText(part.dims).c_str());
      }
    }
    joined[axis] += extent(part.dims, axis);
  }
  std::size_t inner = 1;
  std::size_t slabs = 1;
  for (std::size_t k = 0; k < rank; ++k) {
    (k < axis ? inner : slabs) *= k == axis ? 1 : joined[k];
  }
  std::vector<mwSize> resultDims;
  for (std::size_t d : joined) {
    resultDims.push_back(static_cast<mwSize>(d));
  }
  mxArray *storage = createResultStorage(resultDims, complex);
  joinBlocks(static_cast<unsigned char *>(mxGetData(storage)), parts, axis, inner, slabs, false);
  if (complex) {
    joinBlocks(static_cast<unsigned char *>(mxGetImagData(storage)), parts, axis, inner, slabs,
               true);
  }
  wrapStorage(&plhs[0], storage);
}
