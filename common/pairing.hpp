// What the two-operand plug-ins share after intake: the shape cases tried in
// the order first operand single, second operand single, same shape, and the
// result blocks handed to a kernel of the common seven-argument form.
#pragma once

#include "extended_value.hpp"
#include "mex.h"
#include "pair_kernel.hpp"
#include "storage.hpp"

enum class Pairing { firstSingle, secondSingle, sameShape };

struct ShapeCase {
  Pairing pairing;
  const mxArray *shaper;  // the operand whose storage dimension list the result takes
  Count n;                // that operand's count: the kernel counter
};

// Both operands hold 3-vectors. nA and nB are their counts in the plug-in's
// unit, `single` the count of one vector in that unit. Raises "Incompatible
// dimensions." when a vector axis is not 3 or no case applies.
ShapeCase vectorPairing(const mxArray *a, const mxArray *b, Count nA, Count nB, Count single);

// Attaches a real block of n bytes (the kernel counter is the result's byte
// count) and, when complex, an imaginary block of the same size to the
// result, then runs the kernel on the blocks.
void runPairKernel(PairKernel *kernel, mxArray *result, const mxArray *a, const mxArray *b,
                   bool complex, Count n);
