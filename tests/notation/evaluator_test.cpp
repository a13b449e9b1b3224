// Operand expressions: MATLAB's spacing rules in brackets, literals, the
// conversions, and what reaches the host. Expected values are worked by hand
// (bit patterns from the formats' definitions, MATLAB's documented rules).
#include "evaluator.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "host_array.hpp"
#include "notation_error.hpp"

namespace notation {
namespace {

// The two pointers select vector's iterator-range constructor, so the dimensions are copied and
// the result outlives the array. The rank is part of what is compared: {2, 3} and {2, 3, 1}
// differ.
std::vector<mwSize> dimsOf(const mxArray *array) {
  return {mxGetDimensions(array), mxGetDimensions(array) + mxGetNumberOfDimensions(array)};
}

// Comparing bits rather than values tells -0 from 0 and lets a NaN equal itself when sign and
// payload match; == on doubles does neither.
std::uint64_t bitsOf(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// A null pointer gives an empty vector whatever the count, which keeps the iterator arithmetic
// away from null. The count is the caller's to get right: for a sparse array it is the number of
// stored values, not of elements.
std::vector<double> block(const double *data, std::size_t count) {
  return data == nullptr ? std::vector<double>{} : std::vector<double>(data, data + count);
}

// The storage array of an extended object made from `text`.
const mxArray *storageOf(const mexhost::ArrayPtr &object) {
  // EXPECT and not ASSERT, because ASSERT's bare return does not compile in a function that
  // returns a value. A wrong class is therefore recorded and execution goes on.
  EXPECT_TRUE(mxIsClass(object.get(), "extended"));
  // The pointer is borrowed from the object, so the caller must keep the ArrayPtr alive while
  // using it. It is null where the property was not set.
  return mxGetFieldByNumber(object.get(), 0, 0);
}

// Gives each stored value as hex text, in storage order. Storage is a plain byte array with ten
// bytes to a value, so dimensions [10,2,1] make 20 elements and 2 strings.
std::vector<std::string> rawValues(const mxArray *storage, bool imaginary) {
  const auto *bytes =
      static_cast<const std::uint8_t *>(imaginary ? mxGetImagData(storage) : mxGetData(storage));
  std::vector<std::string> values;
  // Real storage has no imaginary block; the null test then yields an empty list, which is what an
  // empty `imag` in the case tables expects. The division drops an incomplete last value, so the
  // dimensions have to be checked separately.
  for (std::size_t i = 0; bytes != nullptr && i < mxGetNumberOfElements(storage) / 10; ++i) {
    Ext80 value;
    std::memcpy(value.data(), bytes + 10 * i, 10);
    values.push_back(rawHex(value));
  }
  return values;
}

// Each operand is evaluated, turned into a host array and compared in class, dimensions, real bits
// and imaginary values. The cases turn on where a space stands next to a sign: "[1 - 2i]" is one
// complex element, while "[1 -2i]" is two.
TEST(NotationOperand, BracketSpacingFollowsMatlab) {
  struct Case {
    const char *text;
    std::vector<mwSize> dims;
    std::vector<double> real;  // column-major
    std::vector<double> imag;  // empty: a real array
  };
  // Elements are listed down the columns, so "[1,2;3,4]" is expected as 1, 3, 2, 4. In "[1 -2i]"
  // the second element is the literal 0+2i negated, which makes its real part -0.0 and its
  // imaginary part -2; the first element gets an imaginary 0.
  const Case cases[] = {
      {"[1 -2]", {1, 2}, {1, -2}, {}},
      {"[1 - 2i]", {1, 1}, {1}, {-2}},
      {"[1 -2i]", {1, 2}, {1, -0.0}, {0, -2}},
      {"[1 +2i]", {1, 2}, {1, 0}, {0, 2}},
      {"[1+2i 3]", {1, 2}, {1, 3}, {2, 0}},
      {"[-1 -2]", {1, 2}, {-1, -2}, {}},
      {"[ 1 , 2 ]", {1, 2}, {1, 2}, {}},
      {"[1,2;3,4]", {2, 2}, {1, 3, 2, 4}, {}},
      {"[1 2; 3 4]", {2, 2}, {1, 3, 2, 4}, {}},
      {"[1;2;3]", {3, 1}, {1, 2, 3}, {}},
      {"[1;2;]", {2, 1}, {1, 2}, {}},
      {"[1e3 -1e-3]", {1, 2}, {1000, -0.001}, {}},
      {"[zeros(1,2) ones(1,2)]", {1, 4}, {0, 0, 1, 1}, {}},
      // A name then a space and "(": two elements, as in MATLAB.
      {"[zeros (2)]", {1, 2}, {0, 2}, {}},
      {"[zeros(1, 2)]", {1, 2}, {0, 0}, {}},
      {"[[1;2] [3;4]]", {2, 2}, {1, 2, 3, 4}, {}},
      {"[[1 2]; 3 4]", {2, 2}, {1, 3, 2, 4}, {}},
      {"[[] 1 []]", {1, 1}, {1}, {}},
      {"[]", {0, 0}, {}, {}},
      {"[;]", {0, 0}, {}, {}},
      {"(3+4i)", {1, 1}, {3}, {4}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    const mexhost::ArrayPtr array = makeArray(evaluateOperand(c.text));
    EXPECT_EQ(mxGetClassID(array.get()), mxDOUBLE_CLASS);
    EXPECT_EQ(dimsOf(array.get()), c.dims);
    const std::size_t count = mxGetNumberOfElements(array.get());
    const std::vector<double> real = block(mxGetPr(array.get()), count);
    // The sizes must agree before the loop indexes both vectors; an ASSERT ends the test here
    // instead of reading past the shorter one.
    ASSERT_EQ(real.size(), c.real.size());
    for (std::size_t i = 0; i < count; ++i) {
      // Bitwise, so that the -0.0 expected from "[1 -2i]" is not satisfied by +0.
      EXPECT_EQ(bitsOf(real[i]), bitsOf(c.real[i])) << "element " << i;
    }
    EXPECT_EQ(mxIsComplex(array.get()), !c.imag.empty());
    if (!c.imag.empty()) {
      // This compares doubles by value, so unlike the real part it does not tell 0 from -0 in the
      // imaginary one.
      EXPECT_EQ(block(mxGetPi(array.get()), count), c.imag);
    }
  }
}

TEST(NotationOperand, DoubleLiteralsAndSpecialValues) {
  struct Case {
    const char *text;
    std::uint64_t real;
    std::uint64_t imag;  // 1: no imaginary part
  };
  // A marker rather than an expected value: as bits, 1 is the smallest denormal double, which no
  // case here has as its imaginary part. Zero could not serve, since "NaN+0i" expects an imaginary
  // part of exactly zero bits.
  const std::uint64_t none = 1;
  const Case cases[] = {
      {"NaN", 0xFFF8000000000000u, none},  // MATLAB's NaN has the sign bit set
      {"-NaN", 0x7FF8000000000000u, none},
      {"nan", 0xFFF8000000000000u, none},
      {"Inf", 0x7FF0000000000000u, none},
      {"-Inf", 0xFFF0000000000000u, none},
      {"-0", 0x8000000000000000u, none},
      {"0.1", 0x3FB999999999999Au, none},
      {"0x1.8p3", 0x4028000000000000u, none},
      {"1e400", 0x7FF0000000000000u, none},
      {"4.9e-324", 0x0000000000000001u, none},
      {"3+4i", 0x4008000000000000u, 0x4010000000000000u},
      {"3 - 4i", 0x4008000000000000u, 0xC010000000000000u},
      {"Inf-1i", 0x7FF0000000000000u, 0xBFF0000000000000u},
      {"2j", 0x0000000000000000u, 0x4000000000000000u},
      // A sign before an imaginary literal changes both parts, as MATLAB's minus.
      {"-2i", 0x8000000000000000u, 0xC000000000000000u},
      {"NaN+0i", 0xFFF8000000000000u, 0x0000000000000000u},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    const mexhost::ArrayPtr array = makeArray(evaluateOperand(c.text));
    ASSERT_EQ(mxGetClassID(array.get()), mxDOUBLE_CLASS);
    ASSERT_EQ(mxGetNumberOfElements(array.get()), 1u);
    EXPECT_EQ(bitsOf(mxGetPr(array.get())[0]), c.real);
    // Whether an imaginary part exists is checked on its own, and must hold before element 0 of
    // that part is read below.
    ASSERT_EQ(mxIsComplex(array.get()), c.imag != none);
    if (c.imag != none) {
      EXPECT_EQ(bitsOf(mxGetPi(array.get())[0]), c.imag);
    }
  }
}

TEST(NotationOperand, ConversionsRoundAndSaturateAsMatlab) {
  struct Case {
    const char *text;
    mxClassID id;
    // One type for every class's result. With a 64-bit significand it holds the extremes of int64
    // and uint64 exactly; a double would round 18446744073709551615 up to 2^64.
    long double expected;
  };
  // Integers are rounded first and then held to the range: 127.5 becomes 128, then 127. Singles go
  // to the nearest, ties to even: 16777217 lies midway between 16777216 and 16777218 and takes the
  // first, while 16777219 lies midway between 16777218 and 16777220 and takes the second.
  const Case cases[] = {
      {"int8(2.5)", mxINT8_CLASS, 3},  // half away from zero
      {"int8(-2.5)", mxINT8_CLASS, -3},
      {"int8(127.5)", mxINT8_CLASS, 127},
      {"int8(-128.5)", mxINT8_CLASS, -128},
      {"int8(-Inf)", mxINT8_CLASS, -128},
      {"int8(NaN)", mxINT8_CLASS, 0},
      {"uint8(-1)", mxUINT8_CLASS, 0},
      {"uint8(255.4)", mxUINT8_CLASS, 255},
      {"uint8(300)", mxUINT8_CLASS, 255},
      {"int16(-32768.6)", mxINT16_CLASS, -32768},
      {"uint16(65535.5)", mxUINT16_CLASS, 65535},
      {"int32(2147483647.5)", mxINT32_CLASS, 2147483647},
      {"int32(-2147483648.5)", mxINT32_CLASS, -2147483648.0L},
      {"uint32(4294967295.49)", mxUINT32_CLASS, 4294967295.0L},
      {"int64(9.3e18)", mxINT64_CLASS, 9223372036854775807.0L},
      {"int64(-9.3e18)", mxINT64_CLASS, -9223372036854775808.0L},
      {"uint64(1.8e19)", mxUINT64_CLASS, 18000000000000000000.0L},
      {"uint64(2e19)", mxUINT64_CLASS, 18446744073709551615.0L},
      {"uint64(-0.5)", mxUINT64_CLASS, 0},
      // Inside extended() the literal keeps all 64 bits, and so does int64.
      {"double(int64(extended(9223372036854775807)))", mxDOUBLE_CLASS, 9223372036854775808.0L},
      {"single(16777217)", mxSINGLE_CLASS, 16777216},  // tie to even
      {"single(16777219)", mxSINGLE_CLASS, 16777220},
      {"single(0x1.fffffefffp127)", mxSINGLE_CLASS, 0x1.fffffep127L},
      {"single(0x1.ffffffp127)", mxSINGLE_CLASS, INFINITY},  // the midpoint overflows
      {"single(1e-46)", mxSINGLE_CLASS, 0},
      {"logical(2)", mxLOGICAL_CLASS, 1},
      {"logical(-0)", mxLOGICAL_CLASS, 0},
      {"logical(-Inf)", mxLOGICAL_CLASS, 1},
      {"double('A')", mxDOUBLE_CLASS, 65},
      {"true", mxLOGICAL_CLASS, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    const mexhost::ArrayPtr array = makeArray(evaluateOperand(c.text));
    // The switch below picks a pointer type from the expected class, so the actual class has to
    // match before any data is read through it.
    ASSERT_EQ(mxGetClassID(array.get()), c.id);
    ASSERT_EQ(mxGetNumberOfElements(array.get()), 1u);
    const void *data = mxGetData(array.get());
    long double got = 0;
    switch (c.id) {
      case mxINT8_CLASS:
        got = *static_cast<const std::int8_t *>(data);
        break;
      case mxUINT8_CLASS:
        got = *static_cast<const std::uint8_t *>(data);
        break;
      case mxINT16_CLASS:
        got = *static_cast<const std::int16_t *>(data);
        break;
      case mxUINT16_CLASS:
        got = *static_cast<const std::uint16_t *>(data);
        break;
      case mxINT32_CLASS:
        got = *static_cast<const std::int32_t *>(data);
        break;
      case mxUINT32_CLASS:
        got = *static_cast<const std::uint32_t *>(data);
        break;
      case mxINT64_CLASS:
        got = static_cast<long double>(*static_cast<const std::int64_t *>(data));
        break;
      case mxUINT64_CLASS:
        got = static_cast<long double>(*static_cast<const std::uint64_t *>(data));
        break;
      case mxSINGLE_CLASS:
        got = *static_cast<const float *>(data);
        break;
      case mxDOUBLE_CLASS:
        got = *static_cast<const double *>(data);
        break;
      case mxLOGICAL_CLASS:
        // Reduced to 0 or 1, so the check is on truth and not on the byte stored.
        got = *static_cast<const mxLogical *>(data) ? 1 : 0;
        break;
      default:
        // FAIL returns from the test body, so a case with a class not listed above also stops the
        // cases after it. A new class in the table needs its own branch here.
        FAIL() << "unexpected class";
    }
    // Compared by value: infinities compare equal, as the overflowing single needs, but a NaN
    // expectation could not pass.
    EXPECT_EQ(got, c.expected);
  }
}

// Checks the object's storage byte for byte. 1.00000000000000000006 exceeds 1 by 6e-20, more than
// half the 2^-63 spacing there (about 5.4e-20), so it rounds up to the next value;
// 0x1.0000000000000001p0 is exactly half a step above 1, and the tie goes to the even significand,
// 1.
TEST(NotationOperand, ExtendedLiteralsAreReadStraightIntoEightyBits) {
  struct Case {
    const char *text;
    // The ten bytes of a value come first, followed by the dimensions of the extended array
    // itself: a 2x1 column is stored as [10,2,1].
    std::vector<mwSize> storageDims;
    std::vector<std::string> real;
    std::vector<std::string> imag;  // empty: real storage
  };
  // Bytes in storage order, lowest first: eight of significand, then two holding the exponent and
  // the sign.
  const std::string one = "0000000000000080FF3F";
  const std::string two = "00000000000000800040";
  const std::string zero = "00000000000000000000";
  const Case cases[] = {
      {"extended(1)", {10, 1, 1}, {one}, {}},
      {"extended([1;2])", {10, 2, 1}, {one, two}, {}},
      {"extended([1 2])", {10, 1, 2}, {one, two}, {}},
      {"extended(1.00000000000000000006)", {10, 1, 1}, {"0100000000000080FF3F"}, {}},
      // A literal inside double() is first read into 80 bits, then rounded once.
      {"extended(double(1.00000000000000000006))", {10, 1, 1}, {one}, {}},
      {"extended(0.1)", {10, 1, 1}, {"CDCCCCCCCCCCCCCCFB3F"}, {}},
      {"extended(double(0.1))", {10, 1, 1}, {"00D0CCCCCCCCCCCCFB3F"}, {}},
      {"extended(single(0.1))", {10, 1, 1}, {"0000000000CDCCCCFB3F"}, {}},
      {"extended(0x1.0000000000000001p0)", {10, 1, 1}, {one}, {}},
      {"extended(NaN)", {10, 1, 1}, {"00000000000000C0FFFF"}, {}},
      {"extended(-NaN)", {10, 1, 1}, {"00000000000000C0FF7F"}, {}},
      {"extended(NaN(1,1))", {10, 1, 1}, {"00000000000000C0FFFF"}, {}},
      {"extended(single(NaN))", {10, 1, 1}, {"00000000000000C0FFFF"}, {}},
      {"extended(-Inf)", {10, 1, 1}, {"0000000000000080FFFF"}, {}},
      {"extended(-0)", {10, 1, 1}, {"00000000000000000080"}, {}},
      {"extended(int8(300))", {10, 1, 1}, {"00000000000000FE0540"}, {}},
      {"extended(zeros(3,1))", {10, 3, 1}, {zero, zero, zero}, {}},
      {"extended(true)", {10, 1, 1}, {one}, {}},
      // A signalling NaN and an unnormal, as written.
      {"extended([#0100000000000000FF7F; -#0000000000000000FF3F])",
       {10, 2, 1},
       {"0100000000000000FF7F", "0000000000000000FFBF"},
       {}},
      {"extended(1e99999)", {10, 1, 1}, {"0000000000000080FF7F"}, {}},
      {"extended(1e-5000)", {10, 1, 1}, {zero}, {}},
      {"extended([1;2], [0;1])", {10, 2, 1}, {one, two}, {zero, one}},
      {"extended(1, 0)", {10, 1, 1}, {one}, {zero}},
      {"extended(2+1i)", {10, 1, 1}, {two}, {one}},
      {"extended(complex(1, 0))", {10, 1, 1}, {one}, {zero}},
      {"extended()", {10, 0, 0}, {}, {}},
      {"reshape(extended([1;2;1]), 3)", {10, 3}, {one, two, one}, {}},
      {"reshape(extended([1 2]), 2, 1, 1)", {10, 2, 1, 1}, {one, two}, {}},
      {"reshape(extended([1 2 1 2]), 2, [])", {10, 2, 2}, {one, two, one, two}, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    const mexhost::ArrayPtr object = makeArray(evaluateOperand(c.text));
    ASSERT_STREQ(mxGetClassName(object.get()), "extended");
    const mxArray *storage = storageOf(object);
    // storageOf passes a null field through, and the calls below need a real array.
    ASSERT_NE(storage, nullptr);
    EXPECT_EQ(mxGetClassID(storage), mxINT8_CLASS);
    EXPECT_EQ(dimsOf(storage), c.storageDims);
    EXPECT_EQ(rawValues(storage, false), c.real);
    // Complexity follows how the value was made, not its contents: "extended(1, 0)" keeps an
    // imaginary block of zeros.
    EXPECT_EQ(mxIsComplex(storage), !c.imag.empty());
    EXPECT_EQ(rawValues(storage, true), c.imag);
  }
}

// One literal alone, as the class's constructor reads text: one sign at most.
// Operands keep MATLAB's reading of a run of signs (--1 is 1 there).
TEST(NotationOperand, ALiteralAloneTakesOneSign) {
  const struct {
    const char *text;
    const char *bits;  // nullptr: refused
  } cases[] = {
      {"1", "0000000000000080FF3F"},
      {" - 1 ", "0000000000000080FFBF"},
      {"+1", "0000000000000080FF3F"},
      {"-Inf", "0000000000000080FFFF"},
      {"-0x1p1", "000000000000008000C0"},
      {"-#0000000000000080FF3F", "0000000000000080FFBF"},
      {"--1", nullptr},
      {"-+-1", nullptr},
      {"+-1", nullptr},
      {"- -1", nullptr},
      {"++Inf", nullptr},
      {"1+2", nullptr},
      {"3i", nullptr},
      {"-", nullptr},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    // The null test has to come first, since comparing a std::string with a null char pointer is
    // undefined.
    if (c.bits == nullptr) {
      EXPECT_THROW(readLiteral(c.text), NotationError);
    } else {
      EXPECT_EQ(rawHex(readLiteral(c.text)), c.bits);
    }
  }
  // The same runs of signs inside an operand: the two minuses in each cancel and the plus changes
  // nothing, leaving 1 and 2. The object is kept in a variable because the storage pointer refers
  // into it.
  const mexhost::ArrayPtr object = makeArray(evaluateOperand("extended([--1; -+-2])"));
  EXPECT_EQ(rawValues(storageOf(object), false),
            (std::vector<std::string>{"0000000000000080FF3F", "00000000000000800040"}));
}

TEST(NotationOperand, OtherConstructions) {
  // The doubled quote stands for one character, so the text is i, t, ', s: four characters with
  // the quote at index 2.
  const mexhost::ArrayPtr text = makeArray(evaluateOperand("'it''s'"));
  EXPECT_EQ(mxGetClassID(text.get()), mxCHAR_CLASS);
  EXPECT_EQ(dimsOf(text.get()), (std::vector<mwSize>{1, 4}));
  EXPECT_EQ(mxGetChars(text.get())[2], '\'');
  // Empty text is 0x0 here, not 1x0. The temporary array lives until the full expression ends, and
  // dimsOf has copied the dimensions by then.
  EXPECT_EQ(dimsOf(makeArray(evaluateOperand("''")).get()), (std::vector<mwSize>{0, 0}));

  struct Shape {
    const char *text;
    mxClassID id;
    std::vector<mwSize> dims;
  };
  // Ones past the second dimension are dropped, so "zeros(2,3,1)" is 2x3, but a one in the middle
  // stays, as in 2x1x4; a negative size counts as 0. Extended storage differs: the table above
  // expects [10,2,1,1] with its trailing ones kept. The last case spreads a scalar imaginary part
  // over both elements and keeps the int16 class.
  const Shape shapes[] = {
      {"zeros(3)", mxDOUBLE_CLASS, {3, 3}},
      {"zeros()", mxDOUBLE_CLASS, {1, 1}},
      {"zeros(2,3,1)", mxDOUBLE_CLASS, {2, 3}},
      {"zeros(2,1,4)", mxDOUBLE_CLASS, {2, 1, 4}},
      {"zeros([2 3])", mxDOUBLE_CLASS, {2, 3}},
      {"zeros(-1, 2)", mxDOUBLE_CLASS, {0, 2}},
      {"ones(2,3,'int8')", mxINT8_CLASS, {2, 3}},
      {"rand(2,5)", mxDOUBLE_CLASS, {2, 5}},
      {"reshape([1 2 3 4 5 6], 3, 2)", mxDOUBLE_CLASS, {3, 2}},
      {"reshape([1 2 3 4], 2, 1, 2, 1)", mxDOUBLE_CLASS, {2, 1, 2}},
      {"cell(2)", mxCELL_CLASS, {2, 2}},
      {"{}", mxCELL_CLASS, {0, 0}},
      {"{1, 'a'; 2, 'b'}", mxCELL_CLASS, {2, 2}},
      {"struct()", mxSTRUCT_CLASS, {1, 1}},
      {"@sin", mxFUNCTION_CLASS, {1, 1}},
      {"complex([1 2], [0 0])", mxDOUBLE_CLASS, {1, 2}},
      {"complex(int16([1 2]), 3)", mxINT16_CLASS, {1, 2}},
  };
  for (const Shape &s : shapes) {
    SCOPED_TRACE(s.text);
    const mexhost::ArrayPtr array = makeArray(evaluateOperand(s.text));
    EXPECT_EQ(mxGetClassID(array.get()), s.id);
    EXPECT_EQ(dimsOf(array.get()), s.dims);
  }

  // The values are random, so only their range, 0 included and 1 excluded, can be checked.
  const mexhost::ArrayPtr random = makeArray(evaluateOperand("rand(1, 1000)"));
  const double *values = mxGetPr(random.get());
  for (std::size_t i = 0; i < 1000; ++i) {
    ASSERT_TRUE(values[i] >= 0 && values[i] < 1) << values[i];
  }
  // Catches a generator that repeats one constant, which the range check alone would accept.
  EXPECT_NE(values[0], values[1]);

  // An imaginary part given explicitly is kept even when all of it is zero.
  const mexhost::ArrayPtr complexZero = makeArray(evaluateOperand("complex([1 2], [0 0])"));
  EXPECT_TRUE(mxIsComplex(complexZero.get()));

  const mexhost::ArrayPtr structure = makeArray(evaluateOperand("struct('a', [1 2])"));
  // Field 0 is read next, so its existence has to be certain first.
  ASSERT_EQ(mxGetNumberOfFields(structure.get()), 1);
  EXPECT_STREQ(mxGetFieldNameByNumber(structure.get(), 0), "a");
  EXPECT_EQ(mxGetNumberOfElements(mxGetFieldByNumber(structure.get(), 0, 0)), 2u);
  EXPECT_EQ(mxGetNumberOfFields(makeArray(evaluateOperand("struct()")).get()), 0);

  // Compressed columns: the values run down column 0 and then column 1, giving 7 and 5 with rows 1
  // and 0. Entry k of the column starts counts the values stored before column k, so entry 1 is 1
  // and entry 2 is the total, 2. That total is the count passed to block, not the 6 elements of
  // the full matrix.
  const mexhost::ArrayPtr sparse = makeArray(evaluateOperand("sparse([0 5; 7 0; 0 0])"));
  ASSERT_TRUE(mxIsSparse(sparse.get()));
  EXPECT_EQ(dimsOf(sparse.get()), (std::vector<mwSize>{3, 2}));
  EXPECT_EQ(block(mxGetPr(sparse.get()), 2), (std::vector<double>{7, 5}));
  EXPECT_EQ(mxGetIr(sparse.get())[0], 1u);
  EXPECT_EQ(mxGetIr(sparse.get())[1], 0u);
  EXPECT_EQ(mxGetJc(sparse.get())[1], 1u);
  EXPECT_EQ(mxGetJc(sparse.get())[2], 2u);

  // The value lands in field 0, and that field is named "extended" even when the class is "foo".
  const mexhost::ArrayPtr object = makeArray(evaluateOperand("object('foo', int8([1 2]))"));
  EXPECT_TRUE(mxIsClass(object.get(), "foo"));
  ASSERT_NE(mxGetFieldByNumber(object.get(), 0, 0), nullptr);
  EXPECT_EQ(mxGetClassID(mxGetFieldByNumber(object.get(), 0, 0)), mxINT8_CLASS);
  EXPECT_STREQ(mxGetFieldNameByNumber(object.get(), 0), "extended");
  // Without a value the object still exists with its class, but its field reads as null; this is
  // the case in which storageOf returns null.
  const mexhost::ArrayPtr unset = makeArray(evaluateOperand("object('extended')"));
  EXPECT_TRUE(mxIsClass(unset.get(), "extended"));
  EXPECT_EQ(mxGetFieldByNumber(unset.get(), 0, 0), nullptr);
}

// Refusal has to come from evaluateOperand itself, as makeArray is not called here. Several texts
// are near misses of accepted ones: "[1 - 2]" against "[1 - 2i]", the empty text against "[]", and
// "reshape([1 2], 2)" against the single dimension that reshape takes for an extended array.
TEST(NotationOperand, MalformedExpressionsAreRefused) {
  for (const char *text : {
           "[1 - 2]",                // no arithmetic but the complex literal
           "1+2",                    //
           "2i+3",                   //
           "-zeros(2)",              // a sign belongs to a number
           "[1+ 2]",                 //
           "#0000000000000080FF3F",  // raw values only inside extended()
           "extended(#0000000000000080FF3)",
           "foo(1)",      //
           "[1 2; 3]",    //
           "'abc",        //
           "[1 2]'",      //
           "3abc",        //
           "1.2.3",       //
           "zeros(1.5)",  //
           "zeros(NaN)",  //
           "reshape([1 2 3], 2, 2)",
           "reshape([1 2], 2)",
           "logical(NaN)",  //
           "logical(1i)",   //
           "extended([1 2], [1;2])",
           "extended(1+1i, 1)",
           "extended({})",  //
           "[1 {2}]",       //
           "(1",            //
           "[1 2",          //
           "1:1",           //
           "[1,,2]",        //
           "@",             //
           "",              //
       }) {
    // Another exception type fails as surely as none at all. EXPECT lets the remaining texts run,
    // and the streamed text tells which one was accepted.
    EXPECT_THROW(evaluateOperand(text), NotationError) << text;
  }
}

}  // namespace
}  // namespace notation
