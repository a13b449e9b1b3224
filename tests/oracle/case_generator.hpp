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

 private:
  std::uint64_t seed_;
  std::mt19937_64 engine_;
};

}  // namespace oracle
