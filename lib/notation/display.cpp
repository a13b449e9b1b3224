#include "display.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "decimal_expansion.hpp"
#include "extended_literal.hpp"

namespace notation {
namespace {

constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
// 21 significant digits tell any two 64-bit significands apart.
constexpr int kMostDigits = 21;
// Decimal exponents shown without an exponent part, as %g does up to here.
constexpr int kLowestPositional = -5;
constexpr int kHighestPositional = 20;

std::string joinDims(const std::size_t *dims, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    text += (i == 0 ? "" : "x") + std::to_string(dims[i]);
  }
  return text;
}

// The quiet NaN without payload, of either sign.
constexpr std::uint64_t kPlainNaN = kIntegerBit | (kIntegerBit >> 1);

// Encodings the reader's decimal text and words cannot give back.
bool showsAsHex(const ExtendedFields &fields) {
  const bool integerBit = (fields.significand & kIntegerBit) != 0;
  if (fields.exponent == 0x7FFF) {
    return fields.significand != kIntegerBit && fields.significand != kPlainNaN;
  }
  return fields.exponent == 0 ? integerBit : !integerBit;
}

// "d.ddde+X" as scientificText gives it, rewritten without the exponent part where it
// is small: 1.5e-03 as 0.0015, 1.25e+02 as 125.
std::string plainDecimal(const std::string &scientific) {
  const std::size_t e = scientific.find('e');
  std::string digits = scientific.substr(0, 1) + (e > 2 ? scientific.substr(2, e - 2) : "");
  const int exponent = std::atoi(scientific.c_str() + e + 1);
  if (exponent < kLowestPositional || exponent > kHighestPositional) {
    const std::string sign = exponent < 0 ? "-" : "+";
    const std::string magnitude = std::to_string(std::abs(exponent));
    return scientific.substr(0, e) + "e" + sign + (magnitude.size() < 2 ? "0" : "") + magnitude;
  }
  if (exponent < 0) {
    return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  const auto point = static_cast<std::size_t>(exponent) + 1;
  if (digits.size() <= point) {
    return digits + std::string(point - digits.size(), '0');
  }
  return digits.substr(0, point) + "." + digits.substr(point);
}

Ext80 valueAt(const std::uint8_t *block, std::size_t index) {
  Ext80 value;
  std::memcpy(value.data(), block + 10 * index, value.size());
  return value;
}

std::string padded(const std::string &text, std::size_t width) {
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

// Where a text's decimal point goes when texts are aligned on it: at the point,
// else before the exponent, else after the last digit. Words and raw values
// have none and are aligned on their right end.
std::size_t pointPosition(const std::string &text) {
  const std::size_t point = text.find_first_of(".e");
  return point == std::string::npos ? text.size() : point;
}

bool isNumeral(const std::string &text) {
  const std::size_t first = text[0] == '-' ? 1 : 0;
  return first < text.size() && text[first] >= '0' && text[first] <= '9';
}

// The width one column of texts takes: numerals aligned on their points, with
// a place for a sign where no text of the column has one.
struct Field {
  std::size_t before = 0;  // up to the point, the sign place included
  std::size_t after = 0;   // from the point on
  std::size_t width = 0;

  void widen(const std::string &text, std::size_t signPlace) {
    if (isNumeral(text)) {
      before = std::max(before, pointPosition(text) + signPlace);
      after = std::max(after, text.size() - pointPosition(text));
    } else {
      width = std::max(width, text.size() + signPlace);
    }
    width = std::max(width, before + after);
  }

  // The text in the field, `suffix` right after it (an imaginary part's i).
  std::string place(const std::string &text, const std::string &suffix = "") const {
    if (!isNumeral(text)) {
      return padded(text, width) + suffix;
    }
    const std::size_t point = pointPosition(text);
    const std::size_t tail = text.size() - point;
    return std::string(width - after - point, ' ') + text + suffix + std::string(after - tail, ' ');
  }
};

// The texts of one part of every value.
std::vector<std::string> texts(const std::uint8_t *block, std::size_t count) {
  std::vector<std::string> all;
  all.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    all.push_back(formatExtended(valueAt(block, i)));
  }
  return all;
}

// An imaginary part's text without its sign, which goes between the parts.
std::string magnitudeText(const std::string &text) {
  return text[0] == '-' ? text.substr(1) : text;
}

class Layout {
 public:
  Layout(const ExtendedArray &array, std::size_t count) : count_(count) {
    real_ = texts(array.real, count);
    if (array.imag != nullptr) {
      imag_ = texts(array.imag, count);
    }
  }

  // One value as "name = v" shows it: no sign column.
  std::string scalar(std::size_t index) const {
    std::string text = real_[index];
    if (!imag_.empty()) {
      text += imaginaryPart(index) + "i";
    }
    return text;
  }

  // The fields of the columns of one 2-D page, each as wide as its widest entry.
  struct ColumnFields {
    Field real;
    Field imag;
    std::size_t width() const {
      return 2 + real.width + (imag.width == 0 ? 0 : 3 + imag.width + 1);
    }
  };

  std::vector<ColumnFields> fields(std::size_t page, std::size_t rowCount,
                                   std::size_t columnCount) const {
    std::vector<ColumnFields> all(columnCount);
    for (std::size_t column = 0; column < columnCount; ++column) {
      const std::size_t start = rowCount * (column + columnCount * page);
      bool signed_ = false;
      for (std::size_t row = 0; row < rowCount; ++row) {
        signed_ = signed_ || real_[start + row][0] == '-';
      }
      for (std::size_t row = 0; row < rowCount; ++row) {
        all[column].real.widen(real_[start + row], signed_ ? 0 : 1);
        if (!imag_.empty()) {
          all[column].imag.widen(magnitudeText(imag_[start + row]), 0);
        }
      }
    }
    return all;
  }

  // Rows of the columns first to last - 1 of one 2-D page.
  std::string rows(const std::vector<ColumnFields> &fields, std::size_t page, std::size_t rowCount,
                   std::size_t first, std::size_t last) const {
    const std::size_t columnCount = fields.size();
    std::string text;
    for (std::size_t row = 0; row < rowCount; ++row) {
      for (std::size_t column = first; column < last; ++column) {
        const std::size_t index = row + rowCount * (column + columnCount * page);
        text += "  " + fields[column].real.place(real_[index]);
        if (!imag_.empty()) {
          text += imaginaryPart(index).substr(0, 3) +
                  fields[column].imag.place(magnitudeText(imag_[index]), "i");
        }
      }
      text += "\n";
    }
    return text;
  }

  std::size_t count() const { return count_; }

 private:
  // " + b" or " - b".
  std::string imaginaryPart(std::size_t index) const {
    const std::string &text = imag_[index];
    return (text[0] == '-' ? " - " : " + ") + magnitudeText(text);
  }

  std::size_t count_;
  std::vector<std::string> real_;
  std::vector<std::string> imag_;
};

// " Columns 1 through 8:", " Columns 9 and 10:", " Column 11:".
std::string columnsHeader(std::size_t first, std::size_t last) {
  if (last - first == 1) {
    return " Column " + std::to_string(first + 1) + ":\n\n";
  }
  return " Columns " + std::to_string(first + 1) + (last - first == 2 ? " and " : " through ") +
         std::to_string(last) + ":\n\n";
}

// One 2-D page, split into groups of columns that fit the width, as many to a
// group as fit (at least one).
std::string page(const Layout &layout, std::size_t index, std::size_t rowCount,
                 std::size_t columnCount, std::size_t width) {
  const auto fields = layout.fields(index, rowCount, columnCount);
  std::vector<std::size_t> starts;
  std::size_t used = width;
  for (std::size_t column = 0; column < columnCount; ++column) {
    if (used + fields[column].width() > width) {
      starts.push_back(column);
      used = 0;
    }
    used += fields[column].width();
  }
  if (starts.size() == 1) {
    return layout.rows(fields, index, rowCount, 0, columnCount);
  }
  std::string text;
  starts.push_back(columnCount);
  for (std::size_t group = 0; group + 1 < starts.size(); ++group) {
    text += (group == 0 ? "" : "\n") + columnsHeader(starts[group], starts[group + 1]) +
            layout.rows(fields, index, rowCount, starts[group], starts[group + 1]);
  }
  return text;
}

// "(:,:,i,j)" of page number index, counting from 0.
std::string pageIndex(const std::vector<std::size_t> &dims, std::size_t index) {
  std::string text = "(:,:";
  for (std::size_t d = 2; d < dims.size(); ++d) {
    text += "," + std::to_string(index % dims[d] + 1);
    index /= dims[d];
  }
  return text + ")";
}

// What disp shows; display adds the name and a closing blank line.
std::string body(const Layout &layout, const std::vector<std::size_t> &dims, std::size_t width) {
  const std::size_t rowCount = dims[0];
  const std::size_t columnCount = dims[1];
  const std::size_t pages = layout.count() / (rowCount * columnCount);
  if (pages == 1) {
    return page(layout, 0, rowCount, columnCount, width);
  }
  std::string text;
  for (std::size_t index = 0; index < pages; ++index) {
    const std::string header = "ans" + pageIndex(dims, index) + " =";
    if (rowCount * columnCount == 1) {
      text += header + " " + layout.scalar(index) + "\n";
    } else {
      text += (index == 0 ? "" : "\n") + header + "\n\n" +
              page(layout, index, rowCount, columnCount, width);
    }
  }
  return text;
}

}  // namespace

std::string formatExtended(const Ext80 &value) {
  const ExtendedFields fields = decodeExtended(value);
  if (showsAsHex(fields)) {
    return "#" + rawHex(value);
  }
  const std::string sign = fields.negative ? "-" : "";
  if (fields.significand == kPlainNaN && fields.exponent == 0x7FFF) {
    // The words as the reader takes them: NaN is the unit's default NaN (sign
    // set, as MATLAB's is), so its negation, the sign-clear one, is -NaN.
    return fields.negative ? "NaN" : "-NaN";
  }
  if (fields.exponent == 0x7FFF) {
    return sign + "Inf";
  }
  if (fields.significand == 0) {
    return sign + "0";
  }
  // The exact value rounded once to the digits asked for. If p digits read
  // back, so do p + 1 (the nearer decimal), so the fewest digits that read
  // back to these bits are found by bisection; 21 always do.
  const DecimalExpansion magnitude = leadingDecimal(fields);
  const Ext80 unsignedValue = fields.negative ? negateExtended(value) : value;
  const auto readsBack = [&](int digits) {
    return decimalToExtended(scientificText(magnitude, digits)) == unsignedValue;
  };
  int fewest = 1;
  int most = kMostDigits;
  while (fewest < most) {
    const int middle = (fewest + most) / 2;
    if (readsBack(middle)) {
      most = middle;
    } else {
      fewest = middle + 1;
    }
  }
  return sign + plainDecimal(scientificText(magnitude, fewest));
}

std::string displayArray(const ExtendedArray &array, std::string_view name, std::size_t width) {
  std::vector<std::size_t> dims = array.dims;
  while (dims.size() < 2) {
    dims.push_back(1);
  }
  while (dims.size() > 2 && dims.back() == 1) {
    dims.pop_back();
  }
  std::size_t count = 1;
  for (std::size_t d : dims) {
    count *= d;
  }
  const std::string header = name.empty() ? "" : std::string(name) + " = ";
  if (count == 0) {
    return header + "[](" + joinDims(dims.data(), dims.size()) + ")\n";
  }
  const Layout layout(array, count);
  if (count == 1) {
    return header + layout.scalar(0) + "\n";
  }
  if (name.empty()) {
    return body(layout, dims, width);
  }
  return std::string(name) + " =\n\n" + body(layout, dims, width) + "\n";
}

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

std::string displayResult(const mxArray *result, bool hex) {
  const mxArray *storage = extendedStorage(result);
  if (storage == nullptr) {
    const mwSize *dims = mxGetDimensions(result);
    const std::vector<std::size_t> list(dims, dims + mxGetNumberOfDimensions(result));
    return std::string("class ") + mxGetClassName(result) + " " +
           joinDims(list.data(), list.size()) + "\n";
  }
  const mwSize *dims = mxGetDimensions(storage);
  ExtendedArray array;
  array.dims.assign(dims + 1, dims + mxGetNumberOfDimensions(storage));
  array.real = static_cast<const std::uint8_t *>(mxGetData(storage));
  array.imag =
      mxIsComplex(storage) ? static_cast<const std::uint8_t *>(mxGetImagData(storage)) : nullptr;
  if (!hex) {
    return displayArray(array, "ans", 80);
  }
  const std::size_t count = mxGetNumberOfElements(storage) / 10;
  std::string text = "extended " + joinDims(array.dims.data(), array.dims.size()) +
                     (array.imag != nullptr ? " complex\n" : " real\n");
  for (std::size_t i = 0; i < count; ++i) {
    text += "#" + rawHex(valueAt(array.real, i));
    if (array.imag != nullptr) {
      text += " #" + rawHex(valueAt(array.imag, i));
    }
    text += "\n";
  }
  return text;
}

}  // namespace notation
