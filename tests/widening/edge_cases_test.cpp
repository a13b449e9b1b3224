// Edge values with their encodings worked out by hand, where each value lands
// in the destination, and the x87 state a converter leaves behind.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "comparison.hpp"

namespace widening_test {
namespace {

// One converter with its source type, so tables can mix them.
struct Kind {
  const char *name;
  Widener widen;
  // The source's size in bytes, used to step through packed sources of this kind.
  std::size_t size;
  // Takes an untyped pointer so that the references of all source types fit one table.
  void (*reference)(unsigned char *at, const void *source);
};

template <typename Source>
void referenceOf(unsigned char *at, const void *source) {
  Source value;
  // Copied rather than dereferenced, because the callers pass addresses inside arrays of 64-bit
  // words, which need not hold a Source object.
  std::memcpy(&value, source, sizeof value);
  x87Of(at, value);
}

// Source fixes the size and the reference, but nothing ties it to `widen`: a mismatched pair
// compiles and fails only when the tests run.
template <typename Source>
constexpr Kind kind(const char *name, Widener widen) {
  return {name, widen, sizeof(Source), referenceOf<Source>};
}

const Kind kDouble = kind<double>("double", widenDouble);
const Kind kSingle = kind<float>("single", widenSingle);
const Kind kInt32 = kind<std::int32_t>("int32", widenInt32);
const Kind kUint32 = kind<std::uint32_t>("uint32", widenUint32);
const Kind kInt16 = kind<std::int16_t>("int16", widenInt16);
const Kind kUint16 = kind<std::uint16_t>("uint16", widenUint16);
const Kind kInt8 = kind<std::int8_t>("int8", widenInt8);
const Kind kUint8 = kind<std::uint8_t>("uint8", widenUint8);
const Kind kEveryKind[] = {kDouble, kSingle, kInt32, kUint32, kInt16, kUint16, kInt8, kUint8};

// Passes the address of the whole 64-bit word, and the converter reads only the first bytes its
// type needs. On a little-endian machine these are the low ones: an int16 source of 0x8000 is
// stored as 00 80 and reads as -32768, so the table need not sign-extend it.
Bytes widenOne(const Kind &k, std::uint64_t sourceBits) {
  Bytes out{};
  k.widen(out.data(), &sourceBits, 1);
  return out;
}

Bytes referenceOne(const Kind &k, std::uint64_t sourceBits) {
  Bytes out{};
  k.reference(out.data(), &sourceBits);
  return out;
}

// Source bits (little-endian, low bytes used), the encoding derived by hand
// as sign-and-exponent and significand, and the number it stands for where
// the number is not a NaN.
struct HandCase {
  const Kind &converter;
  std::uint64_t source;
  // The sign in the top bit, then a 15-bit exponent with bias 0x3FFF.
  std::uint16_t top;
  // Holds the leading 1 explicitly in bit 63, unlike a double or single, where it is implied.
  std::uint64_t significand;
  bool isNumber;
  // Ignored when isNumber is false; the NaN rows put 0 here.
  long double number;
  const char *why;
};

// For an integer, the exponent is 0x3FFF plus the position of its highest set bit, and the
// significand is the magnitude shifted until that bit is bit 63. So 97 (0x61, highest bit 6) gives
// 0x4005 and 0xC2 in the top byte. Denormals become normal: 2^-149 gets 0x3FFF - 149 = 0x3F6A. A
// single's fraction moves up by 40 bits and a double's by 11, so payload bit 0 of a double NaN
// lands at 0x800, beside the integer and quiet bits 0xC000000000000000.
const HandCase kHandCases[] = {
    {kUint32, 0xFFFFFFFF, 0x401E, 0xFFFFFFFF00000000, true, 4294967295.0L, "2^32-1"},
    {kUint32, 0x80000000, 0x401E, 0x8000000000000000, true, 2147483648.0L, "2^31, top bit set"},
    {kUint32, 0x00000001, 0x3FFF, 0x8000000000000000, true, 1.0L, "one"},
    {kUint32, 0x00000000, 0x0000, 0x0000000000000000, true, 0.0L, "+0"},
    {kInt32, 0x80000000, 0xC01E, 0x8000000000000000, true, -2147483648.0L, "-2^31"},
    {kInt32, 0x7FFFFFFF, 0x401D, 0xFFFFFFFE00000000, true, 2147483647.0L, "2^31-1"},
    {kInt32, 0xFFFFFFFF, 0xBFFF, 0x8000000000000000, true, -1.0L, "-1"},
    {kInt32, 0x00000000, 0x0000, 0x0000000000000000, true, 0.0L, "integer zero is +0"},
    {kInt16, 0x8000, 0xC00E, 0x8000000000000000, true, -32768.0L, "-32768"},
    {kInt16, 0x7FFF, 0x400D, 0xFFFE000000000000, true, 32767.0L, "32767"},
    {kUint16, 0xFFFF, 0x400E, 0xFFFF000000000000, true, 65535.0L, "65535, not -1"},
    {kUint16, 0x0061, 0x4005, 0xC200000000000000, true, 97.0L, "char 'a'"},
    {kInt8, 0x80, 0xC006, 0x8000000000000000, true, -128.0L, "-128"},
    {kInt8, 0x7F, 0x4005, 0xFE00000000000000, true, 127.0L, "127"},
    {kUint8, 0xFF, 0x4006, 0xFF00000000000000, true, 255.0L, "255, not -1"},
    {kSingle, 0x3DCCCCCD, 0x3FFB, 0xCCCCCD0000000000, true, 0x1.99999ap-4L, "single(0.1)"},
    {kSingle, 0x3F800000, 0x3FFF, 0x8000000000000000, true, 1.0L, "one"},
    {kSingle, 0x80000000, 0x8000, 0x0000000000000000, true, -0.0L, "-0"},
    {kSingle, 0x00000001, 0x3F6A, 0x8000000000000000, true, 0x1p-149L, "smallest denormal"},
    {kSingle, 0x007FFFFF, 0x3F80, 0xFFFFFE0000000000, true, 0x0.fffffep-126L, "largest denormal"},
    {kSingle, 0x00800000, 0x3F81, 0x8000000000000000, true, 0x1p-126L, "smallest normal"},
    {kSingle, 0x7F7FFFFF, 0x407E, 0xFFFFFF0000000000, true, 0x1.fffffep127L, "largest"},
    {kSingle, 0x7F800000, 0x7FFF, 0x8000000000000000, true, HUGE_VALL, "+Inf"},
    {kSingle, 0xFF800000, 0xFFFF, 0x8000000000000000, true, -HUGE_VALL, "-Inf"},
    {kSingle, 0x7F800001, 0x7FFF, 0xC000010000000000, false, 0, "signalling NaN is quieted"},
    {kSingle, 0xFFC00123, 0xFFFF, 0xC001230000000000, false, 0, "negative quiet NaN payload"},
    {kDouble, 0x3FF0000000000000, 0x3FFF, 0x8000000000000000, true, 1.0L, "one"},
    {kDouble, 0x3FB999999999999A, 0x3FFB, 0xCCCCCCCCCCCCD000, true, 0x1.999999999999ap-4L,
     "double(0.1)"},
    {kDouble, 0x8000000000000000, 0x8000, 0x0000000000000000, true, -0.0L, "-0 keeps its sign"},
    {kDouble, 0x0000000000000000, 0x0000, 0x0000000000000000, true, 0.0L, "+0"},
    {kDouble, 0x0000000000000001, 0x3BCD, 0x8000000000000000, true, 0x1p-1074L,
     "smallest denormal"},
    {kDouble, 0x800FFFFFFFFFFFFF, 0xBC00, 0xFFFFFFFFFFFFF000, true, -0x0.fffffffffffffp-1022L,
     "largest denormal, negative"},
    {kDouble, 0x0010000000000000, 0x3C01, 0x8000000000000000, true, 0x1p-1022L, "smallest normal"},
    {kDouble, 0x7FEFFFFFFFFFFFFF, 0x43FE, 0xFFFFFFFFFFFFF800, true, 0x1.fffffffffffffp1023L,
     "largest"},
    {kDouble, 0x7FF0000000000000, 0x7FFF, 0x8000000000000000, true, HUGE_VALL, "+Inf"},
    {kDouble, 0xFFF0000000000000, 0xFFFF, 0x8000000000000000, true, -HUGE_VALL, "-Inf"},
    {kDouble, 0x7FF0000000000001, 0x7FFF, 0xC000000000000800, false, 0,
     "signalling NaN: quiet bit set, payload kept"},
    {kDouble, 0xFFF4000000000000, 0xFFFF, 0xE000000000000000, false, 0,
     "negative signalling NaN, top payload bit"},
    {kDouble, 0x7FF8000000000123, 0x7FFF, 0xC000000000091800, false, 0, "quiet NaN payload"},
    {kDouble, 0xFFF8000000000000, 0xFFFF, 0xC000000000000000, false, 0, "default NaN"},
};

// Each encoding is checked three ways: against the converter, against the x87
// unit itself (so the derivation and the hardware agree), and, where long
// double is the x87 format, against the compiler's reading of the literal.
TEST(HandDerivedEncodings, ConverterAndX87AgreeWithThem) {
  for (const HandCase &c : kHandCases) {
    SCOPED_TRACE(std::string(c.converter.name) + " " + c.why);
    const Bytes expected = extendedBytes(c.top, c.significand);
    EXPECT_EQ(hexBytes(widenOne(c.converter, c.source).data()), hexBytes(expected.data()));
    EXPECT_EQ(hexBytes(referenceOne(c.converter, c.source).data()), hexBytes(expected.data()));
#if XV_HAVE_X87
    const long double decoded = loadExtended(expected.data());
    if (c.isNumber) {
      EXPECT_EQ(decoded, c.number);
      // -0 and +0 compare equal, so the comparison above would accept a lost sign; only signbit
      // catches it.
      EXPECT_EQ(std::signbit(decoded), std::signbit(c.number));
    } else {
      EXPECT_TRUE(std::isnan(decoded));
    }
#endif
  }
}

TEST(HandDerivedEncodings, SingleTenthArrivesAsTheSinglesExactValue) {
  const std::uint32_t tenth = 0x3DCCCCCD;
  float source;
  std::memcpy(&source, &tenth, sizeof source);
  // Confirms that the bit pattern really is the compiler's 0.1f before anything is derived from
  // it.
  ASSERT_EQ(source, 0.1f);
  Bytes out{};
  widenSingle(out.data(), &source, 1);
  // Lowest byte first: the significand 0xCCCCCD0000000000, then 0x3FFB as FB 3F.
  const Bytes expected{0x00, 0x00, 0x00, 0x00, 0x00, 0xCD, 0xCC, 0xCC, 0xFB, 0x3F};
  EXPECT_EQ(hexBytes(out.data()), hexBytes(expected.data()));
#if XV_HAVE_X87
  char text[64];
  std::snprintf(text, sizeof text, "%.30Lf", loadExtended(out.data()));
  // The exact value of the single has 27 decimals, so 30 places show it whole with three zeros
  // after it.
  EXPECT_STREQ(text, "0.100000001490116119384765625000");
  // Widening adds no precision: the result keeps the single's rounding error and is not the
  // extended number nearest to 0.1.
  EXPECT_NE(loadExtended(out.data()), 0.1L);
#endif
}

// Element i lands at byte 10 x i of a destination at any alignment, and not a
// byte outside the n values is written.
TEST(Placement, EachValueAtItsOffsetAndNothingOutside) {
  constexpr unsigned char kUntouched = 0xA5;
  constexpr std::size_t kGuard = 16;
  // A fixed seed gives the same sources on every run, so a failure can be repeated.
  std::mt19937_64 random(0x5eed10);
  for (const Kind &k : kEveryKind) {
    for (const Count n : {Count{1}, Count{2}, Count{7}}) {
      for (const std::size_t offset : {std::size_t{0}, std::size_t{1}, std::size_t{3}}) {
        SCOPED_TRACE(std::string(k.name) + " n=" + std::to_string(n) +
                     " offset=" + std::to_string(offset));
        // One 64-bit word per value is enough for the widest kind; narrower kinds read n packed
        // values from the start and leave the rest unused.
        std::vector<std::uint64_t> source(static_cast<std::size_t>(n));
        for (std::uint64_t &word : source) {
          word = random();
        }
        const auto bytes = static_cast<std::size_t>(n * kValueBytes);
        // Guard, offset, values, guard. With n 7 and offset 3 that is 16 + 3 + 70 + 16 = 105
        // bytes: the values fill bytes 19 to 88, and the others must keep the fill.
        std::vector<unsigned char> block(kGuard + offset + bytes + kGuard, kUntouched);
        unsigned char *destination = block.data() + kGuard + offset;
        k.widen(destination, source.data(), n);
        const auto *sourceBytes = reinterpret_cast<const unsigned char *>(source.data());
        for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
          Bytes want{};
          k.reference(want.data(), sourceBytes + i * k.size);
          EXPECT_EQ(hexBytes(destination + i * kValueBytes), hexBytes(want.data()))
              << "element " << i;
        }
        for (std::size_t j = 0; j < block.size(); ++j) {
          // The offset bytes in front of the destination count as outside too, not just the two
          // guards.
          if (j < kGuard + offset || j >= kGuard + offset + bytes) {
            ASSERT_EQ(block[j], kUntouched) << "byte " << j << " written";
          }
        }
      }
    }
  }
}

#if XV_HAVE_X87
// Every test here changes the x87 state; the next one starts from the reset.
class X87State : public testing::Test {
 protected:
  void TearDown() override { resetX87(); }

