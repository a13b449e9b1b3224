// The class's compiled kernels by the name of the function they serve, so that
// a vector file can state their cases as it states a plug-in's: every operand
// an extended value, the kernel run over all its elements on one arithmetic.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "arithmetic.hpp"
#include "test_support.hpp"

namespace xvvectors {

// Whether `name` is one of the class kernels' functions: plus, minus, times,
// rdivide, rem, mod (two operands of one count, or a scalar second); sqrt,
// abs, sign (abs and sign of complex values only); sum, prod, cumsum,
// cumprod, norm (all elements as one run); dot (two runs of one count).
bool isClassKernel(const std::string &name);

// The kernel's result parts, or an error text for operands it cannot take.
struct KernelResult {
  std::vector<xvtest::Ext80> real;
  std::optional<std::vector<xvtest::Ext80>> imaginary;
  std::string error;
};
KernelResult runClassKernel(const std::string &name, const std::vector<xvtest::Extended> &operands,
                            Arithmetic arithmetic);

}  // namespace xvvectors
