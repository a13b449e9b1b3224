/*
 * Decodes and encodes the .npy layout in memory, without touching files. decodeNpy has
 * parseNpyHeader check the preamble and the header dictionary, compares the data held with what
 * the shape needs, charges the budget, asks the caller for blocks and lets decodeNpyValues widen
 * the elements into them. In the other direction, npyLongDoubleHeader makes the start of a long
 * double file and encodeNpyValues the padded slots that follow it. Problems are thrown without a
 * column or a file name.
 */
#include "npy_format.hpp"

#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "extended_conversion.hpp"
#include "notation_error.hpp"
#include "value.hpp"

namespace notation {
namespace {

struct TypeName {
  const char *descr;
  NpyType type;
};

// numpy writes '|' for one-byte types; '<' for them is read too.
constexpr TypeName kTypeNames[] = {
    {"<f16", NpyType::LongDouble}, {"<c32", NpyType::ComplexLongDouble},
    {"<f8", NpyType::Double},      {"<c16", NpyType::ComplexDouble},
    {"<f4", NpyType::Single},      {"<c8", NpyType::ComplexSingle},
    {"|i1", NpyType::Int8},        {"<i1", NpyType::Int8},
    {"|u1", NpyType::Uint8},       {"<u1", NpyType::Uint8},
    {"<i2", NpyType::Int16},       {"<u2", NpyType::Uint16},
    {"<i4", NpyType::Int32},       {"<u4", NpyType::Uint32},
    {"<i8", NpyType::Int64},       {"<u8", NpyType::Uint64},
};

// The reason alone: readNpyFile catches the error and puts the path in front.
[[noreturn]] void refuse(const std::string &problem) {
  throw NotationError(problem);
}

std::uint32_t littleEndian(const std::uint8_t *bytes, std::size_t count) {
  std::uint32_t value = 0;
  // Goes from the last byte down, so the first ends up lowest: 0x76 0x00 gives 118. The result has
  // room for four bytes, the widest length field.
  for (std::size_t i = count; i-- > 0;) {
    value = (value << 8) | bytes[i];
  }
  return value;
}

// A reader of the header's text: a Python dict literal with the keys descr,
// fortran_order and shape, as numpy writes it. Every read is bounded by the
// text's end.
class HeaderText {
 public:
  explicit HeaderText(std::string_view text) : text_(text) {}

