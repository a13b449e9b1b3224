// formatValues(VALUES, SPEC): each raw value of the int8 array VALUES (ten
// bytes a value) as text, in a 1-by-N cell array: with an empty SPEC the
// display's shortest digits that read back to the same bits, else one printf
// conversion such as '%-+12.30e', printed from the exact value.
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>

#include "display.hpp"
#include "mex.h"
#include "printf_conversion.hpp"

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  if (nrhs != 2 || nlhs > 1 || mxGetClassID(prhs[0]) != mxINT8_CLASS || mxIsComplex(prhs[0]) ||
      mxGetNumberOfElements(prhs[0]) % 10 != 0 || !mxIsChar(prhs[1])) {
    mexErrMsgTxt("formatValues takes raw values and a conversion.");
  }
  std::string spec;
  const mxChar *chars = mxGetChars(prhs[1]);
  for (std::size_t i = 0; i < mxGetNumberOfElements(prhs[1]); ++i) {
    // mxChar is one byte in some hosts, two in others.
    const auto code =
        static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<mxChar>>(chars[i]));
    spec += code < 128 ? static_cast<char>(code) : '?';
  }
  std::optional<notation::Conversion> conversion;
  if (!spec.empty()) {
    conversion = notation::parseConversion(spec);
    if (!conversion) {
      mexErrMsgTxt(("formatValues: '" + spec + "' is not a numeric conversion.").c_str());
    }
  }
  const std::size_t count = mxGetNumberOfElements(prhs[0]) / 10;
  const mwSize dims[2] = {1, static_cast<mwSize>(count)};
  mxArray *texts = mxCreateCellArray(2, dims);
  const auto *bytes = static_cast<const unsigned char *>(mxGetData(prhs[0]));
  for (std::size_t i = 0; i < count; ++i) {
    notation::Ext80 value;
    std::memcpy(value.data(), bytes + 10 * i, value.size());
    const std::string text = conversion ? notation::formatConversion(value, *conversion)
                                        : notation::formatExtended(value);
    mxSetCell(texts, static_cast<mwIndex>(i), mxCreateString(text.c_str()));
  }
  plhs[0] = texts;
}
