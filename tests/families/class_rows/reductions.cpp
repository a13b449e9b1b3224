// sum, prod, cumsum, cumprod, dot, the 2-norm and the mean's division.
#include "class_family.hpp"

namespace families::class_rows {

extern const ClassFamily reductions = {"extended.reductions", 0x5EED0005, nullptr, nullptr, nullptr,
                                       &kReductionKernels,    {}};

}  // namespace families::class_rows
