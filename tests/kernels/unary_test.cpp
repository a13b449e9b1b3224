// The class's kernels of one value that need no division, bit for bit
// against the oracle: the real square root (and its complex form for
// negative values) and the complex modulus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel_harness.hpp"
#include "unary_kernels.hpp"

namespace {

using kerneltest::GuardedBlock;
using oracle::CaseGenerator;
using oracle::X80;

const X80 kPositiveZero{};

bool negativeNumber(const X80 &x) {
  // Ordered (not a NaN, pseudo-NaN or pseudo-infinity, not an unnormal), not zero, sign set.
  const std::uint16_t e = oracle::exponentField(x);
  const std::uint64_t s = oracle::significandField(x);
  const bool integerBit = (s >> 63) != 0;
  const bool ordered = e == 0x7FFF ? s == (std::uint64_t{1} << 63) : (e == 0 || integerBit);
  return ordered && oracle::isNegative(x) && !(e == 0 && s == 0);
}

class UnaryKernelTest : public ::testing::TestWithParam<Arithmetic> {};

TEST_P(UnaryKernelTest, SquareRootsAndModuliMatchOracle) {
  std::uint64_t seed = kerneltest::seedFor("unary");
  for (int round = 0; round < kerneltest::rounds(); ++round) {
    CaseGenerator gen(++seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::vector<X80> re(53), im(53);
    for (std::size_t k = 0; k < re.size(); ++k) {
      gen.pair(re[k], im[k]);
      if (k % 3 == 0) re[k] = gen.special();
    }
    GuardedBlock xr = kerneltest::blockOf(gen, re), xi = kerneltest::blockOf(gen, im);
    const auto n = static_cast<Count>(re.size());
    for (int form = 0; form < 3; ++form) {
      GuardedBlock rr(re.size(), kerneltest::oddMisalign(gen));
      GuardedBlock ri(re.size(), kerneltest::oddMisalign(gen));
      std::vector<GuardedBlock *> outputs{&rr};
      if (form == 1) outputs.push_back(&ri);
      kerneltest::runChecked(
          GetParam(), gen, outputs, [&](Arithmetic on, const std::vector<unsigned char *> &into) {
            const UnaryKernels &kernels = kUnaryKernels[indexOf(on)];
            if (form == 2) {
              kernels.absComplex(into[0], nullptr, xr.data(), xi.data(), n);
            } else {
              kernels.sqrtReal(into[0], form == 1 ? into[1] : nullptr, xr.data(), nullptr, n);
            }
          });
      EXPECT_TRUE(kerneltest::holds(xr, re) && kerneltest::holds(xi, im));
      for (std::size_t k = 0; k < re.size(); ++k) {
        X80 wantR = oracle::sqrt(re[k]);
        X80 wantI = kPositiveZero;
        if (form == 1 && negativeNumber(re[k])) {
          wantI = oracle::sqrt(oracle::neg(re[k]));
          wantR = kPositiveZero;
        } else if (form == 2) {
          wantR = oracle::sqrt(oracle::add(oracle::mul(re[k], re[k]), oracle::mul(im[k], im[k])));
        }
        ASSERT_EQ(rr.get(k), wantR) << "form " << form << " value " << re[k] << " " << im[k];
        if (form == 1) {
          ASSERT_EQ(ri.get(k), wantI) << "value " << re[k];
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Kernels, UnaryKernelTest, ::testing::ValuesIn(builtArithmetics()),
                         [](const ::testing::TestParamInfo<Arithmetic> &param) {
                           return std::string(kArithmeticNames[indexOf(param.param)]);
                         });

}  // namespace
