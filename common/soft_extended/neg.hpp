// The sign change (fchs).
#pragma once

#include <cstdint>

#include "format.hpp"
#include "inlining.hpp"

namespace softext {

// The sign bit only, whatever the pattern; a
// signalling NaN stays signalling.
XV_SOFT_INLINE SoftExtended neg(SoftExtended a) {
  return {a.signif, static_cast<std::uint16_t>(a.signExp ^ kSignBit)};
}

}  // namespace softext
