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
