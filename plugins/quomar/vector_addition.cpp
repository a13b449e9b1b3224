#include "vector_addition.hpp"

#include <array>
#include <cstring>

#include "../../common/kernel_support.hpp"

// The kernel of each block and shape case; the gateway calls one per result
// block.
//
//   result block                   each            fixed (a single vector)
//   both operands have it          addEach         addFixed, the vector held
//   only one operand has it        copyVectors     replicateVector
//
// The sums are templates over the arithmetic only, and no loop is asm: one
// block per call leaves no variants, and the three held values of addFixed and
// each sum fit the x87 registers as plain C++. Copies move bytes, never values
// through an arithmetic, so they are the same on every one.

namespace {

template <class Real>
void addEach(unsigned char *destination, const unsigned char *first, const unsigned char *second,
             Count counter) {
  resetX87();
  Output<kVectorBytes> out(destination);
  Walking<Real, kVectorBytes> a(first);
  Walking<Real, kVectorBytes> b(second);
  Countdown<kValueBytes> left(counter);
  do {
    const Real s0 = a[0] + b[0];
    const Real s1 = a[1] + b[1];
    const Real s2 = a[2] + b[2];
    storeExtended(out + 20, s2);
    storeExtended(out + 10, s1);
    storeExtended(out, s0);
  } while (left.next(out, a, b));
}

template <class Real>
void addFixed(unsigned char *destination, const unsigned char *fixed, const unsigned char *array,
              Count counter) {
  resetX87();
  const Real f0 = loadValue<Real>(fixed);
  const Real f1 = loadValue<Real>(fixed + 10);
  const Real f2 = loadValue<Real>(fixed + 20);
  Output<kVectorBytes> out(destination);
  Walking<Real, kVectorBytes> a(array);
  Countdown<kValueBytes> left(counter);
  do {
    const Real s0 = a[0] + f0;
    const Real s1 = a[1] + f1;
    const Real s2 = a[2] + f2;
    storeExtended(out + 20, s2);
    storeExtended(out + 10, s1);
    storeExtended(out, s0);
  } while (left.next(out, a));
  resetX87();
}

}  // namespace

const KernelTable<AdditionKernels> kAdditionKernels =
    withSimd(kernelTable([](auto real) {
               using Real = decltype(real);
               return AdditionKernels{addEach<Real>, addFixed<Real>};
             }),
             AdditionKernels{addEachSimd, addFixedSimd});

// An 80-bit load and store copies every pattern unchanged, so moving the bytes
// gives the same result faster.
void copyVectors(unsigned char *destination, const unsigned char *source, Count counter) {
  resetX87();
  std::memcpy(destination, source,
              static_cast<std::size_t>(vectorsCovered<kValueBytes>(counter) * kVectorBytes));
}

void replicateVector(unsigned char *destination, const unsigned char *source, Count counter) {
  resetX87();
  std::array<unsigned char, kVectorBytes> vector;
  std::memcpy(vector.data(), source, vector.size());
  for (Count k = vectorsCovered<kValueBytes>(counter); k > 0; --k) {
    std::memcpy(destination, vector.data(), vector.size());
    destination += kVectorBytes;
  }
}
