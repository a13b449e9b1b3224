#include "vector_measures.hpp"

#include "../../common/kernel_support.hpp"

// The body of each variant and kernel:
//
//   variant     measureLengths           measureSquaredNorms
//   real        measureReal<true>        measureReal<false>
//   complex     measureComplex<true>     measureComplex<false>
//
// Templates over the final square root, so the two kernels share their sums,
// and over the arithmetic. One operand, so no single vector to hold; no loop
// is asm (FSQRT alone is, for its single rounding, see kernel_support.hpp), as
// the compiled loops keep every value in registers.

namespace {

template <class Real>
inline Real square(Real value) {
  return value * value;
}

template <bool kRoot, class Real>
inline Real finish(Real sum) {
  return kRoot ? squareRootOf(sum) : sum;
}

template <class Real>
using Values = Walking<Real, kVectorBytes>;

template <bool kRoot, class Real>
void measureReal(Output<kValueBytes> destination, Values<Real> real, Count count) {
  Countdown<kValueBytes> left(count);
  do {
    Real sum = square(real[0]);
    sum = sum + square(real[1]);
    sum = sum + square(real[2]);
    storeExtended(destination, finish<kRoot>(sum));
  } while (left.next(destination, real));
}

// Each component adds its real square, then its imaginary square.
template <bool kRoot, class Real>
void measureComplex(Output<kValueBytes> destination, Values<Real> real, Values<Real> imaginary,
                    Count count) {
  Countdown<kValueBytes> left(count);
  do {
    Real sum = square(real[0]);
    sum = sum + square(imaginary[0]);
    sum = sum + square(real[1]);
    sum = sum + square(imaginary[1]);
    sum = sum + square(real[2]);
    sum = sum + square(imaginary[2]);
    storeExtended(destination, finish<kRoot>(sum));
  } while (left.next(destination, real, imaginary));
}

template <bool kRoot, class Real>
void measure(unsigned char *destination, const unsigned char *real, const unsigned char *imaginary,
             Count count) {
  resetX87();
  if (imaginary == nullptr) {
    measureReal<kRoot, Real>(destination, Values<Real>(real), count);
  } else {
    measureComplex<kRoot, Real>(destination, Values<Real>(real), Values<Real>(imaginary), count);
  }
}

}  // namespace

const KernelTable<MeasureKernel *> kLengthKernels =
    kernelTable([](auto real) { return measure<true, decltype(real)>; });
const KernelTable<MeasureKernel *> kSquaredNormKernels =
    kernelTable([](auto real) { return measure<false, decltype(real)>; });
