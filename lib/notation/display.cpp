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

// Encodings the reader's decimal text cannot give back.
bool showsAsHex(const ExtendedFields &fields, const Ext80 &value) {
  const bool integerBit = (fields.significand & kIntegerBit) != 0;
  if (fields.exponent == 0x7FFF) {
    return fields.significand != kIntegerBit && value != defaultNaN();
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

// The texts of one part of every value, and the field they fill: the widest
// text plus, where no text has one, a column for the sign.
struct Column {
  std::vector<std::string> texts;
  std::size_t width = 0;
};

Column realColumn(const std::uint8_t *block, std::size_t count) {
  Column column;
  for (std::size_t i = 0; i < count; ++i) {
    std::string text = formatExtended(valueAt(block, i));
    column.width = std::max(column.width, text.size() + (text[0] == '-' ? 0 : 1));
    column.texts.push_back(std::move(text));
  }
  return column;
}

// Imaginary parts as " + b" or " - b": the sign goes between the parts.
Column imaginaryColumn(const std::uint8_t *block, std::size_t count) {
  Column column;
  for (std::size_t i = 0; i < count; ++i) {
    std::string text = formatExtended(valueAt(block, i));
    std::string sign = " + ";
    if (text[0] == '-') {
      sign = " - ";
      text.erase(0, 1);
    }
    column.width = std::max(column.width, text.size());
    column.texts.push_back(sign + text);
  }
  column.width += 3;
  return column;
}

std::string padded(const std::string &text, std::size_t width) {
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

class Layout {
 public:
  Layout(const ExtendedArray &array, std::size_t count) : count_(count) {
    real_ = realColumn(array.real, count);
    if (array.imag != nullptr) {
      imag_ = imaginaryColumn(array.imag, count);
    }
  }

  // One value as "name = v" shows it: no sign column.
  std::string scalar(std::size_t index) const {
    std::string text = real_.texts[index];
    if (!imag_.texts.empty()) {
      text += imag_.texts[index] + "i";
    }
    return text;
  }

  // Rows of the columns first to last - 1 of one 2-D page.
  std::string rows(std::size_t page, std::size_t rowCount, std::size_t columnCount,
                   std::size_t first, std::size_t last) const {
    std::string text;
    for (std::size_t row = 0; row < rowCount; ++row) {
      for (std::size_t column = first; column < last; ++column) {
        const std::size_t index = row + rowCount * (column + columnCount * page);
        text += "  " + padded(real_.texts[index], real_.width);
        if (!imag_.texts.empty()) {
          const std::string &part = imag_.texts[index];
          text += part.substr(0, 3) + padded(part.substr(3), imag_.width - 3) + "i";
        }
      }
      text += "\n";
    }
    return text;
  }

  std::size_t columnWidth() const {
    return 2 + real_.width + (imag_.texts.empty() ? 0 : imag_.width + 1);
  }

  std::size_t count() const { return count_; }

 private:
  std::size_t count_;
  Column real_;
  Column imag_;
};

// " Columns 1 through 8:", " Columns 9 and 10:", " Column 11:".
std::string columnsHeader(std::size_t first, std::size_t last) {
  if (last - first == 1) {
    return " Column " + std::to_string(first + 1) + ":\n\n";
  }
  return " Columns " + std::to_string(first + 1) + (last - first == 2 ? " and " : " through ") +
         std::to_string(last) + ":\n\n";
}

// One 2-D page, split into groups of columns that fit the width.
std::string page(const Layout &layout, std::size_t index, std::size_t rowCount,
                 std::size_t columnCount, std::size_t width) {
  const std::size_t perGroup = std::max<std::size_t>(1, width / layout.columnWidth());
  if (columnCount <= perGroup) {
    return layout.rows(index, rowCount, columnCount, 0, columnCount);
  }
  std::string text;
  for (std::size_t first = 0; first < columnCount; first += perGroup) {
    const std::size_t last = std::min(columnCount, first + perGroup);
    text += (first == 0 ? "" : "\n") + columnsHeader(first, last) +
            layout.rows(index, rowCount, columnCount, first, last);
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
  if (showsAsHex(fields, value)) {
    return "#" + rawHex(value);
  }
  const std::string sign = fields.negative ? "-" : "";
  if (fields.exponent == 0x7FFF) {
    return fields.significand == kIntegerBit ? sign + "Inf" : "NaN";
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
