// a / b rounded once, on each arithmetic: fdiv on the x87.
#pragma once

#include <type_traits>

#include "arithmetic.hpp"
#include "extended_value.hpp"
#include "soft_extended/soft_extended.hpp"

#if XV_HAVE_X87
inline long double quotientOf(long double a, long double b) {
  return a / b;  // fdiv, rounded once under the reset control word
}
#endif

// The software arithmetic has no division yet (issue 22): on a machine with
// the unit its quotient comes from fdiv on the same bytes, elsewhere the
// tables have no kernel that divides and the helpers refuse the call.
#if XV_HAVE_X87
inline SoftwareReal quotientOf(SoftwareReal a, SoftwareReal b) {
  unsigned char bytes[2][kValueBytes];
  softext::store(bytes[0], a);
  softext::store(bytes[1], b);
  storeExtended(bytes[0], loadExtended(bytes[0]) / loadExtended(bytes[1]));
  return softext::load(bytes[0]);
}
inline constexpr bool kSoftwareDivides = true;
#else
inline constexpr bool kSoftwareDivides = false;
#endif

// Whether the kernels of the value type Real can divide.
template <class Real>
inline constexpr bool kDivides = !std::is_same_v<Real, SoftwareReal> || kSoftwareDivides;
