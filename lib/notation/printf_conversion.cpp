#include "printf_conversion.hpp"

#include <cstdint>
#include <string>

#include "decimal_expansion.hpp"
#include "extended_conversion.hpp"

namespace notation {
namespace {

constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr int kMostField = 1000000;
// leadingDecimal's digits decide the rounding to this many digits or fewer.
constexpr int kLeadingDigits = 23;

// Enough of the exact decimal value to round it to `kept` significant digits.
DecimalExpansion expansionFor(const ExtendedFields &fields, const DecimalExpansion &leading,
                              int kept) {
  if (!leading.inexact || kept <= kLeadingDigits) {
    return leading;
  }
  const int exponent = fields.exponent == 0 ? 1 - 16383 : fields.exponent - 16383;
  return expandDecimal(fields.significand, exponent - 63);
}

// "ddd.ddd" with `precision` digits after the point (none and no point for 0).
std::string fixedBody(const ExtendedFields &fields, int precision, bool alternate) {
  std::string units = "0";
  if (fields.significand != 0) {
    const DecimalExpansion leading = leadingDecimal(fields);
    const int kept = leading.exponent + 1 + precision;
    units = roundedDigits(expansionFor(fields, leading, kept), kept);
  }
  const auto fraction = static_cast<std::size_t>(precision);
  if (units.size() <= fraction) {
    units.insert(0, fraction + 1 - units.size(), '0');
  }
  const std::size_t point = units.size() - fraction;
  return units.substr(0, point) + (fraction > 0 || alternate ? "." : "") + units.substr(point);
}

// "d.ddde+XX" with `precision` digits after the point; upper-case E for %E.
std::string scientificBody(const ExtendedFields &fields, int precision, bool alternate,
                           bool upper) {
  std::string text;
  if (fields.significand == 0) {
    text = "0" + std::string(precision > 0 ? "." : "") +
           std::string(static_cast<std::size_t>(precision), '0') + "e+00";
  } else {
    const DecimalExpansion leading = leadingDecimal(fields);
    text = scientificText(expansionFor(fields, leading, precision + 1), precision + 1);
  }
  if (alternate && precision == 0) {
    text.insert(1, ".");
  }
  if (upper) {
    text[text.find('e')] = 'E';
  }
  return text;
}

// The decimal exponent of the value rounded to `digits` significant digits.
int roundedExponent(const ExtendedFields &fields, int digits) {
  if (fields.significand == 0) {
    return 0;
  }
  const DecimalExpansion leading = leadingDecimal(fields);
  const std::string rounded = roundedDigits(expansionFor(fields, leading, digits), digits);
  return leading.exponent + (rounded.size() > static_cast<std::size_t>(digits) ? 1 : 0);
}

// %g: %e or %f by the exponent after rounding to the precision, then without
// trailing zeros unless '#' asks for them.
std::string generalBody(const ExtendedFields &fields, const Conversion &conversion) {
  const int digits = conversion.precision < 0    ? 6
                     : conversion.precision == 0 ? 1
                                                 : conversion.precision;
  const int exponent = roundedExponent(fields, digits);
  const bool fixed = exponent >= -4 && exponent < digits;
  std::string text =
      fixed ? fixedBody(fields, digits - 1 - exponent, conversion.alternate)
            : scientificBody(fields, digits - 1, conversion.alternate, conversion.type == 'G');
  if (conversion.alternate) {
    return text;
  }
  const std::size_t exponentPart = text.find_first_of("eE");
  const std::size_t end = exponentPart == std::string::npos ? text.size() : exponentPart;
  std::string mantissa = text.substr(0, end);
  if (mantissa.find('.') != std::string::npos) {
    mantissa.erase(mantissa.find_last_not_of('0') + 1);
    if (mantissa.back() == '.') {
      mantissa.pop_back();
    }
  }
  return mantissa + text.substr(end);
}

// The digits of a whole magnitude, at least `precision` of them (C's %.0d of
// 0 is empty).
std::string integerBody(std::uint64_t magnitude, int precision) {
  std::string digits = magnitude == 0 && precision == 0 ? "" : std::to_string(magnitude);
  if (precision > 0 && digits.size() < static_cast<std::size_t>(precision)) {
    digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
  }
  return digits;
}

std::string pad(const std::string &sign, const std::string &body, const Conversion &conversion,
                bool zeros) {
  const std::size_t length = sign.size() + body.size();
  const auto width = static_cast<std::size_t>(conversion.width);
  if (length >= width) {
    return sign + body;
  }
  const std::string fill(width - length, zeros ? '0' : ' ');
  if (conversion.leftAlign) {
    return sign + body + std::string(width - length, ' ');
  }
  return zeros ? sign + fill + body : fill + sign + body;
}

int readNumber(std::string_view text, std::size_t &at) {
  int number = 0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
    number = number * 10 + (text[at++] - '0');
    if (number > kMostField) {
      return -1;
    }
  }
  return number;
}

}  // namespace

