// Exact widening of plain array elements into extended values. Each converter
// writes n values (n at least 1) at a ten-byte stride, bit for bit what the x87
// load of the source type followed by an 80-bit store gives.
#pragma once

#include "extended_value.hpp"

using Widener = void (*)(unsigned char *destination, const void *source, Count n);

void widenDouble(unsigned char *destination, const void *source, Count n);
void widenSingle(unsigned char *destination, const void *source, Count n);
void widenInt32(unsigned char *destination, const void *source, Count n);
// Also resets the x87 unit, where there is one, and leaves it so, as every
// kernel does.
void widenUint32(unsigned char *destination, const void *source, Count n);
void widenInt16(unsigned char *destination, const void *source, Count n);
void widenUint16(unsigned char *destination, const void *source, Count n);
void widenInt8(unsigned char *destination, const void *source, Count n);
void widenUint8(unsigned char *destination, const void *source, Count n);
