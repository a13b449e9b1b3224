// What the host knows about each class id: its name, element size and kind.
#pragma once

#include <cstddef>

#include "matrix.h"

namespace mexhost::detail {

struct ClassTraits {
  const char *name;
  std::size_t elementSize;  // bytes of one element of a data block; 0 when there is none
  bool numeric;             // mxIsNumeric
};

const ClassTraits &classTraits(mxClassID id);
// Whether arrays of this class carry a data block of their own.
bool hasDataBlock(mxClassID id);

}  // namespace mexhost::detail
