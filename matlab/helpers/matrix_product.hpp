// The matrix product of an m-by-k and a k-by-n extended matrix (column-major
// blocks; an imaginary pointer null for a real one): each result element the
// row-by-column sum of the products, left to right, each product (times's
// complex order) and each partial sum rounded once. k = 0 gives +0.
#pragma once

#include "arithmetic.hpp"
#include "extended_value.hpp"

using MatrixProductKernel = void(unsigned char *cr, unsigned char *ci, const unsigned char *ar,
                                 const unsigned char *ai, const unsigned char *br,
                                 const unsigned char *bi, Count m, Count k, Count n);

extern const KernelTable<MatrixProductKernel *> kMatrixProductKernels;
