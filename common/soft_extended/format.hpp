// The ten-byte format as two fields, in the order of the bytes: the 64-bit
// significand with its explicit integer bit (bytes 0-7), then sign and 15-bit
// biased exponent (bytes 8-9). Loads and stores copy every pattern unchanged,
// as fldt and fstpt do.
#pragma once

#include <cstdint>
#include <cstring>

#include "inlining.hpp"

namespace softext {

struct SoftExtended {
  std::uint64_t signif;   // bit 63 the explicit integer bit
  std::uint16_t signExp;  // bit 15 the sign, bits 0-14 the biased exponent
};

constexpr std::uint16_t kMaxExponent = 0x7FFF;  // infinities and NaNs
constexpr std::int32_t kBias = 0x3FFF;
constexpr std::uint64_t kIntegerBit = 0x8000000000000000ULL;
constexpr std::uint64_t kQuietBit = 0x4000000000000000ULL;
constexpr std::uint16_t kSignBit = 0x8000;

XV_SOFT_INLINE bool signOf(SoftExtended x) {
  return (x.signExp & kSignBit) != 0;
}
XV_SOFT_INLINE std::int32_t exponentOf(SoftExtended x) {
  return x.signExp & kMaxExponent;
}
XV_SOFT_INLINE SoftExtended pack(bool sign, std::uint32_t exponent, std::uint64_t signif) {
  return {signif, static_cast<std::uint16_t>((sign ? kSignBit : 0U) | (exponent & kMaxExponent))};
}

// Integer bit set and exponent 1 to 7FFE: the operands of the inline paths.
XV_SOFT_INLINE bool isNormal(SoftExtended x) {
  return static_cast<std::uint32_t>(exponentOf(x) - 1) < kMaxExponent - 1U &&
         (x.signif & kIntegerBit) != 0;
}

// The fields are little-endian in the bytes. On a little-endian host each is
// one copy, which the compiler makes one load or store; elsewhere (and in the
// tests of the portable fallbacks, XV_SOFT_PORTABLE) the bytes are assembled
// by shifts.
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ && \
    !defined(XV_SOFT_PORTABLE)
XV_SOFT_INLINE SoftExtended load(const unsigned char *at) {
  SoftExtended x;
  std::memcpy(&x.signif, at, 8);
  std::memcpy(&x.signExp, at + 8, 2);
  return x;
}

XV_SOFT_INLINE void store(unsigned char *at, SoftExtended x) {
  std::memcpy(at, &x.signif, 8);
  std::memcpy(at + 8, &x.signExp, 2);
}
#else
XV_SOFT_INLINE SoftExtended load(const unsigned char *at) {
  std::uint64_t signif = 0;
  for (int i = 7; i >= 0; --i) signif = (signif << 8) | at[i];
  return {signif, static_cast<std::uint16_t>(at[8] | at[9] << 8)};
}

XV_SOFT_INLINE void store(unsigned char *at, SoftExtended x) {
  for (int i = 0; i < 8; ++i) at[i] = static_cast<unsigned char>(x.signif >> (8 * i));
  at[8] = static_cast<unsigned char>(x.signExp);
  at[9] = static_cast<unsigned char>(x.signExp >> 8);
}
#endif

}  // namespace softext
