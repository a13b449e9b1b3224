// The element bodies of the binary operations, shared by the element-wise
// kernels and the matrix product: each operation as four bodies, chosen by
// which operands are complex; a missing imaginary part contributes no term.
#pragma once

#include "quotient.hpp"

namespace element_operations {

struct Add {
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
  template <class Real>
  static Real real(Real a, Real b) {
    return quotientOf(a, b);
  }
  template <class Real>
  static void firstComplex(Real ar, Real ai, Real br, Real &cr, Real &ci) {
    cr = quotientOf(ar, br);
    ci = quotientOf(ai, br);
  }
  // A real dividend: the textbook form with its imaginary terms left out.
  template <class Real>
  static void secondComplex(Real ar, Real br, Real bi, Real &cr, Real &ci, bool realWider) {
    if (realWider) {
      const Real r = quotientOf(bi, br);
      const Real d = br + bi * r;
      cr = quotientOf(ar, d);
      ci = quotientOf(-(ar * r), d);
    } else {
      const Real r = quotientOf(br, bi);
      const Real d = bi + br * r;
      cr = quotientOf(ar * r, d);
      ci = quotientOf(-ar, d);
    }
  }
  template <class Real>
  static void bothComplex(Real ar, Real ai, Real br, Real bi, Real &cr, Real &ci, bool realWider) {
    if (realWider) {
      const Real r = quotientOf(bi, br);
      const Real d = br + bi * r;
      cr = quotientOf(ar + ai * r, d);
      ci = quotientOf(ai - ar * r, d);
    } else {
      const Real r = quotientOf(br, bi);
      const Real d = bi + br * r;
      cr = quotientOf(ar * r + ai, d);
      ci = quotientOf(ai * r - ar, d);
    }
  }
};

}  // namespace element_operations
