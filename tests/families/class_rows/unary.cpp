// The kernels of one value: sqrt (real, real into complex, complex), abs and sign of complex
// values.
#include "class_family.hpp"

namespace families::class_rows {

extern const ClassFamily unary = {"extended.unary", 0x5EED0003, nullptr, nullptr,
                                  &kUnaryKernels,   nullptr,    {}};

}  // namespace families::class_rows
