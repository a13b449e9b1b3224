// The binary element-wise operations on runs of the implicit expansion's kinds.
#include "class_family.hpp"

namespace families::class_rows {

// The members are given by position: the three nulls are the matrix product, unary and reduction
// tables. Only rem and mod carry true, for real operands alone. The extern keeps this const object
// visible to other files.
extern const ClassFamily elementwise = {
    "extended.elementwise",
    0x5EED0001,
    &kElementwiseKernels,
    nullptr,
    nullptr,
    nullptr,
    {{"plus", &ElementwiseKernels::add, oracle::addElements, false},
     {"minus", &ElementwiseKernels::subtract, oracle::subtractElements, false},
     {"times", &ElementwiseKernels::multiply, oracle::multiplyElements, false},
     {"rdivide", &ElementwiseKernels::divide, oracle::divideElements, false},
     {"rem", &ElementwiseKernels::remainder, oracle::remainderElements, true},
     {"mod", &ElementwiseKernels::modulus, oracle::modulusElements, true}}};

}  // namespace families::class_rows