  void skipBlanks() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t')) {
      ++at_;
    }
  }
  // Moves past the character only when it matches; otherwise just blanks are skipped, so a caller
  // can go on to try something else.
  bool take(char c) {
    skipBlanks();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  void expect(char c, const char *what) {
    if (!take(c)) {
      refuse(std::string("header is not a dictionary: expected ") + what);
    }
  }
  // Looks without taking, which lets parseDictionary recognise a list of fields before it asks for
  // a quoted text.
  bool peek(char c) {
    skipBlanks();
    return at_ < text_.size() && text_[at_] == c;
  }
  // Either quote may open the text and the same one must close it. A backslash has no special
  // meaning.
  std::string quotedText() {
    skipBlanks();
    if (at_ >= text_.size() || (text_[at_] != '\'' && text_[at_] != '"')) {
      refuse("header is not a dictionary: expected a quoted text");
    }
    const char quote = text_[at_++];
    const std::size_t start = at_;
    while (at_ < text_.size() && text_[at_] != quote) {
      ++at_;
    }
    if (at_ >= text_.size()) {
      refuse("header is not a dictionary: a text without its closing quote");
    }
    // The length uses the offset before the increment: the closing quote is left out of the text
    // but stepped over.
    return std::string(text_.substr(start, at_++ - start));
  }
  // Null when neither word stands here, with only blanks consumed. What follows the word is
  // checked by the caller, which expects a comma or the closing brace.
  std::optional<bool> truthValue() {
    skipBlanks();
    for (const auto &[word, value] : {std::pair{"True", true}, std::pair{"False", false}}) {
      const std::size_t length = std::strlen(word);
      if (text_.substr(at_, length) == word) {
        at_ += length;
        return value;
      }
    }
    return std::nullopt;
  }
  std::size_t wholeNumber() {
    skipBlanks();
    std::size_t value = 0;
    const std::size_t start = at_;
    while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
      const auto digit = static_cast<std::size_t>(text_[at_] - '0');
      // Both steps can overflow: for 18446744073709551616, which is 2^64, the multiplication still
      // fits and adding the last 6 does not.
      if (__builtin_mul_overflow(value, std::size_t{10}, &value) ||
          __builtin_add_overflow(value, digit, &value)) {
        refuse("a dimension of 2^64 or more in the shape");
      }
      ++at_;
    }
    // No digit was read, as with a minus sign or a name in the shape.
    if (at_ == start) {
      refuse("the shape is not a tuple of whole numbers");
    }
    take('L');  // Python 2's long
    return value;
  }
  // After the dict: blanks and the newline numpy ends the header with.
  bool onlyPaddingLeft() {
    skipBlanks();
    // Newlines count as padding only here, after the dictionary; skipBlanks does not pass them.
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n')) {
      ++at_;
    }
    return at_ == text_.size();
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

// Known names are matched whole. The tests after the loop only choose the message, so that object
// arrays and big-endian elements get a reason of their own.
NpyType typeNamed(const std::string &descr) {
  for (const TypeName &name : kTypeNames) {
    if (descr == name.descr) {
      return name.type;
    }
  }
  if (descr.find('O') != std::string::npos) {
    refuse("an object array, which holds Python objects rather than numbers");
  }
  if (!descr.empty() && descr[0] == '>') {
    refuse("big-endian elements ('" + descr + "'); only little-endian ones are read");
  }
  refuse("elements of type '" + descr +
         "'; only <f16, <c32, <f8, <c16, <f4, <c8 and integers are read");
}

// Reads (), (3,) and (3, 4), and (3) as one dimension too. After a comma the loop looks for the
// closing parenthesis first, which is what allows a trailing comma. An empty tuple gives an empty
// shape, which counts as one element.
std::vector<std::size_t> shapeTuple(HeaderText &text) {
  text.expect('(', "a tuple as the shape");
  std::vector<std::size_t> shape;
  while (!text.take(')')) {
    // Tested before the next number is read, so the vector does not grow past the limit.
    if (shape.size() == kNpyMaxDims) {
      refuse("a shape of more than " + std::to_string(kNpyMaxDims) + " dimensions");
    }
    shape.push_back(text.wholeNumber());
    if (!text.take(',')) {
      text.expect(')', "',' or ')' in the shape");
      break;
    }
  }
  return shape;
}

// Takes the three keys in any order, each exactly once: a repeated key fails its seen test and
// falls through to the last branch. The header is filled in as values are read, so after a throw
// it may be partly set.
void parseDictionary(std::string_view source, NpyHeader &header) {
  HeaderText text(source);
  bool seenDescr = false;
  bool seenOrder = false;
  bool seenShape = false;
  text.expect('{', "'{'");
  while (!text.take('}')) {
    const std::string key = text.quotedText();
    text.expect(':', "':' after a key");
    if (key == "descr" && !seenDescr) {
      if (text.peek('[')) {
        refuse("a structured array (a list of fields as its type)");
      }
      header.type = typeNamed(text.quotedText());
      seenDescr = true;
    } else if (key == "fortran_order" && !seenOrder) {
      const std::optional<bool> order = text.truthValue();
      if (!order) {
        refuse("fortran_order is neither True nor False");
      }
      header.fortranOrder = *order;
      seenOrder = true;
    } else if (key == "shape" && !seenShape) {
      header.shape = shapeTuple(text);
      seenShape = true;
    } else {
      refuse("the header key '" + key + "' is unknown or repeated");
    }
    if (!text.take(',')) {
      text.expect('}', "',' or '}' after a value");
      break;
    }
  }
  if (!seenDescr || !seenOrder || !seenShape) {
    refuse("the header lacks one of descr, fortran_order and shape");
  }
  if (!text.onlyPaddingLeft()) {
    refuse("the header has text after its dictionary");
  }
}

// Exact widenings of the plain types, element by element.
Ext80 widened(NpyType type, const std::uint8_t *at) {
  switch (type) {
    case NpyType::LongDouble:
    case NpyType::ComplexLongDouble: {
      Ext80 value;
      // Takes the first 10 bytes of the 16-byte slot, or of one half of a complex slot; the
      // padding after them is ignored.
      std::memcpy(value.data(), at, value.size());
      return value;
    }
    case NpyType::Double:
    case NpyType::ComplexDouble: {
      double value;
      // Copied rather than read through a cast pointer, since the data may lie at any alignment in
      // the file's bytes.
      std::memcpy(&value, at, sizeof value);
      return extendedFromDouble(value);
    }
    case NpyType::Single:
    case NpyType::ComplexSingle: {
      float value;
      std::memcpy(&value, at, sizeof value);
      return extendedFromSingle(value);
    }
    case NpyType::Int8:
    case NpyType::Int16:
    case NpyType::Int32:
    case NpyType::Int64: {
      const std::size_t bytes = slotBytes(type);
      std::uint64_t bits = 0;
      // On a little-endian machine the bytes land at the low end of bits, and the upper ones stay
      // zero.
      std::memcpy(&bits, at, bytes);
      const bool negative = (at[bytes - 1] & 0x80) != 0;
      // A full 8-byte value needs no extension, and shifting by 64 would be undefined.
      if (negative && bytes < 8) {
        bits |= ~std::uint64_t{0} << (8 * bytes);  // sign extension
      }
      // Passes sign and magnitude apart. The int8 byte 0xFE extends to 0xFF...FE, whose negation
      // is 2, giving -2; the lowest int64 has magnitude 2^63, which still fits unsigned.
      return extendedFromWhole(negative, negative ? ~bits + 1 : bits);
    }
    case NpyType::Uint8:
    case NpyType::Uint16:
    case NpyType::Uint32:
    case NpyType::Uint64: {
      std::uint64_t bits = 0;
      std::memcpy(&bits, at, slotBytes(type));
      return extendedFromWhole(false, bits);
    }
  }
  return {};
}

}  // namespace

