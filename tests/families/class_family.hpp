// What the tests know of the extended class's compiled kernels
// (matlab/helpers/*_kernels.hpp, matrix_product.hpp): one row a family, each
// in a file of class_rows/ named after it, gathered by the build into
// allClassFamilies(). The kernel tests and the class digests iterate over the
// rows; a row holds its kernel table per arithmetic, its operations with their
// exact references (class_formulas.hpp) where it has several, and its digest
// seed.
#pragma once

#include <cstdint>
#include <vector>

#include "arithmetic.hpp"
#include "class_formulas.hpp"
#include "elementwise_kernels.hpp"
#include "matrix_product.hpp"
#include "reduction_kernels.hpp"
#include "unary_kernels.hpp"

namespace families {

// One binary element-wise operation: its kernel in the table and its result
// from the exact model; a realOnly one takes real operands alone.
struct ElementOperation {
  const char *name;
  ElementKernel *ElementwiseKernels::*kernel;
  oracle::ElementReference reference;
  bool realOnly;
};

struct ClassFamily {
  const char *name;  // "extended.FAMILY", its digest line
  // The digest's input set: a new seed changes this row's digest only.
  std::uint64_t digestSeed;
  // The family's kernels, the one table it has (null for the others; all null
  // for a family of exact integer code that runs alike on every arithmetic).
  const KernelTable<ElementwiseKernels> *elementwise;
  const KernelTable<MatrixProductKernel *> *matrixProduct;
  const KernelTable<UnaryKernels> *unary;
  const KernelTable<ReductionKernels> *reductions;
  std::vector<ElementOperation> operations;
};

// Every row, in the order of their digest seeds (the order of the digest lines).
const std::vector<const ClassFamily *> &allClassFamilies();
// The row of "extended.FAMILY"; throws std::out_of_range for a name without one.
const ClassFamily &classFamilyOf(const char *name);

}  // namespace families
