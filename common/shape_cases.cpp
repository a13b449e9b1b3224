/*
 * Selects a kernel family's shape case from the operands' counts, comparing dimension lists only
 * when neither is single.
 */
#include "shape_cases.hpp"

#include "messages.hpp"
#include "storage.hpp"

ChosenCase chooseVectorCase(const mxArray *a, const mxArray *b, Count nA, Count nB, Count single) {
  requireVectorAxis(a, 3);
  requireVectorAxis(b, 3);
  // Tested first, so two single vectors stop here and the result takes b's dimensions.
  if (nA == single) {
    return {ShapeCase::firstFixed, b, nB};
  }
  if (nB == single) {
    return {ShapeCase::secondFixed, a, nA};
  }
  if (nA == nB) {
    const mwSize countA = mxGetNumberOfDimensions(a);
    const mwSize countB = mxGetNumberOfDimensions(b);
    if (sameDimensions(countA, countB, mxGetDimensions(a), mxGetDimensions(b))) {
      return {ShapeCase::each, a, nB};
    }
  }
  raiseError(kIncompatibleDimensions);
}
