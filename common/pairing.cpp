/*
 * Matches two operands by vector count, then attaches blocks of that count to the result and runs
 * the kernel over them.
 */
#include "pairing.hpp"

#include "messages.hpp"
#include "storage.hpp"

ShapeCase vectorPairing(const mxArray *a, const mxArray *b, Count nA, Count nB, Count single) {
  requireVectorAxis(a, 3);
  requireVectorAxis(b, 3);
  if (nA == single) {
    return {Pairing::firstSingle, b, nB};
  }
  if (nB == single) {
    return {Pairing::secondSingle, a, nA};
  }
  // Equal counts are not enough: lists 10x3x4 and 10x3x2x2 both hold four vectors, yet fall
  // through to the error.
  if (nA == nB) {
    const mwSize countA = mxGetNumberOfDimensions(a);
    const mwSize countB = mxGetNumberOfDimensions(b);
    if (sameDimensions(countA, countB, mxGetDimensions(a), mxGetDimensions(b))) {
      return {Pairing::sameShape, a, nB};
    }
  }
  raiseError(kIncompatibleDimensions);
}

void runPairKernel(PairKernel *kernel, mxArray *result, const mxArray *a, const mxArray *b,
                   bool complex, Count n) {
  unsigned char *rr = attachRealBlock(result, n);
  // A null ri alone makes dispatchVariant take the real body, whatever ai and bi hold.
  unsigned char *ri = complex ? attachImaginaryBlock(result, n) : nullptr;
  const unsigned char *ar = realBlock(a);
  const unsigned char *ai = imaginaryBlock(a);
  const unsigned char *br = realBlock(b);
  const unsigned char *bi = imaginaryBlock(b);
  kernel(rr, ri, ar, ai, br, bi, n);
}
