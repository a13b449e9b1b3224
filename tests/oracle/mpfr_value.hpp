// What the oracle's own tests use to do exact arithmetic beside the model: an
// owned MPFR number, and the exact value of a finite normal extended value.
#pragma once

#include <mpfr.h>

#include "x87_model.hpp"

namespace oracle {

class MpfrValue {
 public:
  explicit MpfrValue(mpfr_prec_t precision) { mpfr_init2(v_, precision); }
  ~MpfrValue() { mpfr_clear(v_); }
  MpfrValue(const MpfrValue &) = delete;
  MpfrValue &operator=(const MpfrValue &) = delete;
  mpfr_ptr get() { return v_; }

 private:
  mpfr_t v_;
};

// Finite canonical values only: normals, denormals and zeros (a denormal's
// exponent is that of the smallest normals).
inline void setFrom(mpfr_ptr to, const X80 &v) {
  const long exponent = exponentField(v) == 0 ? 1L : static_cast<long>(exponentField(v));
  const long scale = exponent - 16383 - 63;
  mpfr_set_ui_2exp(to, static_cast<unsigned long>(significandField(v)), scale, MPFR_RNDN);
  if (isNegative(v)) mpfr_neg(to, to, MPFR_RNDN);
}

}  // namespace oracle
