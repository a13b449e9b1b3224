// Which arithmetic a plug-in computes with: the environment variable
// XV_ARITHMETIC (x87, software or simd), read once per load of the plug-in.
// Unset or empty, the fastest the machine runs correctly: the SIMD kernels
// where default_paths.hpp says so for the plug-in and the dispatched target,
// else the x87 where there is one, the software arithmetic elsewhere.
#pragma once

#include "arithmetic.hpp"

// The arithmetic of this load. Raises the switch's message when XV_ARITHMETIC
// names no arithmetic, or one this machine cannot run.
Arithmetic chosenArithmetic();
// The same for the kernels of one plug-in, the default path table included.
Arithmetic chosenArithmetic(const char *plugin);

// The entry of the chosen arithmetic in a family's table; for a plug-in's
// kernels, with its default path.
template <class Kernels>
const Kernels &chosenKernels(const KernelTable<Kernels> &table) {
  return table[indexOf(chosenArithmetic())];
}
template <class Kernels>
const Kernels &chosenKernels(const KernelTable<Kernels> &table, const char *plugin) {
  return table[indexOf(chosenArithmetic(plugin))];
}
