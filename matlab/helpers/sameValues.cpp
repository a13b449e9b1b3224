// sameValues(A, B) and sameValues(A, B, 'nan'): true when two int8 arrays of
// raw values (ten bytes each, as many in each) hold equal numbers pair by
// pair, as the x87 compare sees them: +0 equals -0, a pseudo-denormal equals
// the number it stands for, and a NaN or an unsupported encoding equals
// nothing; with 'nan' it equals any other of them.
#include <cstring>

#include "extended_conversion.hpp"
#include "mex.h"

namespace {

bool isRawValues(const mxArray *array) {
  return mxGetClassID(array) == mxINT8_CLASS && !mxIsComplex(array) &&
         mxGetNumberOfElements(array) % 10 == 0;
}

bool isNanOption(const mxArray *array) {
  if (!mxIsChar(array) || mxGetNumberOfElements(array) != 3) {
    return false;
  }
  const mxChar *chars = mxGetChars(array);
  return chars[0] == 'n' && chars[1] == 'a' && chars[2] == 'n';
}

notation::Ext80 valueAt(const unsigned char *bytes) {
  notation::Ext80 value;
  std::memcpy(value.data(), bytes, value.size());
  return value;
}

// False only for values that are certainly ordered: exponent 0 (zeros,
// denormals, pseudo-denormals) or a normal exponent with the integer bit set;
// the rest is left to the conversions' own test.
bool mayBeUnordered(const unsigned char *value) {
  const unsigned exponent = (value[8] | (value[9] << 8)) & 0x7FFFu;
  return exponent != 0 && (exponent == 0x7FFF || (value[7] & 0x80) == 0);
}

bool samePairs(const unsigned char *a, const unsigned char *b, std::size_t n, bool nanEqualsNan) {
  for (std::size_t i = 0; i < n; ++i, a += 10, b += 10) {
    // Equal bits are the same number unless they are unordered; only the
    // pairs that differ, and the rare special encodings, need the fields.
    if (std::memcmp(a, b, 10) == 0 &&
        (!mayBeUnordered(a) || !notation::isUnordered(valueAt(a)) || nanEqualsNan)) {
      continue;
    }
    const notation::Ext80 x = valueAt(a);
    const notation::Ext80 y = valueAt(b);
    if (notation::sameNumber(x, y) ||
        (nanEqualsNan && notation::isUnordered(x) && notation::isUnordered(y))) {
      continue;
    }
    return false;
  }
  return true;
}

}  // namespace

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  if (nrhs < 2 || nrhs > 3 || nlhs > 1 || !isRawValues(prhs[0]) || !isRawValues(prhs[1]) ||
      mxGetNumberOfElements(prhs[0]) != mxGetNumberOfElements(prhs[1]) ||
      (nrhs == 3 && !isNanOption(prhs[2]))) {
    mexErrMsgTxt("sameValues takes two int8 arrays of as many raw values, then 'nan' or nothing.");
  }
  const bool same = samePairs(static_cast<const unsigned char *>(mxGetData(prhs[0])),
                              static_cast<const unsigned char *>(mxGetData(prhs[1])),
                              mxGetNumberOfElements(prhs[0]) / 10, nrhs == 3);
  plhs[0] = mxCreateDoubleScalar(same ? 1.0 : 0.0);
}
