// The .npy reader on bytes in memory: the header's grammar and bounds, the
// order of the elements, the size and budget checks, and the writer's layout.
// The files numpy itself writes and loads are npy_cases.py's (Octave and the
// runner read them).
#include "npy_format.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "extended_conversion.hpp"
#include "notation_error.hpp"

namespace notation {
namespace {

// A file of this format version with this header text and `data` after it.
std::vector<std::uint8_t> npyBytes(int major, const std::string &text,
                                   const std::vector<std::uint8_t> &data = {}) {
  // Six magic bytes, the major version, then a minor version that is zero in every file built
  // here.
  std::vector<std::uint8_t> bytes = {
      0x93, 'N', 'U', 'M', 'P', 'Y', static_cast<std::uint8_t>(major), 0};
  // Version 1 stores the text's length in two bytes and later versions in four, so the text starts
  // at offset 10 or 12. The tests that patch single bytes below count on these offsets.
  const std::size_t lengthBytes = major == 1 ? 2 : 4;
  // The length goes low byte first. It is taken from the text as given, with no padding added, so
  // a header of any length reaches the reader and a shortened text still gets a matching length.
  for (std::size_t i = 0; i < lengthBytes; ++i) {
    bytes.push_back(static_cast<std::uint8_t>(text.size() >> (8 * i)));
  }
  bytes.insert(bytes.end(), text.begin(), text.end());
  bytes.insert(bytes.end(), data.begin(), data.end());
  return bytes;
}

// The type is put between quotes, but order and shape are pasted in as they are, so a caller can
// pass text that is no valid Python value, such as "(3 4)".
std::string dict(const std::string &descr, const std::string &order, const std::string &shape) {
  return "{'descr': '" + descr + "', 'fortran_order': " + order + ", 'shape': " + shape + ", }\n";
}

// Runs the header parser alone and gives the reason it refused, or an empty text if it accepted.
// Any exception other than NotationError escapes and fails the test.
std::string problemOf(const std::vector<std::uint8_t> &bytes) {
  try {
    parseNpyHeader(bytes.data(), bytes.size());
  } catch (const NotationError &error) {
    return error.reason();
  }
  return "";
}

// One row for each format version with the writer's usual spelling, then looser spellings of the
// same dictionary. The shapes include no dimensions at all and a zero dimension, the two edge
// cases of the element count.
TEST(NpyHeader, ReadsWhatNumpyWritesAndItsVariants) {
  struct Case {
    int major;
    std::string text;
    NpyType type;
    bool fortran;
    std::vector<std::size_t> shape;
  };
  const Case cases[] = {
      {1, dict("<f16", "False", "(3, 4)"), NpyType::LongDouble, false, {3, 4}},
      {2, dict("<c32", "True", "(2, 1, 5)"), NpyType::ComplexLongDouble, true, {2, 1, 5}},
      {3, dict("|u1", "False", "()"), NpyType::Uint8, false, {}},
      {1, dict("<i8", "False", "(7,)"), NpyType::Int64, false, {7}},
      // Key order, quotes, no trailing comma, Python 2's long, blanks as padding.
      {1,
       "{\"shape\": (0L, 2), \"fortran_order\": True, \"descr\": \"<f4\"}   \n",
       NpyType::Single,
       true,
       {0, 2}},
      {1,
       "{'descr':'<c8','fortran_order':False,'shape':(1,1,)}",
       NpyType::ComplexSingle,
       false,
       {1, 1}},
  };
  for (const Case &c : cases) {
    const std::vector<std::uint8_t> bytes = npyBytes(c.major, c.text);
    const NpyHeader header = parseNpyHeader(bytes.data(), bytes.size());
    EXPECT_EQ(header.type, c.type) << c.text;
    EXPECT_EQ(header.fortranOrder, c.fortran) << c.text;
    EXPECT_EQ(header.shape, c.shape) << c.text;
    // No data follows the header here, so the data offset is the end of the buffer. Parsing must
    // succeed all the same: whether the data is present is checked by decodeNpy, not by the header
    // parser.
    EXPECT_EQ(header.dataOffset, bytes.size()) << c.text;
    // Starting from 1 gives the empty shape one element, a scalar, while a zero dimension such as
    // (0, 2) gives none.
    std::size_t count = 1;
    for (std::size_t d : c.shape) {
      count *= d;
    }
    EXPECT_EQ(header.count, count) << c.text;
    // Sizes count the slot in the file, padding included: two <c32 elements take 64 bytes,
    // although only 40 of them are value bytes.
    EXPECT_EQ(header.dataBytes, count * slotBytes(c.type)) << c.text;
  }
}

TEST(NpyHeader, RefusesWithTheProblem) {
  // The base for the cases that damage bytes rather than text; each changes one thing in it, so
  // one problem is there to report.
  const std::string good = dict("<f8", "False", "(3,)");
  std::vector<std::uint8_t> tooLong = npyBytes(2, good);
  // Bytes 8 to 11 are version 2's length, low byte first, so 00 00 01 00 reads as 65536. The
  // buffer is far shorter than that, yet the expected problem is the length limit, so the limit
  // has to be tested before truncation.
  tooLong[8] = 0x00;
  tooLong[9] = 0x00;
  tooLong[10] = 0x01;  // 65536 bytes of header
  std::vector<std::uint8_t> nonAscii = npyBytes(1, good);
  // Version 1's text starts at offset 10 with a brace and a quote, so offset 12 is the d of descr.
  // The byte check has to win over the complaint about an unknown key.
  nonAscii[12] = 0xC3;
  std::vector<std::uint8_t> cutHeader = npyBytes(1, good);
  // Only the buffer shrinks and the stored length stays, which makes this a truncation. The case
  // using good.substr instead gets a length that fits its shorter text, so it fails in the
  // grammar, right after the shape's closing parenthesis.
  cutHeader.resize(cutHeader.size() - 3);  // the length says 3 bytes more
  // All 65 dimensions are 1, so the product stays 1 and only the number of dimensions can be the
  // reason for refusal.
  std::string manyDims = "(";
  for (int i = 0; i < 65; ++i) {
    manyDims += "1, ";
  }
  manyDims += ")";
  // The two large shapes overflow at different points. 18446744073709551616 is 2^64 and does not
  // fit a single dimension; 4294967296 times 536870912 is 2^32 * 2^29 = 2^61 elements, which fits,
  // but at 8 bytes each it comes to 2^64 bytes.
  const struct {
    std::vector<std::uint8_t> bytes;
    std::string problem;
  } cases[] = {
      {{}, "not a .npy file (it does not start with \\x93NUMPY)"},
      {{0x93, 'N', 'U', 'M', 'P', 'X', 1, 0},
       "not a .npy file (it does not start with \\x93NUMPY)"},
      {{0x93, 'N', 'U', 'M', 'P', 'Y', 1}, "truncated in its header"},
      {{0x93, 'N', 'U', 'M', 'P', 'Y', 2, 0, 9, 0}, "truncated in its header"},
      {npyBytes(4, good), "format version 4.0, which this reader does not take (1.0, 2.0, 3.0)"},
      {cutHeader, "truncated in its header"},
      {npyBytes(1, good.substr(0, good.size() - 4)),
       "header is not a dictionary: expected ',' or '}' after a value"},
      {tooLong, "a header of 65536 bytes, longer than the 65535 this reader takes"},
      {nonAscii, "a header with a byte outside printable ASCII"},
      {npyBytes(1, dict(">f8", "False", "(3,)")),
       "big-endian elements ('>f8'); only little-endian ones are read"},
      {npyBytes(1, dict("|O", "False", "(3,)")),
       "an object array, which holds Python objects rather than numbers"},
      {npyBytes(1, dict("<f2", "False", "(3,)")),
       "elements of type '<f2'; only <f16, <c32, <f8, <c16, <f4, <c8 and integers are read"},
      {npyBytes(1, "{'descr': [('a', '<f8')], 'fortran_order': False, 'shape': (3,), }"),
       "a structured array (a list of fields as its type)"},
      {npyBytes(1, "{'descr': '<f8', 'fortran_order': 0, 'shape': (3,), }"),
       "fortran_order is neither True nor False"},
      {npyBytes(1, "{'descr': '<f8', 'fortran_order': False, 'shape': 3, }"),
       "header is not a dictionary: expected a tuple as the shape"},
      {npyBytes(1, dict("<f8", "False", "(3, -1)")), "the shape is not a tuple of whole numbers"},
      {npyBytes(1, dict("<f8", "False", "(3 4)")),
       "header is not a dictionary: expected ',' or ')' in the shape"},
      {npyBytes(1, dict("<f8", "False", "(18446744073709551616,)")),
       "a dimension of 2^64 or more in the shape"},
      {npyBytes(1, dict("<f8", "False", "(4294967296, 536870912)")),
       "a shape of 2^64 bytes or more"},
      {npyBytes(1, dict("<f8", "False", manyDims)), "a shape of more than 64 dimensions"},
      {npyBytes(1, "{'descr': '<f8', 'fortran_order': False}"),
       "the header lacks one of descr, fortran_order and shape"},
      {npyBytes(1, "{'descr': '<f8', 'descr': '<f8', 'fortran_order': False, 'shape': ()}"),
       "the header key 'descr' is unknown or repeated"},
      {npyBytes(1, "{'descr': '<f8', 'fortran_order': False, 'shape': (), 'x': 1}"),
       "the header key 'x' is unknown or repeated"},
      {npyBytes(1, "{'descr' '<f8', 'fortran_order': False, 'shape': ()}"),
       "header is not a dictionary: expected ':' after a key"},
      {npyBytes(1, "{'descr': '<f8', 'fortran_order': False, 'shape': ()} x"),
       "the header has text after its dictionary"},
      {npyBytes(1, "['descr']"), "header is not a dictionary: expected '{'"},
      {npyBytes(1, "{'descr"), "header is not a dictionary: a text without its closing quote"},
  };
  for (const auto &c : cases) {
    // The whole text must match, so a reworded message in the reader needs the same change here.
    // An accepted header gives an empty text, which matches no row.
    EXPECT_EQ(problemOf(c.bytes), c.problem);
  }
}

// A value's magnitude back as a whole number (every value here is one).
std::uint64_t wholeAt(const std::vector<std::uint8_t> &block, std::size_t i) {
  // Decoded blocks are packed at 10 bytes per element, without the file's padding to 16. The bytes
  // are copied out rather than read in place, and the sign is dropped.
  Ext80 value;
  std::memcpy(value.data(), block.data() + 10 * i, 10);
  return wholeMagnitude(value).value();
}

TEST(NpyValues, ComeOutColumnMajorFromEitherOrder) {
  // Element k of the file holds k; the reference is the index arithmetic of
  // each order written out.
  const std::vector<std::size_t> shape = {2, 3, 4};
  std::vector<std::uint8_t> data;
  // Each k is below 256, so the high byte of its little-endian 16-bit element is zero.
  for (std::uint16_t k = 0; k < 24; ++k) {
    data.push_back(static_cast<std::uint8_t>(k));
    data.push_back(0);
  }
  for (const bool fortran : {false, true}) {
    const std::vector<std::uint8_t> bytes =
        npyBytes(1, dict("<u2", fortran ? "True" : "False", "(2, 3, 4)"), data);
    const NpyHeader header = parseNpyHeader(bytes.data(), bytes.size());
    // 24 elements of 10 bytes. The type is real, so the decoder gets no imaginary block.
    std::vector<std::uint8_t> real(240);
    decodeNpyValues(header, bytes.data() + header.dataOffset, real.data(), nullptr);
    for (std::size_t i0 = 0; i0 < 2; ++i0) {
      for (std::size_t i1 = 0; i1 < 3; ++i1) {
        for (std::size_t i2 = 0; i2 < 4; ++i2) {
          // Column-major steps for 2x3x4 are 1, 2 and 2*3 = 6; row-major steps are 3*4 = 12, 4 and
          // 1. Index (1, 0, 2) lands at output 1 + 12 = 13, which must hold 12 + 2 = 14 from a
          // row-major file and 13 from a column-major one.
          const std::size_t out = i0 + 2 * i1 + 6 * i2;
          const std::size_t in = fortran ? out : i0 * 12 + i1 * 4 + i2;
          EXPECT_EQ(wholeAt(real, out), in) << fortran << i0 << i1 << i2;
        }
      }
    }
  }
}

TEST(NpyValues, ComplexPartsAndPaddingAndWidening) {
  // <c32: each part's 10 bytes, whatever the 6 after them hold.
  std::vector<std::uint8_t> slots(64, 0xEE);
  // Low byte first: significand 2^63 and exponent field 0x3FFF, which is 1.0.
  const Ext80 one = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F};
  // Exponent field 0x7FFF with the top fraction bit clear and other fraction bits set, a
  // signalling NaN. Quieting it on the way would turn the byte 0xA0 into 0xE0, which the byte
  // comparisons below would catch.
  const Ext80 snan = {1, 0, 0, 0, 0, 0, 0, 0xA0, 0xFF, 0x7F};
  // Parts alternate real and imaginary in 16-byte slots. Slots 0 and 3 get 1.0, the others the
  // NaN, so the elements are (1, NaN) and (NaN, 1).
  for (std::size_t i = 0; i < 4; ++i) {
    std::memcpy(slots.data() + 16 * i, (i % 3 == 0 ? one : snan).data(), 10);
  }
  std::vector<std::uint8_t> bytes = npyBytes(1, dict("<c32", "False", "(2,)"), slots);
  NpyHeader header = parseNpyHeader(bytes.data(), bytes.size());
  std::vector<std::uint8_t> real(20);
  std::vector<std::uint8_t> imag(20);
  decodeNpyValues(header, bytes.data() + header.dataOffset, real.data(), imag.data());
  EXPECT_EQ(std::memcmp(real.data(), one.data(), 10), 0);
  EXPECT_EQ(std::memcmp(imag.data(), snan.data(), 10), 0);
  EXPECT_EQ(std::memcmp(real.data() + 10, snan.data(), 10), 0);
  EXPECT_EQ(std::memcmp(imag.data() + 10, one.data(), 10), 0);

