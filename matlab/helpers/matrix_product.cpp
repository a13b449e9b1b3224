/*
 * Computes each element of a matrix product as a running sum over p, in whichever value type the
 * kernel is instantiated for. Null imaginary pointers choose one of four products, so real
 * operands skip needless complex work. The table at the end holds one instantiation per
 * arithmetic, and callers pick from it.
 */
#include "matrix_product.hpp"

#include <cstring>

#include "element_operations.hpp"
#include "kernel_support.hpp"

namespace {

using element_operations::Multiply;

template <class Real>
void matrixProduct(unsigned char *cr, unsigned char *ci, const unsigned char *ar,
                   const unsigned char *ai, const unsigned char *br, const unsigned char *bi,
                   Count m, Count k, Count n) {
  resetX87();
  const auto at = [](const unsigned char *block, Count index) {
    return loadValue<Real>(block + index * kValueBytes);
  };
  for (Count j = 0; j < n; ++j) {
    for (Count i = 0; i < m; ++i) {
      unsigned char *outR = cr + (j * m + i) * kValueBytes;
      unsigned char *outI = ci == nullptr ? nullptr : ci + (j * m + i) * kValueBytes;
      if (k == 0) {
        std::memset(outR, 0, kValueBytes);
        if (outI != nullptr) std::memset(outI, 0, kValueBytes);
        continue;
      }
      Real sumR{};
      Real sumI{};
      for (Count p = 0; p < k; ++p) {
        // Column-major indices: with m = 2, k = 3, i = 1, j = 1, p = 1, a is 3 and b is 4.
        const Count a = p * m + i;
        const Count b = j * k + p;
        Real termR, termI{};
        if (ai == nullptr && bi == nullptr) {
          termR = Multiply::real(at(ar, a), at(br, b));
        } else if (bi == nullptr) {
          Multiply::firstComplex(at(ar, a), at(ai, a), at(br, b), termR, termI);
        } else if (ai == nullptr) {
          Multiply::secondComplex(at(ar, a), at(br, b), at(bi, b), termR, termI);
        } else {
          Multiply::bothComplex(at(ar, a), at(ai, a), at(br, b), at(bi, b), termR, termI);
        }
        // The first term is taken as it is: added to a +0 start, a product of -0 would become +0.
        sumR = p == 0 ? termR : sumR + termR;
        sumI = p == 0 ? termI : sumI + termI;
      }
      storeExtended(outR, sumR);
      if (outI != nullptr) storeExtended(outI, sumI);
    }
  }
}

}  // namespace

const KernelTable<MatrixProductKernel *> kMatrixProductKernels =
    kernelTable([](auto real) -> MatrixProductKernel * { return matrixProduct<decltype(real)>; });