std::optional<Conversion> parseConversion(std::string_view text) {
  Conversion conversion;
  if (text.empty() || text[0] != '%') {
    return std::nullopt;
  }
  std::size_t at = 1;
  for (; at < text.size(); ++at) {
    const char flag = text[at];
    if (flag == '-') {
      conversion.leftAlign = true;
    } else if (flag == '+') {
      conversion.plus = true;
    } else if (flag == ' ') {
      conversion.space = true;
    } else if (flag == '0') {
      conversion.zeroPad = true;
    } else if (flag == '#') {
      conversion.alternate = true;
    } else {
      break;
    }
  }
  conversion.width = readNumber(text, at);
  if (at < text.size() && text[at] == '.') {
    ++at;
    conversion.precision = readNumber(text, at);
    if (conversion.precision < 0) {
      return std::nullopt;
    }
  }
  if (conversion.width < 0) {
    return std::nullopt;
  }
  if (at < text.size() && (text[at] == 'l' || text[at] == 'h' || text[at] == 'L')) {
    ++at;
  }
  if (at + 1 != text.size() ||
      std::string_view("diueEfFgG").find(text[at]) == std::string_view::npos) {
    return std::nullopt;
  }
  conversion.type = text[at];
  return conversion;
}

std::string formatConversion(const Ext80 &value, const Conversion &conversion) {
  const ExtendedFields fields = decodeExtended(value);
  const bool integerBit = (fields.significand & kIntegerBit) != 0;
  const bool infinite = fields.exponent == 0x7FFF && fields.significand == kIntegerBit;
  // NaNs and the encodings the unit refuses (unnormals, pseudo-NaNs and
  // pseudo-infinities) print as NaN, what arithmetic makes of them; a
  // pseudo-denormal is the number it stands for.
  const bool notANumber =
      !infinite && (fields.exponent == 0x7FFF || (fields.exponent != 0 && !integerBit));
  if (infinite || notANumber) {
    // Octave's words: a sign for -Inf and for '+', never for a NaN's sign bit,
    // and blanks only.
    const std::string sign = infinite && fields.negative ? "-" : conversion.plus ? "+" : "";
    return pad(sign, infinite ? "Inf" : "NaN", conversion, false);
  }
  const std::string sign = fields.negative    ? "-"
                           : conversion.plus  ? "+"
                           : conversion.space ? " "
                                              : "";
  const bool zeros = conversion.zeroPad && !conversion.leftAlign;
  switch (conversion.type) {
    case 'd':
    case 'i':
    case 'u': {
      // As Octave takes a double: %u of a negative value is not an integer
      // conversion either.
      const std::optional<std::uint64_t> magnitude = wholeMagnitude(value);
      if (!magnitude || (conversion.type == 'u' && fields.negative && *magnitude != 0)) {
        Conversion general = conversion;
        general.type = 'g';
        return formatConversion(value, general);
      }
      const std::string integerSign = fields.negative && *magnitude != 0 ? "-"
                                      : conversion.plus                  ? "+"
                                      : conversion.space                 ? " "
                                                                         : "";
      return pad(integerSign, integerBody(*magnitude, conversion.precision), conversion,
                 zeros && conversion.precision < 0);
    }
    case 'e':
    case 'E':
      return pad(sign,
                 scientificBody(fields, conversion.precision < 0 ? 6 : conversion.precision,
                                conversion.alternate, conversion.type == 'E'),
                 conversion, zeros);
    case 'f':
    case 'F':
      return pad(sign,
                 fixedBody(fields, conversion.precision < 0 ? 6 : conversion.precision,
                           conversion.alternate),
                 conversion, zeros);
    default:
      return pad(sign, generalBody(fields, conversion), conversion, zeros);
  }
}

}  // namespace notation
