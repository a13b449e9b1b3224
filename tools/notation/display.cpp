/*
 * Turns a result array into the text shown for it. displayResult asks extendedStorage for the
 * 10-byte values behind an extended object, and without them falls back to one line of class and
 * dimensions. Otherwise it walks the real block, with the imaginary block in step when the storage
 * is complex, and valueAt hands each value to rawHex for hex output, or to formatExtended,
 * directly or through formatComplex.
 */
#include "display.hpp"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace notation {
namespace {

constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

std::string joinDims(const mwSize *dims, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    text += (i == 0 ? "" : "x") + std::to_string(dims[i]);
  }
  return text;
}

// The storage array of a well-formed extended object, else null.
const mxArray *extendedStorage(const mxArray *result) {
  if (!mxIsClass(result, "extended") || mxGetNumberOfFields(result) < 1) {
    return nullptr;
  }
  const mxArray *storage = mxGetFieldByNumber(result, 0, 0);
  if (storage == nullptr || mxGetClassID(storage) != mxINT8_CLASS ||
      mxGetNumberOfDimensions(storage) < 2 || mxGetDimensions(storage)[0] != 10) {
    return nullptr;
  }
  return storage;
}

// Values lie back to back, so index 3 starts at byte 30; the copy spares the block any alignment
// need.
Ext80 valueAt(const void *block, std::size_t index) {
  Ext80 value;
  std::memcpy(value.data(), static_cast<const std::uint8_t *>(block) + 10 * index, value.size());
  return value;
}

}  // namespace

std::string formatExtended(const Ext80 &value) {
  const ExtendedFields fields = decodeExtended(value);
  const bool integerBit = (fields.significand & kIntegerBit) != 0;
  if (fields.exponent == 0x7FFF) {
    if (integerBit && fields.significand == kIntegerBit) {
      return fields.negative ? "-Inf" : "Inf";
    }
    return "NaN";
  }
  // Exponent 0 passes with the integer bit in either state, so zeros, denormals and
  // pseudo-denormals reach the scaling below.
  if (fields.exponent != 0 && !integerBit) {
    return "NaN";
  }
  // Rebuilt from its fields, so the printed number never depends on how the C
  // library treats odd encodings.
  const int exponent = fields.exponent == 0 ? -16382 : fields.exponent - 16383;
  // The significand is a whole number whose top bit weighs 2^63, hence the extra -63. For 3.0 it
  // is 3 x 2^62 with stored exponent 16384: the unbiased exponent is 1, and 3 x 2^62 x 2^-62 gives
  // 3.
  long double magnitude = std::ldexp(static_cast<long double>(fields.significand), exponent - 63);
  char text[64];
  std::snprintf(text, sizeof text, "%.20Le", fields.negative ? -magnitude : magnitude);
  return text;
}

std::string formatComplex(const Ext80 &real, const Ext80 &imag) {
  std::string imaginary = formatExtended(imag);
  // The sign is taken from the text, so a negative zero also gives " - ".
  const bool minus = imaginary[0] == '-';
  if (minus) {
    imaginary.erase(0, 1);
  }
  return formatExtended(real) + (minus ? " - " : " + ") + imaginary + "i";
}

std::string displayResult(const mxArray *result, bool hex) {
  const mxArray *storage = extendedStorage(result);
  if (storage == nullptr) {
    return std::string("class ") + mxGetClassName(result) + " " +
           joinDims(mxGetDimensions(result), mxGetNumberOfDimensions(result)) + "\n";
  }
  const mwSize *dims = mxGetDimensions(storage);
  const std::size_t rank = mxGetNumberOfDimensions(storage);
  // Storage of 10x2x3 bytes holds 60 / 10 = 6 values of shape 2x3, which is why the shape is read
  // from dims + 1.
  const std::size_t count = mxGetNumberOfElements(storage) / 10;
  const void *real = mxGetData(storage);
  const void *imag = mxIsComplex(storage) ? mxGetImagData(storage) : nullptr;
  std::string text;
  if (hex) {
    text =
        "extended " + joinDims(dims + 1, rank - 1) + (imag != nullptr ? " complex\n" : " real\n");
    for (std::size_t i = 0; i < count; ++i) {
      text += "#" + rawHex(valueAt(real, i));
      if (imag != nullptr) {
        text += " #" + rawHex(valueAt(imag, i));
      }
      text += "\n";
    }
    return text;
  }
  // MATLAB shows at least two dimensions and no trailing ones past the second.
  std::vector<mwSize> shown(dims + 1, dims + rank);
  // Storage of 10x4 leaves the single dimension 4 and is shown as 4x1, while the hex header above
  // prints it as 4.
  while (shown.size() < 2) {
    shown.push_back(1);
  }
  while (shown.size() > 2 && shown.back() == 1) {
    shown.pop_back();
  }
  text = "ans =\n\n  " + joinDims(shown.data(), shown.size()) + " extended\n\n";
  for (std::size_t i = 0; i < count; ++i) {
    text += "   " +
            (imag != nullptr ? formatComplex(valueAt(real, i), valueAt(imag, i))
                             : formatExtended(valueAt(real, i))) +
            "\n";
  }
  // An empty array ends with the blank line of its header, so no second one is added.
  if (count > 0) {
    text += "\n";
  }
  return text;
}

}  // namespace notation
