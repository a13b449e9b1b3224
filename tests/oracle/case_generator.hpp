// Seeded operand generator: commented tables of interesting exponents and
// significands, both signs, crossed with random values. The seed is printed by
// the tests on failure, so every case can be replayed.
#pragma once

#include <cstdint>
#include <random>

#include "x87_model.hpp"

namespace oracle {

class CaseGenerator {
 public:
  explicit CaseGenerator(std::uint64_t seed);
  std::uint64_t seed() const { return seed_; }

  // A mix: mostly finite values over the whole range, a share of table values
  // (zeros, denormals, pseudo-denormals, extremes, infinities, NaNs, unnormals).
  X80 next();
  // Finite normal values only, exponent near the bias (no overflow in products).
  X80 moderate();
  // A value from the tables only.
  X80 special();
  // Values a, b, c, d whose products a*b and c*d are close, for cancellation.
  void nearCancel(X80 &a, X80 &b, X80 &c, X80 &d);
  std::uint64_t bits();

  // A value whose exponent lies within 70 of a's, so that a sum or difference
  // of the two depends on the bits of both.
  X80 near(const X80 &a);
  // Operands whose exact sum (a + b) lies halfway between two neighbouring
  // extended values when their signs agree.
  void tieSum(X80 &a, X80 &b);
  // Finite normal operands whose exact product lies halfway between two
  // neighbouring extended values.
  void tieProduct(X80 &a, X80 &b);
  // One operand pair for a two-operand operation, drawn from all of the above,
  // plus products that land near the overflow and underflow thresholds.
  void pair(X80 &a, X80 &b);

 private:
  std::uint64_t below(std::uint64_t bound);
  bool negative();
  std::uint64_t seed_;
  std::mt19937_64 engine_;
};

}  // namespace oracle