bool isComplexType(NpyType type) {
  return type == NpyType::ComplexLongDouble || type == NpyType::ComplexDouble ||
         type == NpyType::ComplexSingle;
}

// Bytes of one element in the file. A long double fills 16, of which 10 hold the value, and a
// complex type is two such parts side by side.
std::size_t slotBytes(NpyType type) {
  switch (type) {
    case NpyType::ComplexLongDouble:
      return 32;
    case NpyType::LongDouble:
    case NpyType::ComplexDouble:
      return 16;
    case NpyType::Double:
    case NpyType::ComplexSingle:
    case NpyType::Int64:
    case NpyType::Uint64:
      return 8;
    case NpyType::Single:
    case NpyType::Int32:
    case NpyType::Uint32:
      return 4;
    case NpyType::Int16:
    case NpyType::Uint16:
      return 2;
    case NpyType::Int8:
    case NpyType::Uint8:
      return 1;
  }
  return 1;
}

// Each size test comes before the bytes it covers are read, so a file cut off anywhere in its
// header is refused, not read past. On return dataOffset is within size, which decodeNpy relies on
// when subtracting.
NpyHeader parseNpyHeader(const std::uint8_t *bytes, std::size_t size) {
  static constexpr std::uint8_t kMagic[] = {0x93, 'N', 'U', 'M', 'P', 'Y'};
  if (size < sizeof kMagic || std::memcmp(bytes, kMagic, sizeof kMagic) != 0) {
    refuse("not a .npy file (it does not start with \\x93NUMPY)");
  }
  if (size < 8) {
    refuse("truncated in its header");
  }
  const unsigned major = bytes[6];
  if (major < 1 || major > 3 || bytes[7] != 0) {
    refuse("format version " + std::to_string(major) + "." + std::to_string(bytes[7]) +
           ", which this reader does not take (1.0, 2.0, 3.0)");
  }
  // Version 1.0 gives the header's length in 2 bytes, 2.0 and 3.0 in 4.
  const std::size_t lengthBytes = major == 1 ? 2 : 4;
  if (size < 8 + lengthBytes) {
    refuse("truncated in its header");
  }
  const std::uint32_t length = littleEndian(bytes + 8, lengthBytes);
  // Bounds the work of the scan and the parser below, whatever length the file claims.
  if (length > kNpyMaxHeaderBytes) {
    refuse("a header of " + std::to_string(length) + " bytes, longer than the " +
           std::to_string(kNpyMaxHeaderBytes) + " this reader takes");
  }
  NpyHeader header;
  // A version 1.0 header of 118 bytes puts the data at 8 + 2 + 118 = 128.
  header.dataOffset = 8 + lengthBytes + length;
  if (size < header.dataOffset) {
    refuse("truncated in its header");
  }
  const auto *text = reinterpret_cast<const char *>(bytes + 8 + lengthBytes);
  // Done before parsing because messages repeat keys and type names from this text.
  for (std::size_t i = 0; i < length; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c != '\n' && c != '\t' && (c < 0x20 || c > 0x7e)) {
      refuse("a header with a byte outside printable ASCII");
    }
  }
  parseDictionary(std::string_view(text, length), header);
  const std::optional<std::size_t> count = checkedElementCount(header.shape);
  // The count may fit where the bytes do not, so both are checked. A 3x4 <c16 array has 12
  // elements of 16 bytes, 192 in all.
  if (!count || __builtin_mul_overflow(*count, slotBytes(header.type), &header.dataBytes)) {
    refuse("a shape of 2^64 bytes or more");
  }
  header.count = *count;
  return header;
}

