// The value helpers beside + - * / that the class's kernels call, on each
// arithmetic this build has: the exact remainder (the unit's fprem loop on the
// x87) and the roundings to an integer, against the MPFR model on the special
// encodings and generated operands.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "case_classes.hpp"
#include "case_generator.hpp"
#include "kernel_support.hpp"
#include "x87_model.hpp"

namespace {

using oracle::X80;

template <class Real>
X80 stored(Real value) {
  X80 r;
  storeExtended(r.bytes.data(), value);
  return r;
}

// Every pair of the special table, then generated pairs.
std::vector<std::pair<X80, X80>> operandPairs() {
  std::vector<std::pair<X80, X80>> pairs;
  const std::vector<X80> &table = softtest::specialEncodings();
  for (const X80 &a : table) {
    for (const X80 &b : table) pairs.emplace_back(a, b);
  }
  oracle::CaseGenerator gen(0x4E1F);
  for (int i = 0; i < 20000; ++i) {
    X80 a, b;
    gen.pair(a, b);
    pairs.emplace_back(a, b);
  }
  return pairs;
}

template <class Real>
void expectHelpersAgree(const char *arithmetic) {
  const struct {
    softext::Direction direction;
    oracle::Integral model;
  } directions[] = {
      {softext::Direction::down, oracle::Integral::down},
      {softext::Direction::up, oracle::Integral::up},
      {softext::Direction::towardZero, oracle::Integral::towardZero},
      {softext::Direction::nearestAway, oracle::Integral::nearestAway},
  };
  int mismatches = 0;
  for (const auto &[a, b] : operandPairs()) {
    resetX87();
    const Real x = loadValue<Real>(a.bytes.data()), y = loadValue<Real>(b.bytes.data());
    const X80 r = stored(remainderOf(x, y));
    EXPECT_EQ(r, oracle::rem(a, b)) << arithmetic << " rem " << a << " " << b;
    mismatches += r != oracle::rem(a, b);
    for (const auto &d : directions) {
      const X80 i = stored(integralOf(x, d.direction));
      EXPECT_EQ(i, oracle::integral(a, d.model))
          << arithmetic << " direction " << static_cast<int>(d.model) << " " << a;
      mismatches += i != oracle::integral(a, d.model);
    }
    if (mismatches > 10) break;
  }
}

TEST(ValueHelpers, RemainderAndIntegersOnEveryArithmetic) {
#if XV_HAVE_X87
  expectHelpersAgree<long double>("x87");
#endif
  expectHelpersAgree<SoftwareReal>("software");
}

}  // namespace
