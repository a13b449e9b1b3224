// Values that already hold numbers of a class written out as that class's
// elements: the blocks of host arrays, and the class's conversions.
#pragma once

#include <vector>

#include "extended_bits.hpp"
#include "value.hpp"

namespace notation {

// values.size() elements of `valueClass` (numeric, logical or char) at
// `block`, each the exact value of its Ext80: round with convertTo first.
void fillBlock(void *block, ValueClass valueClass, const std::vector<Ext80> &values);

}  // namespace notation
