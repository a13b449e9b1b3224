// The element bodies of the binary operations, shared by the element-wise
// kernels and the matrix product: each operation as four bodies, chosen by
// which operands are complex; a missing imaginary part contributes no term.
#pragma once

#include "kernel_support.hpp"
#include "value_order.hpp"

namespace element_operations {

struct Add {
  static constexpr bool kRealOnly = false;
  template <class Real>
  static Real real(Real a, Real b) {
    return a + b;
  }
  template <class Real>
  static void firstComplex(Real ar, Real ai, Real br, Real &cr, Real &ci) {
    cr = ar + br;
    ci = ai;
  }
  template <class Real>
  static void secondComplex(Real ar, Real br, Real bi, Real &cr, Real &ci) {
    cr = ar + br;
    ci = bi;
  }
  template <class Real>
  static void bothComplex(Real ar, Real ai, Real br, Real bi, Real &cr, Real &ci) {
    cr = ar + br;
    ci = ai + bi;
  }
};

struct Subtract {
  static constexpr bool kRealOnly = false;
  template <class Real>
  static Real real(Real a, Real b) {
    return a - b;
  }
  template <class Real>
  static void firstComplex(Real ar, Real ai, Real br, Real &cr, Real &ci) {
    cr = ar - br;
    ci = ai;
  }
  template <class Real>
  static void secondComplex(Real ar, Real br, Real bi, Real &cr, Real &ci) {
    cr = ar - br;
    ci = -bi;
  }
  template <class Real>
  static void bothComplex(Real ar, Real ai, Real br, Real bi, Real &cr, Real &ci) {
    cr = ar - br;
    ci = ai - bi;
  }
};

// The scaling plug-in's orders: real part first, ar br - ai bi, then ai br + ar bi.
struct Multiply {
  static constexpr bool kRealOnly = false;
  template <class Real>
  static Real real(Real a, Real b) {
    return a * b;
  }
  template <class Real>
  static void firstComplex(Real ar, Real ai, Real br, Real &cr, Real &ci) {
    cr = ar * br;
    ci = ai * br;
  }
  template <class Real>
  static void secondComplex(Real ar, Real br, Real bi, Real &cr, Real &ci) {
    cr = ar * br;
    ci = ar * bi;
  }
  template <class Real>
  static void bothComplex(Real ar, Real ai, Real br, Real bi, Real &cr, Real &ci) {
    cr = (ar * br) - (ai * bi);
    ci = (ai * br) + (ar * bi);
  }
};

struct Divide {
  static constexpr bool kRealOnly = false;
  template <class Real>
  static Real real(Real a, Real b) {
    return a / b;
  }
  template <class Real>
  static void firstComplex(Real ar, Real ai, Real br, Real &cr, Real &ci) {
    cr = ar / br;
    ci = ai / br;
  }
  // A real dividend: the textbook form with its imaginary terms left out.
  template <class Real>
  static void secondComplex(Real ar, Real br, Real bi, Real &cr, Real &ci, bool realWider) {
    if (realWider) {
      const Real r = bi / br;
      const Real d = br + bi * r;
      cr = ar / d;
      ci = (-(ar * r)) / d;
    } else {
      const Real r = br / bi;
      const Real d = bi + br * r;
      cr = (ar * r) / d;
      ci = (-ar) / d;
    }
  }
  template <class Real>
  static void bothComplex(Real ar, Real ai, Real br, Real bi, Real &cr, Real &ci, bool realWider) {
    if (realWider) {
      const Real r = bi / br;
      const Real d = br + bi * r;
      cr = (ar + ai * r) / d;
      ci = (ai - ar * r) / d;
    } else {
      const Real r = br / bi;
      const Real d = bi + br * r;
      cr = (ar * r + ai) / d;
      ci = (ai * r - ar) / d;
    }
  }
};

// The exact remainder of a truncating division (the unit's partial
// remainder run to completion), a's sign; real operands only.
struct Remainder {
  static constexpr bool kRealOnly = true;
  template <class Real>
  static Real real(Real a, Real b) {
    return remainderOf(a, b);
  }
};

// The remainder, plus the divisor rounded once where the remainder is not
// zero and its sign differs from the divisor's; a zero divisor gives a.
struct Modulus {
  static constexpr bool kRealOnly = true;
  template <class Real>
  static Real real(Real a, Real b) {
    unsigned char bytes[kValueBytes];
    storeExtended(bytes, b);
    const value_order::Key divisor = value_order::keyOf(bytes);
    if (divisor.ordered && divisor.zero) return a;
    const Real r = remainderOf(a, b);
    storeExtended(bytes, r);
    const value_order::Key rest = value_order::keyOf(bytes);
    if (rest.ordered && !rest.zero && rest.negative != divisor.negative) return r + b;
    return r;
  }
};

}  // namespace element_operations
