// Which arithmetic a plug-in computes with: the environment variable
// XV_ARITHMETIC (x87, software or simd), read once per load of the plug-in.
// Unset or empty, the fastest the machine runs correctly: the SIMD kernels
// where default_paths.hpp says so for the kernel case and the dispatched
// target, else the x87 where there is one, the software arithmetic elsewhere.
#pragma once

#include "arithmetic.hpp"
#include "pair_kernel.hpp"
#include "shape_cases.hpp"

// The arithmetic of this load. Raises the switch's message when XV_ARITHMETIC
// names no arithmetic, or one this machine cannot run.
Arithmetic chosenArithmetic();
// The same for one kernel case (a name default_paths.hpp knows), its default
// path included.
Arithmetic chosenArithmetic(const char *kernelCase);

// The entry of the chosen arithmetic in a family's table; for a kernel case,
// with its default path.
template <class Kernels>
const Kernels &chosenKernels(const KernelTable<Kernels> &table) {
  return table[indexOf(chosenArithmetic())];
}
template <class Kernels>
const Kernels &chosenKernels(const KernelTable<Kernels> &table, const char *kernelCase) {
  return table[indexOf(chosenArithmetic(kernelCase))];
}

// A pair family's kernel of one shape case, on the arithmetic chosen for it.
inline PairKernel *chosenKernel(const KernelTable<PairKernels> &table, const PairCaseNames &cases,
                                ShapeCase shapeCase) {
  return kernelFor(chosenKernels(table, forShapeCase(cases, shapeCase)), shapeCase);
}
