// Operand classes for checking the software arithmetic, each a seeded
// construction of the operands where one kind of fault would show: the CI
// tests draw a few thousand of each, the soak hundreds of millions.
#pragma once

#include <cstdint>
#include <vector>

#include "case_generator.hpp"
#include "x87_model.hpp"

namespace softtest {

using oracle::X80;

// floor, ceil, fix and round: to an integer down, up, toward zero, and to the
// nearest with halves away from zero.
enum class Operation { add, sub, mul, div, neg, sqrt, rem, floor, ceil, fix, round };
constexpr Operation kOperations[] = {
    Operation::add,  Operation::sub,  Operation::mul,   Operation::div,
    Operation::neg,  Operation::sqrt, Operation::rem,   Operation::floor,
    Operation::ceil, Operation::fix,  Operation::round,
};
const char *nameOf(Operation op);
bool isBinary(Operation op);
bool isIntegral(Operation op);

enum class CaseClass {
  randomBits,            // any 80-bit pattern
  normals,               // normal operands over the whole range and near 1
  nearExponents,         // exponents a few apart, opposite signs: cancellation
  shiftedPastEnd,        // a power of two and a value aligned past the significand
  exactTies,             // exact results halfway between two neighbours
  denormalTies,          // products halfway at the denormal position, with lost bits below
  denormals,             // denormal and pseudo-denormal operands, denormal results
  overflow,              // results at and beyond the largest finite value
  specials,              // zeros, infinities, NaNs, unsupported encodings
  nearHalfwayRoots,      // operands whose root is within 2^-32 ulp of a halfway point
  squares,               // exact squares and rounded squares
  exactQuotients,        // dividends that are a product of the divisor
  nearHalfwayQuotients,  // quotients within 2^-32 ulp of a halfway point
  remainders,            // far exponents, near multiples, tiny remainders
  nearIntegers,          // integers, halves and their neighbours
};
constexpr CaseClass kClasses[] = {
    CaseClass::randomBits,
    CaseClass::normals,
    CaseClass::nearExponents,
    CaseClass::shiftedPastEnd,
    CaseClass::exactTies,
    CaseClass::denormalTies,
    CaseClass::denormals,
    CaseClass::overflow,
    CaseClass::specials,
    CaseClass::nearHalfwayRoots,
    CaseClass::squares,
    CaseClass::exactQuotients,
    CaseClass::nearHalfwayQuotients,
    CaseClass::remainders,
    CaseClass::nearIntegers,
};
const char *nameOf(CaseClass c);
// Whether the class has cases for the operation.
bool applies(CaseClass c, Operation op);

// One encoding of every kind the unit treats apart, both signs.
const std::vector<X80> &specialEncodings();

class CaseSource {
 public:
  explicit CaseSource(std::uint64_t seed) : gen_(seed) {}
  // Operands for op (b unused for a one-operand operation).
  void draw(CaseClass c, Operation op, X80 &a, X80 &b);

 private:
  std::uint64_t bits() { return gen_.bits(); }
  std::uint64_t below(std::uint64_t bound) { return gen_.bits() % bound; }
  bool coin() { return (gen_.bits() & 1) != 0; }
  X80 normal(std::uint16_t lowest, std::uint16_t highest);
  void nearExponents(X80 &a, X80 &b);
  void shiftedPastEnd(Operation op, X80 &a, X80 &b);
  void tieSum(Operation op, X80 &a, X80 &b);
  void denormalTie(X80 &a, X80 &b);
  void denormalTieQuotient(X80 &a, X80 &b);
  void denormals(Operation op, X80 &a, X80 &b);
  void overflow(Operation op, X80 &a, X80 &b);
  X80 nearHalfwayRoot();
  X80 square();
  void exactQuotient(X80 &a, X80 &b);
  void nearHalfwayQuotient(X80 &a, X80 &b);
  void remainder(X80 &a, X80 &b);
  X80 nearInteger();

  oracle::CaseGenerator gen_;
};

}  // namespace softtest
