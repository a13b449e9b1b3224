#include "vector_measures.hpp"

namespace {

// FSQRT itself, rounded once: no errno check and no library call around it.
inline long double squareRoot(long double value) {
  __asm__("fsqrt" : "+t"(value));
  return value;
}

inline long double square(const unsigned char *at) {
  const long double value = loadExtended(at);
  return value * value;
}

template <bool kRoot>
inline long double finish(long double sum) {
  return kRoot ? squareRoot(sum) : sum;
}

template <bool kRoot>
void measureReal(unsigned char *destination, const unsigned char *real, Count count) {
  do {
    long double sum = square(real);
    sum = sum + square(real + 10);
    sum = sum + square(real + 20);
    storeExtended(destination, finish<kRoot>(sum));
    destination += kValueBytes;
    real += kVectorBytes;
    count -= kValueBytes;
  } while (count > 0);
}

// Each component adds its real square, then its imaginary square.
template <bool kRoot>
void measureComplex(unsigned char *destination, const unsigned char *real,
                    const unsigned char *imaginary, Count count) {
  do {
    long double sum = square(real);
    sum = sum + square(imaginary);
    sum = sum + square(real + 10);
    sum = sum + square(imaginary + 10);
    sum = sum + square(real + 20);
    sum = sum + square(imaginary + 20);
    storeExtended(destination, finish<kRoot>(sum));
    destination += kValueBytes;
    real += kVectorBytes;
    imaginary += kVectorBytes;
    count -= kValueBytes;
  } while (count > 0);
}

template <bool kRoot>
void measure(unsigned char *destination, const unsigned char *real, const unsigned char *imaginary,
             Count count) {
  resetX87();
  if (imaginary == nullptr) {
    measureReal<kRoot>(destination, real, count);
  } else {
    measureComplex<kRoot>(destination, real, imaginary, count);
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
