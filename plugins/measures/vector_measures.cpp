#include "vector_measures.hpp"

#include "../../common/kernel_support.hpp"

// The body of each variant and kernel:
//
//   variant     measureLengths           measureSquaredNorms
//   real        measureReal<true>        measureReal<false>
//   complex     measureComplex<true>     measureComplex<false>
//
// Templates over the final square root, so the two kernels share their sums.
// One operand, so no single vector to hold; no loop is asm (FSQRT alone is, for
// its single rounding), as the compiled loops keep every value in registers.

namespace {

// FSQRT itself, rounded once: no errno check and no library call around it.
inline long double squareRoot(long double value) {
  __asm__("fsqrt" : "+t"(value));
  return value;
}

inline long double square(long double value) {
  return value * value;
}

template <bool kRoot>
inline long double finish(long double sum) {
  return kRoot ? squareRoot(sum) : sum;
}

using Values = Walking<kVectorBytes>;

template <bool kRoot>
void measureReal(Output<kValueBytes> destination, Values real, Count count) {
  Countdown<kValueBytes> left(count);
  do {
    long double sum = square(real[0]);
    sum = sum + square(real[1]);
    sum = sum + square(real[2]);
    storeExtended(destination, finish<kRoot>(sum));
  } while (left.next(destination, real));
}

// Each component adds its real square, then its imaginary square.
template <bool kRoot>
void measureComplex(Output<kValueBytes> destination, Values real, Values imaginary, Count count) {
  Countdown<kValueBytes> left(count);
  do {
    long double sum = square(real[0]);
    sum = sum + square(imaginary[0]);
    sum = sum + square(real[1]);
    sum = sum + square(imaginary[1]);
    sum = sum + square(real[2]);
    sum = sum + square(imaginary[2]);
    storeExtended(destination, finish<kRoot>(sum));
  } while (left.next(destination, real, imaginary));
}

template <bool kRoot>
void measure(unsigned char *destination, const unsigned char *real, const unsigned char *imaginary,
             Count count) {
  resetX87();
  if (imaginary == nullptr) {
    measureReal<kRoot>(destination, Values(real), count);
  } else {
    measureComplex<kRoot>(destination, Values(real), Values(imaginary), count);
  }
}

}  // namespace

void measureLengths(unsigned char *destination, const unsigned char *real,
                    const unsigned char *imaginary, Count count) {
  measure<true>(destination, real, imaginary, count);
}

void measureSquaredNorms(unsigned char *destination, const unsigned char *real,
                         const unsigned char *imaginary, Count count) {
  measure<false>(destination, real, imaginary, count);
}
