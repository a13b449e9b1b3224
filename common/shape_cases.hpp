// The shape cases of the two-operand plug-ins, tried in this order: the first
// operand a single vector that meets every vector of the second (firstFixed),
// the second a single vector (secondFixed), both of the same shape, met vector
// by vector (each). Both single takes firstFixed.
#pragma once

#include "extended_value.hpp"
#include "mex.h"
#include "pair_kernel.hpp"

enum class ShapeCase { firstFixed, secondFixed, each };

struct ChosenCase {
  ShapeCase shapeCase;
  const mxArray *shaper;  // the operand whose storage dimension list the result takes
  Count n;                // that operand's count: the kernel counter
};

// Both operands hold 3-vectors. nA and nB are their counts in the plug-in's
// unit, `single` the count of one vector in that unit. Raises "Incompatible
// dimensions." when a vector axis is not 3 or no case applies.
ChosenCase chooseVectorCase(const mxArray *a, const mxArray *b, Count nA, Count nB, Count single);

// A family's member for the shape case (PairKernels, PairCaseNames).
template <class Cases>
auto forShapeCase(const Cases &cases, ShapeCase shapeCase) -> decltype(cases.each) {
  switch (shapeCase) {
    case ShapeCase::firstFixed:
      return cases.firstFixed;
    case ShapeCase::secondFixed:
      return cases.secondFixed;
    case ShapeCase::each:
      break;
  }
  return cases.each;
}

// The family's kernel for the shape case.
inline PairKernel *kernelFor(const PairKernels &kernels, ShapeCase shapeCase) {
  return forShapeCase(kernels, shapeCase);
}
