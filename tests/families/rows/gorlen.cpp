// gorlen: the squared Euclidean norm of every 3-vector (the measures' kernels,
// plugins/measures/).
#include "family.hpp"
#include "reference_formulas.hpp"

namespace families::rows {

// A one-operand row: second width 0, no pair formula and no digest shapes. One value results per
// vector, so the counter drops by kValueBytes. Only the first label is set, and the pair tests'
// relate and partner stay empty.
extern const Family gorlen = {"gorlen",
                              0,
                              1,
                              nullptr,
                              oracle::squaredNormReference,
                              0x676F726C,
                              nullptr,
                              false,
                              nullptr,
                              &kSquaredNormKernels,
                              kValueBytes,
                              {"measureSquaredNorms"},
                              nullptr,
                              {}};

}  // namespace families::rows