std::vector<std::size_t> npyArrayDims(const NpyHeader &header) {
  return matlabDims(header.shape);
}

// Writes 10 bytes per element into real, and into imag unless it is null. The caller makes sure
// that data holds dataBytes and the blocks count values. imag must be null for a real type, whose
// second part would be the next element.
void decodeNpyValues(const NpyHeader &header, const std::uint8_t *data, std::uint8_t *real,
                     std::uint8_t *imag) {
  const std::size_t slot = slotBytes(header.type);
  const std::size_t part = isComplexType(header.type) ? slot / 2 : slot;
  const std::vector<std::size_t> &shape = header.shape;
  // The source element of each column-major index: in a C-order file the
  // last axis is the one that moves fastest, so an odometer over the axes
  // keeps the source offset as the first axis moves fastest in the output.
  std::vector<std::size_t> stride(shape.size(), 1);
  for (std::size_t axis = 0; axis < shape.size(); ++axis) {
    if (header.fortranOrder) {
      // Fortran order for shape (2, 3) gives strides 1 and 2, in elements.
      stride[axis] = axis == 0 ? 1 : stride[axis - 1] * shape[axis - 1];
    }
  }
  if (!header.fortranOrder) {
    for (std::size_t axis = shape.size(); axis-- > 0;) {
      // C order for shape (2, 3) gives strides 3 and 1.
      stride[axis] = axis + 1 == shape.size() ? 1 : stride[axis + 1] * shape[axis + 1];
    }
  }
  std::vector<std::size_t> index(shape.size(), 0);
  std::size_t source = 0;
  // With a 0 in the shape count is 0 and nothing is read; with an empty shape the one element is
  // copied and there is no axis to step.
  for (std::size_t i = 0; i < header.count; ++i) {
    const std::uint8_t *at = data + source * slot;
    const Ext80 re = widened(header.type, at);
    std::memcpy(real + 10 * i, re.data(), re.size());
    if (imag != nullptr) {
      const Ext80 im = widened(header.type, at + part);
      std::memcpy(imag + 10 * i, im.data(), im.size());
    }
    // Steps the first axis and carries into the next when it is full, taking back what the full
    // axis had added. In C order with shape (2, 3) the source runs 0, 3, 1, 4, 2, 5.
    for (std::size_t axis = 0; axis < shape.size(); ++axis) {
      source += stride[axis];
      if (++index[axis] < shape[axis]) {
        break;
      }
      source -= stride[axis] * shape[axis];
      index[axis] = 0;
    }
  }
}

