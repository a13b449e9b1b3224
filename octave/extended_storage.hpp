// How an `extended` object keeps its storage array in Octave, which has no
// complex integers: a real object's field holds the int8 storage array, a
// complex one a 1-by-2 cell {real int8, imaginary int8} of equal dimensions.
// The host's storage array has the two parts as its two blocks.
#pragma once

#include <octave/Cell.h>
#include <octave/ov.h>

namespace bridge {

inline constexpr const char *kExtendedClass = "extended";

inline bool isComplexStorage(const octave_value &field) {
  if (!field.iscell() || field.rows() != 1 || field.columns() != 2 || field.ndims() != 2) {
    return false;
  }
  const Cell parts = field.cell_value();
  return parts(0).is_int8_type() && parts(1).is_int8_type() && parts(0).dims() == parts(1).dims();
}

}  // namespace bridge
