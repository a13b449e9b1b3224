// The matrix product.
#include "class_family.hpp"

namespace families::class_rows {

// The second table slot holds the matrix product's kernels; the operations stay empty.
extern const ClassFamily mtimes = {"extended.mtimes", 0x5EED0002, nullptr, &kMatrixProductKernels,
                                   nullptr,           nullptr,    {}};

}  // namespace families::class_rows