// The data must have exactly the length the header calls for. Lengths are compared and the budget
// charged before allocate is called, so a bad file or an array too large makes no blocks.
void decodeNpy(const std::uint8_t *bytes, std::size_t size, MemoryBudget &budget,
               const NpyAllocate &allocate) {
  const NpyHeader header = parseNpyHeader(bytes, size);
  const std::size_t held = size - header.dataOffset;
  if (held < header.dataBytes) {
    refuse("truncated: its data takes " + std::to_string(header.dataBytes) + " bytes, it holds " +
           std::to_string(held));
  }
  if (held > header.dataBytes) {
    refuse(std::to_string(held - header.dataBytes) + " bytes after its data");
  }
  const bool complex = isComplexType(header.type);
  const std::vector<std::size_t> dims = npyArrayDims(header);
  // Charged at the widened size, not the file's: 1000 int8 values take 1000 bytes in the file and
  // 10000 here.
  budget.charge(dims, complex ? 2 * kWidenedBytes : kWidenedBytes);
  const NpyBlocks blocks = allocate(dims, complex);
  decodeNpyValues(header, bytes + header.dataOffset, blocks.real, complex ? blocks.imag : nullptr);
}

std::string npyLongDoubleHeader(const std::vector<std::size_t> &dims, bool complex) {
  // Python's tuple: (), (3,), (3, 4).
  std::string shape;
  for (std::size_t d : dims) {
    shape += (shape.empty() ? "" : ", ") + std::to_string(d);
  }
  // Python needs the comma in (3,), as (3) would be a plain number.
  shape = "(" + shape + (dims.size() == 1 ? ",)" : ")");
  std::string text = std::string("{'descr': '") + (complex ? "<c32" : "<f16") +
                     "', 'fortran_order': True, 'shape': " + shape + ", }";
  // The magic, the version and the length take 10 bytes; the text ends with
  // a newline and the data starts on a 64-byte boundary.
  const std::size_t total = (10 + text.size() + 1 + 63) / 64 * 64;
  // Spaces fill up to the boundary. For a real 3x4 array the dictionary takes 59 characters, so
  // total is 128, 58 spaces are added, and with the newline the text is 118 long.
  text.append(total - 10 - text.size() - 1, ' ');
  text += '\n';
  const auto length = static_cast<std::uint16_t>(text.size());
  std::string header = "\x93NUMPY";
  header += '\x01';
  // Appended as a character, because a zero inside the literal would end the string there.
  header += '\x00';
  header += static_cast<char>(length & 0xff);
  header += static_cast<char>(length >> 8);
  return header + text;
}

// Spreads packed 10-byte values over 16-byte slots, a complex value taking two: real part at byte
// 0, imaginary part at 16. slots needs room for count times the stride.
void encodeNpyValues(const std::uint8_t *real, const std::uint8_t *imag, std::size_t count,
                     std::uint8_t *slots) {
  const std::size_t stride = imag != nullptr ? 32 : 16;
  // Clears the six padding bytes of each slot, which the copies below leave alone, so the output
  // does not depend on what the buffer held.
  std::memset(slots, 0, count * stride);
  for (std::size_t i = 0; i < count; ++i) {
    std::memcpy(slots + stride * i, real + 10 * i, 10);
    if (imag != nullptr) {
      std::memcpy(slots + stride * i + 16, imag + 10 * i, 10);
    }
  }
}

}  // namespace notation
