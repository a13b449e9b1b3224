// Storage arrays and the extended objects that carry them: the empty result,
// wrapping a result into a fresh copy of the template object, unwrapping an
// operand, and comparing dimension lists.
#pragma once

#include "extended_value.hpp"
#include "mex.h"

// The class of every result object, and the name of its one field (number 0).
inline constexpr const char *kExtendedName = "extended";

// A new int8 storage array [10, 0, 0] without values.
mxArray *createEmptyStorage();

// Stores into *slot a new extended object whose field 0 holds storage; builds
// the persistent template object on the first call of a load, and registers
// the exit hook that releases it.
void wrapStorage(mxArray **slot, mxArray *storage);

// Field 0 of element 0 of argument, the storage array itself. Raises "Wrong
// data type." when that field is missing, is not int8 or its first dimension
// is not 10, so no later step can read past a block.
const mxArray *unwrapStorage(const mxArray *argument);

// True when the two dimension lists have the same length and equal entries.
bool sameDimensions(mwSize count1, mwSize count2, const mwSize *list1, const mwSize *list2);

// The host's element count of a storage array: bytes of each of its blocks.
Count storageCount(const mxArray *storage);

// Raises "Incompatible dimensions." unless entry 1 of the storage dimension
// list, the vector axis, is `axis`.
void requireVectorAxis(const mxArray *storage, mwSize axis);

// The shaper's list copied into the result (then entry 1 set to resultAxis
// in place, when it differs from 0).
void shapeResult(mxArray *result, const mxArray *shaper, mwSize resultAxis);

// Attaches a fresh block of `bytes` as the real (or imaginary) data.
unsigned char *attachRealBlock(mxArray *result, Count bytes);
unsigned char *attachImaginaryBlock(mxArray *result, Count bytes);

inline const unsigned char *realBlock(const mxArray *storage) {
  return static_cast<const unsigned char *>(mxGetData(storage));
}
inline const unsigned char *imaginaryBlock(const mxArray *storage) {
  return static_cast<const unsigned char *>(mxGetImagData(storage));
}
