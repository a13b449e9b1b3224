// The kernels that have SIMD bodies, each as one call form over flat blocks,
// so that their tests, soak and benchmark run them all the same way: a and b
// hold `aWidth` and `bWidth` values per vector (one vector only where fixed),
// the result `resultWidth` per vector.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "arithmetic.hpp"
#include "extended_value.hpp"

namespace simdcases {

// What the lanes compute for each value pair: the case classes a test draws.
enum class LaneOperation { add, subtract, multiply };

struct SimdKernelCase {
  const char *name;
  LaneOperation operation;
  std::size_t aWidth;
  std::size_t bWidth;
  bool aFixed;
  bool bFixed;
  std::size_t resultWidth;
  // The kernel of `arithmetic` on n vectors.
  std::function<void(Arithmetic arithmetic, unsigned char *out, const unsigned char *a,
                     const unsigned char *b, std::size_t n)>
      call;

  std::size_t aValues(std::size_t n) const { return aWidth * (aFixed ? 1 : n); }
  std::size_t bValues(std::size_t n) const { return bWidth * (bFixed ? 1 : n); }
};

// addEach, addFixed, the three real scalings and the three real dot products;
// then the class's real plus, minus and times on one run of single values
// (width 1), each with both operands moving and with either one held.
const std::vector<SimdKernelCase> &simdKernelCases();

}  // namespace simdcases