  // Starts from the current environment and replaces only the control word, so the stack and tags
  // stay as they were. The flags are OR-ed in and cannot clear ones already set; call resetX87
  // first for a known start.
  static void enter(std::uint16_t control, std::uint16_t statusFlags) {
    X87Environment environment = storeEnvironment();
    environment.control = control;
    environment.status = static_cast<std::uint16_t>(environment.status | statusFlags);
    loadEnvironment(environment);
  }
};

// Invalid-operation and precision flags, raised earlier by someone else.
constexpr std::uint16_t kStaleFlags = 0x0021;
// The low eight status bits: six exception flags, the stack fault and the error summary. The
// condition codes lie above them and are left out of the check.
constexpr std::uint16_t kExceptionAndStackFlags = 0x00FF;
// Bits 11 to 13 of the status word, the register number of the stack top, which is 0 after a
// reset.
constexpr std::uint16_t kStackTop = 0x3800;

// Sources that need all 32 bits, so a sum rounded to 24 or 53 bits would show.
const std::uint32_t kWideUint32[] = {0xFFFFFFFFu, 0x80000000u, 0x80000001u, 7u};
// Must equal the length of kWideUint32, since the loops and the converter take the count from
// here.
constexpr Count kWideCount = 4;

TEST_F(X87State, Uint32ResetsTheUnitAndLeavesItSo) {
  // 53-bit round-up, 24-bit round-up, 64-bit toward zero.
  for (const std::uint16_t before : {kOtherControl, std::uint16_t{0x087F}, std::uint16_t{0x0F7F}}) {
    char trace[40];
    std::snprintf(trace, sizeof trace, "control word before 0x%04X", before);
    SCOPED_TRACE(trace);
    std::vector<unsigned char> want(static_cast<std::size_t>(kWideCount * kValueBytes));
    // The reference values are computed from the reset state, before `enter` changes rounding and
    // precision; otherwise they would carry the very errors the test looks for.
    resetX87();
    for (Count i = 0; i < kWideCount; ++i) {
      x87Of(want.data() + i * kValueBytes, kWideUint32[i]);
    }
    std::vector<unsigned char> got(want.size());
    enter(before, kStaleFlags);
    // Makes sure the unusual control word really is in force, as the test would prove nothing
    // without it.
    ASSERT_EQ(controlWord(), before);
    widenUint32(got.data(), kWideUint32, kWideCount);
    // Stored directly after the converter, before other code can touch the unit.
    const X87Environment after = storeEnvironment();
    EXPECT_EQ(after.control, kResetControl);
    // Covers the stale flags from `enter` as well: they must be gone, not merely joined by no new
    // ones.
    EXPECT_EQ(after.status & (kExceptionAndStackFlags | kStackTop), 0);
    EXPECT_EQ(after.tag, kEmptyTags);
    // 0x80000001 needs all 32 bits, so it would come out different if the converter computed under
    // the 24-bit precision it was entered with.
    EXPECT_EQ(std::memcmp(got.data(), want.data(), got.size()), 0);
  }
}

TEST_F(X87State, OtherConvertersLeaveTheControlWordAlone) {
  for (const Kind &k : kEveryKind) {
    // This converter resets the unit, as the test above requires, so the rule checked here does
    // not apply to it.
    if (k.widen == widenUint32) {
      continue;
    }
    SCOPED_TRACE(k.name);
    // A normal, a denormal and a signalling NaN as doubles; integers of every
    // width read the same words as their own bit patterns.
    const std::uint64_t source[] = {0x3FF8000000000000u, 0x0000000000000003u, 0x7FF0000000000005u};
    constexpr Count kValues = 3;
    std::vector<unsigned char> want(static_cast<std::size_t>(kValues * kValueBytes));
    resetX87();
    const auto *sourceBytes = reinterpret_cast<const unsigned char *>(source);
    for (Count i = 0; i < kValues; ++i) {
      k.reference(want.data() + i * kValueBytes,
                  sourceBytes + static_cast<std::size_t>(i) * k.size);
    }
    std::vector<unsigned char> got(want.size());
    // Comes after the reference loop, so that only the converter under test runs with the other
    // control word.
    enter(kOtherControl, 0);
    k.widen(got.data(), source, kValues);
    const X87Environment after = storeEnvironment();
    EXPECT_EQ(after.control, kOtherControl);
    EXPECT_EQ(after.tag, kEmptyTags);
    // Only the stack top is compared: loading a denormal or a signalling NaN can raise exception
    // flags, so those are not required to be clear.
    EXPECT_EQ(after.status & kStackTop, 0);
    EXPECT_EQ(std::memcmp(got.data(), want.data(), got.size()), 0);
    // TearDown runs once, after the whole loop, so each kind has to undo its own control word.
    resetX87();
  }
}
#endif

}  // namespace
}  // namespace widening_test
