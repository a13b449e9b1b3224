#include "vector_addition.hpp"

#include <array>
#include <cstring>

namespace {

// Number of vectors the counter covers when lowered by 10 per vector while it
// stays positive (at least one).
Count vectorsOf(Count counter) {
  return counter <= kValueBytes ? 1 : (counter + kValueBytes - 1) / kValueBytes;
}

}  // namespace

void addEach(unsigned char *destination, const unsigned char *first, const unsigned char *second,
             Count counter) {
  resetX87();
  do {
    const long double s0 = loadExtended(first) + loadExtended(second);
    const long double s1 = loadExtended(first + 10) + loadExtended(second + 10);
    const long double s2 = loadExtended(first + 20) + loadExtended(second + 20);
    storeExtended(destination + 20, s2);
    storeExtended(destination + 10, s1);
    storeExtended(destination, s0);
    destination += kVectorBytes;
    first += kVectorBytes;
    second += kVectorBytes;
    counter -= kValueBytes;
  } while (counter > 0);
}

void addFixed(unsigned char *destination, const unsigned char *fixed, const unsigned char *array,
              Count counter) {
  resetX87();
  const long double f0 = loadExtended(fixed);
  const long double f1 = loadExtended(fixed + 10);
  const long double f2 = loadExtended(fixed + 20);
  do {
    const long double s0 = loadExtended(array) + f0;
    const long double s1 = loadExtended(array + 10) + f1;
    const long double s2 = loadExtended(array + 20) + f2;
    storeExtended(destination + 20, s2);
    storeExtended(destination + 10, s1);
    storeExtended(destination, s0);
    destination += kVectorBytes;
    array += kVectorBytes;
    counter -= kValueBytes;
  } while (counter > 0);
  resetX87();
}

// An 80-bit load and store copies every pattern unchanged, so moving the bytes
// gives the same result faster.
void copyVectors(unsigned char *destination, const unsigned char *source, Count counter) {
  resetX87();
  std::memcpy(destination, source, static_cast<std::size_t>(vectorsOf(counter) * kVectorBytes));
}

void replicateVector(unsigned char *destination, const unsigned char *source, Count counter) {
  resetX87();
  std::array<unsigned char, kVectorBytes> vector;
  std::memcpy(vector.data(), source, vector.size());
  for (Count k = vectorsOf(counter); k > 0; --k) {
    std::memcpy(destination, vector.data(), vector.size());
    destination += kVectorBytes;
  }
}
