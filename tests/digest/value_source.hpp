// The seeded values of the digests' operands: pairs drawn in lockstep for the
// two operands of a call, so that pairs built for one operation (ties,
// cancellations, thresholds) meet in it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "case_generator.hpp"

namespace xvdigest {

using Values = std::vector<oracle::X80>;

class Source {
 public:
  explicit Source(std::uint64_t seed) : gen_(seed) {}
  oracle::CaseGenerator &generator() { return gen_; }
  void draw(oracle::X80 &a, oracle::X80 &b) {
    switch (gen_.bits() % 4) {
      case 0:
        a = gen_.next();
        b = gen_.next();
        break;
      case 1:
        a = gen_.moderate();
        b = gen_.moderate();
        break;
      default:
        gen_.pair(a, b);
        break;
    }
  }
  // Two value lists of the given sizes.
  void fill(Values &a, std::size_t na, Values &b, std::size_t nb) {
    a.resize(na);
    b.resize(nb);
    for (std::size_t i = 0; i < std::max(na, nb); ++i) {
      oracle::X80 x, y;
      draw(x, y);
      if (i < na) a[i] = x;
      if (i < nb) b[i] = y;
    }
  }

 private:
  oracle::CaseGenerator gen_;
};

}  // namespace xvdigest
