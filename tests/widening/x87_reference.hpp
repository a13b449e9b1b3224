// The x87 unit itself as the reference for the converters: each source value
// goes through the unit's own load of its type and an 80-bit store. Also the
// helpers that set and read the unit's state around a converter call. Without
// the unit, the reference is the exact model's account of the same loads.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "extended_bits.hpp"
#include "extended_value.hpp"
#if !XV_HAVE_X87
#include "x87_model.hpp"
#endif

namespace widening_test {

using Bytes = notation::Ext80;

// A value from its sign-and-exponent half-word and its 64-bit significand.
inline Bytes extendedBytes(std::uint16_t signAndExponent, std::uint64_t significand) {
  Bytes out;
  std::memcpy(out.data(), &significand, sizeof significand);
  std::memcpy(out.data() + sizeof significand, &signAndExponent, sizeof signAndExponent);
  return out;
}

// The value at `at` in the one text form of raw values.
inline std::string hexBytes(const unsigned char *at) {
  Bytes value;
  std::memcpy(value.data(), at, value.size());
  return notation::rawHex(value);
}

#if XV_HAVE_X87
// The loads read the source from memory as the converters do, so a signalling
// NaN reaches the unit without passing through a compiler-chosen register.
inline void x87Double(unsigned char *at, std::uint64_t bits) {
  long double value;
  __asm__("fldl %1" : "=t"(value) : "m"(bits));
  storeExtended(at, value);
}

inline void x87Single(unsigned char *at, std::uint32_t bits) {
  long double value;
  __asm__("flds %1" : "=t"(value) : "m"(bits));
  storeExtended(at, value);
}

inline void x87Int16(unsigned char *at, std::int16_t integer) {
  long double value;
  __asm__("filds %1" : "=t"(value) : "m"(integer));
  storeExtended(at, value);
}

inline void x87Int32(unsigned char *at, std::int32_t integer) {
  long double value;
  __asm__("fildl %1" : "=t"(value) : "m"(integer));
  storeExtended(at, value);
}

inline void x87Int64(unsigned char *at, std::int64_t integer) {
  long double value;
  __asm__("fildll %1" : "=t"(value) : "m"(integer));
  storeExtended(at, value);
}

// The unit's integer load as each converter's source type reaches it: the
// narrow types extended to 32 bits, uint32 as the exact 64-bit integer.
inline void x87Of(unsigned char *at, double source) {
  std::uint64_t bits;
  std::memcpy(&bits, &source, sizeof bits);
  x87Double(at, bits);
}
inline void x87Of(unsigned char *at, float source) {
  std::uint32_t bits;
  std::memcpy(&bits, &source, sizeof bits);
  x87Single(at, bits);
}
inline void x87Of(unsigned char *at, std::int32_t source) {
  x87Int32(at, source);
}
inline void x87Of(unsigned char *at, std::uint32_t source) {
  x87Int64(at, source);
}
inline void x87Of(unsigned char *at, std::int16_t source) {
  x87Int16(at, source);
}
inline void x87Of(unsigned char *at, std::uint16_t source) {
  x87Int32(at, source);
}
inline void x87Of(unsigned char *at, std::int8_t source) {
  x87Int32(at, source);
}
inline void x87Of(unsigned char *at, std::uint8_t source) {
  x87Int32(at, source);
}

// The 28-byte environment image of FNSTENV in 32-bit form.
struct X87Environment {
  std::uint16_t control;
  std::uint16_t unused0;
  std::uint16_t status;
  std::uint16_t unused1;
  std::uint16_t tag;
  std::uint16_t unused2;
  std::uint32_t pointers[4];
};
static_assert(sizeof(X87Environment) == 28, "FNSTENV writes 28 bytes");

inline X87Environment storeEnvironment() {
  X87Environment environment{};
  // FNSTENV masks every exception after the store; reload to leave the unit as found.
  __asm__ __volatile__("fnstenv %0\n\tfldenv %0" : "+m"(environment) : : "memory");
  return environment;
}

inline void loadEnvironment(const X87Environment &environment) {
  __asm__ __volatile__("fldenv %0" : : "m"(environment) : "memory");
}

inline std::uint16_t controlWord() {
  std::uint16_t control;
  __asm__ __volatile__("fnstcw %0" : "=m"(control));
  return control;
}

constexpr std::uint16_t kResetControl = 0x037F;
// 53-bit significand, round toward +infinity, every exception masked.
constexpr std::uint16_t kOtherControl = 0x0A7F;
constexpr std::uint16_t kEmptyTags = 0xFFFF;
#else
// The model's loads, the narrow integer types through the 64-bit one.
template <typename Source>
void x87Of(unsigned char *at, Source source) {
  oracle::X80 value;
  if constexpr (std::is_same_v<Source, double>) {
    value = oracle::fromDouble(source);
  } else if constexpr (std::is_same_v<Source, float>) {
    value = oracle::fromFloat(source);
  } else {
    value = oracle::fromInt64(source);
  }
  oracle::toBytes(value, at);
}
#endif

}  // namespace widening_test
