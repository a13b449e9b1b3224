// One extended value: the x87 80-bit format, ten bytes, packed at a ten-byte
// stride with no alignment. On the x87, kernels reach the blocks only through
// the three operations below, so every value is read with one 80-bit load and
// written with one 80-bit store, straight on the packed block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

// Where the machine has an x87 unit its long double is the ten-byte format;
// elsewhere only integer code touches the values. XV_NO_X87 builds an x86
// machine as one without the unit would be built (the package's check).
#if (defined(__x86_64__) || defined(__i386__)) && !defined(XV_NO_X87)
#define XV_HAVE_X87 1
#include "x87_clobbers.hpp"

static_assert(std::numeric_limits<long double>::radix == 2 &&
                  std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384 &&
                  std::numeric_limits<long double>::min_exponent == -16381,
              "long double must be the x87 80-bit format");
#else
#define XV_HAVE_X87 0
#endif

// Bytes per value, and per 3-vector.
constexpr std::int64_t kValueBytes = 10;
constexpr std::int64_t kVectorBytes = 3 * kValueBytes;

// The ten bytes of one value; the asm operands below name exactly these bytes,
// so the compiler knows what each load reads and each store writes.
struct ExtendedBytes {
  unsigned char byte[kValueBytes];
};
static_assert(sizeof(ExtendedBytes) == kValueBytes && alignof(ExtendedBytes) == 1,
              "an extended value is ten packed bytes");

#if XV_HAVE_X87
// 80-bit load: copies every pattern into the register stack unchanged.
inline long double loadExtended(const unsigned char *at) {
  long double value;
  __asm__("fldt %1" : "=t"(value) : "m"(*reinterpret_cast<const ExtendedBytes *>(at)));
  return value;
}

// 80-bit store: writes all ten bytes, rounding nothing.
inline void storeExtended(unsigned char *at, long double value) {
  __asm__("fstpt %0" : "=m"(*reinterpret_cast<ExtendedBytes *>(at)) : "t"(value) : "st");
}

#endif

// FNINIT: 64-bit significand, round to nearest even, every exception masked,
// register stack empty. Callers hold no x87 value across it. Without an x87
// there is nothing to reset, so kernels call it on every machine.
inline void resetX87() {
#if XV_HAVE_X87
  __asm__ __volatile__("fninit" ::: XV_X87_CLOBBERS);
#endif
}

// Signed 64-bit counts and kernel counters: blocks of 2^31 bytes and more are
// counted to the end instead of stopping early.
using Count = std::int64_t;
