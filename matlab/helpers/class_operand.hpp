// One operand of the class's compiled helpers: its real and imaginary blocks
// and its dimensions, whatever class it came as. An extended object gives its
// own storage; every other numeric class, logical and char is widened exactly
// into blocks released with the call.
#pragma once

#include <vector>

#include "extended_value.hpp"
#include "mex.h"

struct ClassOperand {
  const unsigned char *re;
  const unsigned char *im;   // null for a real operand
  std::vector<mwSize> dims;  // at least two entries
  Count count;               // elements
};

// Whether argument is the char row `name` (an operation's name passed to a
// helper).
bool isText(const mxArray *argument, const char *name);

// Raises "extended: OP: cannot use a CLASS operand" for a class that has no
// exact widening (cell, struct, function handle, another object).
ClassOperand takeOperand(const char *op, const mxArray *argument);

// |n| as an extended value (the magnitude's top bit moved to the integer
// bit), with the sign given: exact for every 64-bit integer.
void storeInteger(unsigned char *destination, bool negative, std::uint64_t magnitude);

// The elements of an int64 or uint64 block widened exactly.
void widenInt64Block(unsigned char *destination, const void *source, std::size_t n);
void widenUint64Block(unsigned char *destination, const void *source, std::size_t n);

// A new storage array [10, dims] with a real block (and an imaginary one when
// complex) of uninitialised values, for a kernel to fill.
mxArray *createResultStorage(const std::vector<mwSize> &dims, bool complex);
