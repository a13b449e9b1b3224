// quomar: the sum of 3-vectors. Its kernels take one block a call and have
// tests of their own (tests/kernels/addition_test.cpp).
#include <algorithm>

#include "family.hpp"
#include "reference_formulas.hpp"

namespace families::rows {
namespace {

// The walking vector is the left operand of each sum; an imaginary part of one
// operand only is carried over bit for bit, never added to a zero.
void add(ShapeCase shape, const X80 *ar, const X80 *ai, const X80 *br, const X80 *bi, X80 *cr,
         X80 *ci) {
  auto sum = [shape](const X80 *a, const X80 *b, X80 *into) {
    if (shape == ShapeCase::firstFixed) {
      oracle::addReference(b, a, into);
    } else {
      oracle::addReference(a, b, into);
    }
  };
  sum(ar, br, cr);
  if (ai && bi) {
    sum(ai, bi, ci);
  } else if (ai || bi) {
    std::copy(ai ? ai : bi, (ai ? ai : bi) + 3, ci);
  }
}

}  // namespace

extern const Family quomar = {"quomar",         3,     3,       add,     nullptr, 0x71756F6D,
                              vectorPairShapes, false, nullptr, nullptr, 0,       {},
                              nullptr,          {}};

}  // namespace families::rows
