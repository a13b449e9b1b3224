// Operand intake of the two-operand plug-ins: an extended object gives its own
// storage array; a plain numeric or char array is widened into a new one.
#pragma once

#include "mex.h"
#include "widening.hpp"

// One row per convertible class: its converter, and whether its blocks are
// read through mxGetPr/mxGetPi (double) or mxGetData/mxGetImagData.
struct WideningRow {
  mxClassID id;
  Widener widen;
  bool doubleAccessors;
};
inline constexpr WideningRow kWideningTable[] = {
    {mxCHAR_CLASS, widenUint16, false},   {mxDOUBLE_CLASS, widenDouble, true},
    {mxSINGLE_CLASS, widenSingle, false}, {mxINT8_CLASS, widenInt8, false},
    {mxUINT8_CLASS, widenUint8, false},   {mxINT16_CLASS, widenInt16, false},
    {mxUINT16_CLASS, widenUint16, false}, {mxINT32_CLASS, widenInt32, false},
    {mxUINT32_CLASS, widenUint32, false},
};

// The row of a class id, or null for a class that is not converted.
const WideningRow *wideningRow(mxClassID id);

// The storage array of one gateway argument: an extended object's own, or a
// new one holding a plain array's elements widened exactly. Raises "Wrong data
// type." for a non-empty array of a class without a row.
const mxArray *operandStorage(const mxArray *argument);
