// roundToClass(V, CLASS): the values of an int8 array of raw values (ten bytes
// each) as a row of numel(V) / 10 elements of CLASS, single or an integer
// class, each rounded once as that class takes a double: single to nearest
// even (overflowing to infinity), integers half away from zero and held to the
// class's range, a NaN giving 0.
#include <cstring>
#include <string>
#include <vector>

#include "class_elements.hpp"
#include "mex.h"
#include "value.hpp"

namespace {

constexpr notation::ValueClass kTargets[] = {
    notation::ValueClass::Single, notation::ValueClass::Int8,   notation::ValueClass::Uint8,
    notation::ValueClass::Int16,  notation::ValueClass::Uint16, notation::ValueClass::Int32,
    notation::ValueClass::Uint32, notation::ValueClass::Int64,  notation::ValueClass::Uint64};

const notation::ValueClass *targetNamed(const mxArray *name) {
  if (!mxIsChar(name)) {
    return nullptr;
  }
  std::string text;
  const mxChar *chars = mxGetChars(name);
  for (std::size_t i = 0; i < mxGetNumberOfElements(name); ++i) {
    text += static_cast<char>(chars[i]);
  }
  for (const notation::ValueClass &target : kTargets) {
    if (text == notation::className(target)) {
      return &target;
    }
  }
  return nullptr;
}

}  // namespace

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  const notation::ValueClass *target = nrhs == 2 ? targetNamed(prhs[1]) : nullptr;
  if (target == nullptr || nlhs > 1 || mxGetClassID(prhs[0]) != mxINT8_CLASS ||
      mxIsComplex(prhs[0])) {
    mexErrMsgTxt("roundToClass takes one real int8 array of raw values and a class name.");
  }
  notation::Value value;
  value.valueClass = notation::ValueClass::Extended;
  value.real.resize(mxGetNumberOfElements(prhs[0]) / 10);
  const auto *source = static_cast<const unsigned char *>(mxGetData(prhs[0]));
  for (std::size_t i = 0; i < value.real.size(); ++i) {
    std::memcpy(value.real[i].data(), source + 10 * i, 10);
  }
  value.dims = {1, value.real.size()};
  value = notation::convertTo(std::move(value), *target);
  plhs[0] = mxCreateNumericMatrix(1, static_cast<mwSize>(value.real.size()),
                                  notation::hostClassId(*target), mxREAL);
  notation::fillBlock(mxGetData(plhs[0]), *target, value.real);
}
