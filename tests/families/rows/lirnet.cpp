// lirnet: the Euclidean length of every 3-vector (the measures' kernels,
// plugins/measures/).
#include "family.hpp"
#include "reference_formulas.hpp"

namespace families::rows {

// A measure row, so the pair formula, shapes, pair kernels and relate are null. The result is one
// value per vector, hence a counter step of kValueBytes, and the only label is the one measure
// kernel's.
extern const Family lirnet = {"lirnet",
                              0,
                              1,
                              nullptr,
                              oracle::lengthReference,
                              0x6C69726E,
                              nullptr,
                              false,
                              nullptr,
                              &kLengthKernels,
                              kValueBytes,
                              {"measureLengths"},
                              nullptr,
                              {}};

}  // namespace families::rows