  // Signed integers of every width at their ends, exactly.
  const struct {
    const char *descr;
    std::vector<std::uint8_t> bytes;
    bool negative;
    std::uint64_t magnitude;
  } integers[] = {
      {"|i1", {0x80}, true, 128},
      {"<i2", {0xFF, 0xFF}, true, 1},
      {"<i4", {0x00, 0x00, 0x00, 0x80}, true, 2147483648u},
      {"<i8", {0, 0, 0, 0, 0, 0, 0, 0x80}, true, 9223372036854775808u},
      {"<i8", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, false, 9223372036854775807u},
      {"<u8", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, false, 18446744073709551615u},
      {"<u4", {0xFF, 0xFF, 0xFF, 0xFF}, false, 4294967295u},
  };
  // The shape "()" makes each case a single element, so only the first 10 bytes of the reused real
  // block matter.
  for (const auto &c : integers) {
    bytes = npyBytes(1, dict(c.descr, "False", "()"), c.bytes);
    header = parseNpyHeader(bytes.data(), bytes.size());
    decodeNpyValues(header, bytes.data() + header.dataOffset, real.data(), nullptr);
    Ext80 value;
    std::memcpy(value.data(), real.data(), 10);
    // Sign and magnitude are checked apart because the magnitude of the lowest 64-bit integer,
    // 2^63, fits only the unsigned type.
    EXPECT_EQ(decodeExtended(value).negative, c.negative) << c.descr;
    EXPECT_EQ(wholeMagnitude(value), c.magnitude) << c.descr;
  }
}

TEST(NpyFile, DataMustFillTheRestAndFitTheBudget) {
  const std::string text = dict("<f8", "False", "(2, 2)");
  const std::vector<std::uint8_t> data(32, 0);
  std::vector<std::size_t> seenDims;
  // Stands in for the caller that owns the result's memory. Recording the dimensions also shows
  // whether the decoder got as far as asking for blocks.
  const NpyAllocate allocate = [&](const std::vector<std::size_t> &dims, bool complex) {
    EXPECT_FALSE(complex);
    seenDims = dims;
    // Static, because the returned pointers must stay valid after the lambda ends. Its 40 bytes
    // are exactly the four decoded elements.
    static std::vector<std::uint8_t> block(40);
    return NpyBlocks{block.data(), nullptr};
  };
  const auto problem = [&](const std::vector<std::uint8_t> &bytes, std::uint64_t limit) {
    // A fresh budget for each call, so no charge carries over from one case to the next.
    MemoryBudget budget(limit);
    try {
      decodeNpy(bytes.data(), bytes.size(), budget, allocate);
    } catch (const NotationError &error) {
      return error.reason();
    }
    return std::string();
  };
  std::vector<std::uint8_t> bytes = npyBytes(1, text, data);
  EXPECT_EQ(problem(bytes, 1000), "");
  EXPECT_EQ(seenDims, (std::vector<std::size_t>{2, 2}));
  // Cleared after the one successful call, so the final check speaks for the refused files alone.
  seenDims.clear();
  // The budget is charged for the decoded size, 4 * 10 = 40 bytes, not the 32 in the file, so a
  // limit of 39 is one byte short.
  EXPECT_EQ(problem(bytes, 39), "not enough memory for a 2x2 array (40 bytes)");
  bytes.pop_back();
  EXPECT_EQ(problem(bytes, 1000), "truncated: its data takes 32 bytes, it holds 31");
  // The pop above left 31 data bytes; two more make 33, one past the 32 that the shape needs.
  bytes.push_back(0);
  bytes.push_back(0);
  EXPECT_EQ(problem(bytes, 1000), "1 bytes after its data");
  EXPECT_TRUE(seenDims.empty());  // no refused file asked for blocks
}

// Shapes with fewer than two dimensions are filled up with ones at the end, and trailing ones
// beyond the second dimension are dropped. A 1 in the middle stays, as in (2, 1, 3), since
// removing it would move the dimension after it.
TEST(NpyArrayDims, AsTheClassHoldsThem) {
  const struct {
    std::vector<std::size_t> shape;
    std::vector<std::size_t> dims;
  } cases[] = {
      {{}, {1, 1}},     {{5}, {5, 1}},       {{0}, {0, 1}},
      {{3, 4}, {3, 4}}, {{2, 1, 1}, {2, 1}}, {{2, 1, 3}, {2, 1, 3}},
  };
  for (const auto &c : cases) {
    NpyHeader header;
    header.shape = c.shape;
    EXPECT_EQ(npyArrayDims(header), c.dims);
  }
}

TEST(NpyWriter, HeaderAndSlotsAsNumpyLaysThemOut) {
  const struct {
    std::vector<std::size_t> dims;
    bool complex;
    std::string dict;
  } cases[] = {
      {{3, 4}, false, "{'descr': '<f16', 'fortran_order': True, 'shape': (3, 4), }"},
      {{2, 1, 5}, true, "{'descr': '<c32', 'fortran_order': True, 'shape': (2, 1, 5), }"},
      {{0, 0}, false, "{'descr': '<f16', 'fortran_order': True, 'shape': (0, 0), }"},
  };
  for (const auto &c : cases) {
    const std::string header = npyLongDoubleHeader(c.dims, c.complex);
    // The multiple of 64 covers the whole header, the 10 bytes before the text included, so the
    // data starts on a 64-byte boundary of the file.
    EXPECT_EQ(header.size() % 64, 0u);
    // The explicit length 8 keeps the final zero byte, at which a plain literal would end.
    EXPECT_EQ(header.substr(0, 8), std::string("\x93NUMPY\x01\x00", 8));
    // The stored length leaves out the 10 bytes before the text. Each char becomes unsigned first,
    // since a negative one would spread its sign over the result.
    EXPECT_EQ(static_cast<std::size_t>(static_cast<std::uint8_t>(header[8]) |
                                       static_cast<std::uint8_t>(header[9]) << 8),
              header.size() - 10);
    EXPECT_EQ(header.substr(10, c.dict.size()), c.dict);
    // The first character after the dictionary that is not a blank must be the last of the header,
    // so the padding is blanks only and the newline comes once, at the end.
    EXPECT_EQ(header.find_first_not_of(' ', 10 + c.dict.size()), header.size() - 1);
    EXPECT_EQ(header.back(), '\n');
  }

  std::vector<std::uint8_t> real(20);
  std::vector<std::uint8_t> imag(20);
  // Real bytes run from 1 to 20 and imaginary ones from 101 to 120, all different and none zero,
  // so a misplaced byte or one taken for padding shows.
  for (std::size_t i = 0; i < 20; ++i) {
    real[i] = static_cast<std::uint8_t>(i + 1);
    imag[i] = static_cast<std::uint8_t>(101 + i);
  }
  // Filled with a nonzero byte so that padding the writer leaves untouched fails the check for
  // zero.
  std::vector<std::uint8_t> slots(64, 0xEE);
  encodeNpyValues(real.data(), imag.data(), 2, slots.data());
  for (std::size_t i = 0; i < 64; ++i) {
    // Each element takes 32 bytes, real slot first. For i = 53 the element is 1, 53 % 32 = 21
    // makes it imaginary, and the offset is 5, so 101 + 10 + 5 = 116 is expected, which is
    // imag[15].
    const std::size_t value = i / 32;
    const bool imaginary = i % 32 >= 16;
    const std::size_t at = i % 16;
    const std::uint8_t expected =
        at >= 10 ? 0 : static_cast<std::uint8_t>((imaginary ? 101 : 1) + 10 * value + at);
    EXPECT_EQ(slots[i], expected) << i;
  }
}

}  // namespace
}  // namespace notation
