// Which arithmetic a plug-in computes with: the environment variable
// XV_ARITHMETIC (x87, software or simd), read once per load of the plug-in.
// Unset or empty, the fastest the machine runs correctly: the x87 where there
// is one, the software arithmetic elsewhere.
#pragma once

#include "arithmetic.hpp"

// The arithmetic of this load. Raises the switch's message when XV_ARITHMETIC
// names no arithmetic, or one this machine cannot run.
Arithmetic chosenArithmetic();

// The entry of the chosen arithmetic in a family's table.
template <class Kernels>
const Kernels &chosenKernels(const KernelTable<Kernels> &table) {
  return table[indexOf(chosenArithmetic())];
}
