// The unit itself, one instruction per operation, for the tests that compare
// it with the model. Each call starts from the reset state (FNINIT) and holds
// the left operand in st(0), so "fsub %st(1), %st" is st(0) - st(1) = a - b
// (AT&T's operand-less fsubp means the reverse; see the exact cases in the
// tests).
#pragma once

#include <cstdint>

#include "case_count.hpp"
#include "x87_clobbers.hpp"
#include "x87_model.hpp"

namespace oracle::hardware {

inline X80 add(const X80 &a, const X80 &b) {
  X80 r;
  __asm__ __volatile__(
      "fninit\n\tfldt %2\n\tfldt %1\n\tfadd %%st(1), %%st\n\tfstpt %0\n\tfstp %%st(0)"
      : "=m"(r.bytes)
      : "m"(a.bytes), "m"(b.bytes)
      : XV_X87_CLOBBERS);
  return r;
}

inline X80 sub(const X80 &a, const X80 &b) {
  X80 r;
  __asm__ __volatile__(
      "fninit\n\tfldt %2\n\tfldt %1\n\tfsub %%st(1), %%st\n\tfstpt %0\n\tfstp %%st(0)"
      : "=m"(r.bytes)
      : "m"(a.bytes), "m"(b.bytes)
      : XV_X87_CLOBBERS);
  return r;
}

inline X80 mul(const X80 &a, const X80 &b) {
  X80 r;
  __asm__ __volatile__(
      "fninit\n\tfldt %2\n\tfldt %1\n\tfmul %%st(1), %%st\n\tfstpt %0\n\tfstp %%st(0)"
      : "=m"(r.bytes)
      : "m"(a.bytes), "m"(b.bytes)
      : XV_X87_CLOBBERS);
  return r;
}

inline X80 div(const X80 &a, const X80 &b) {
  X80 r;
  __asm__ __volatile__(
      "fninit\n\tfldt %2\n\tfldt %1\n\tfdiv %%st(1), %%st\n\tfstpt %0\n\tfstp %%st(0)"
      : "=m"(r.bytes)
      : "m"(a.bytes), "m"(b.bytes)
      : XV_X87_CLOBBERS);
  return r;
}

// fprem until C2 (bit 10 of the status word) reports the reduction complete.
inline X80 rem(const X80 &a, const X80 &b) {
  X80 r;
  __asm__ __volatile__(
      "fninit\n\tfldt %2\n\tfldt %1\n"
      "1:\n\tfprem\n\tfnstsw %%ax\n\ttestb $4, %%ah\n\tjnz 1b\n\t"
      "fstpt %0\n\tfstp %%st(0)"
      : "=m"(r.bytes)
      : "m"(a.bytes), "m"(b.bytes)
      : "ax", XV_X87_CLOBBERS);
  return r;
}

// frndint under the rounding control given in bits 10-11 of the control word
// (01 down, 10 up, 11 toward zero); the unit has no half-away mode.
inline X80 rndint(const X80 &a, std::uint16_t roundingControl) {
  X80 r;
  const std::uint16_t control = static_cast<std::uint16_t>(0x037F | (roundingControl << 10));
  __asm__ __volatile__("fninit\n\tfldcw %2\n\tfldt %1\n\tfrndint\n\tfstpt %0\n\tfninit"
                       : "=m"(r.bytes)
                       : "m"(a.bytes), "m"(control)
                       : XV_X87_CLOBBERS);
  return r;
}

inline X80 neg(const X80 &a) {
  X80 r;
  __asm__ __volatile__("fninit\n\tfldt %1\n\tfchs\n\tfstpt %0"
                       : "=m"(r.bytes)
                       : "m"(a.bytes)
                       : XV_X87_CLOBBERS);
  return r;
}

inline X80 sqrt(const X80 &a) {
  X80 r;
  __asm__ __volatile__("fninit\n\tfldt %1\n\tfsqrt\n\tfstpt %0"
                       : "=m"(r.bytes)
                       : "m"(a.bytes)
                       : XV_X87_CLOBBERS);
  return r;
}

// Cases per comparison: millions in an optimised build, far fewer under the
// sanitizers; XV_ORACLE_CASES overrides both.
using oracle::caseCount;

}  // namespace oracle::hardware
