// The class's kernels of one value, bit for bit against the oracle: the real
// square root (and its complex form for negative values), the complex
// modulus, square root and sign.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "class_family.hpp"
#include "kernel_harness.hpp"

namespace {

using kerneltest::GuardedBlock;
using oracle::CaseGenerator;
using oracle::X80;

const families::ClassFamily &family() {
  return families::classFamilyOf("extended.unary");
}

// The parameter is the arithmetic under test, so a failure names the one whose kernels disagree
// with the oracle.
class UnaryKernelTest : public ::testing::TestWithParam<Arithmetic> {};

TEST_P(UnaryKernelTest, SquareRootsAndModuliMatchOracle) {
  std::uint64_t seed = kerneltest::seedFor("unary");
  for (int round = 0; round < kerneltest::rounds(); ++round) {
    // The seed is raised before use, so the traced number is the one that rebuilds this round's
    // generator.
    CaseGenerator gen(++seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::vector<X80> re(53), im(53);
    for (std::size_t k = 0; k < re.size(); ++k) {
      gen.pair(re[k], im[k]);
      // Indices 0, 3, ..., 51 take a special real part, 18 of the 53 values; their imaginary parts
      // stay as drawn.
      if (k % 3 == 0) re[k] = gen.special();
    }
    // The five forms share these input blocks, so a kernel that wrote to its operands would spoil
    // the later forms.
    GuardedBlock xr = kerneltest::blockOf(gen, re), xi = kerneltest::blockOf(gen, im);
    const auto n = static_cast<Count>(re.size());
    // Forms: real sqrt, real sqrt into a complex result, |z|, complex sqrt, sign(z).
    for (int form = 0; form < 5; ++form) {
      GuardedBlock rr(re.size(), kerneltest::oddMisalign(gen));
      GuardedBlock ri(re.size(), kerneltest::oddMisalign(gen));
      std::vector<GuardedBlock *> outputs{&rr};
      // Forms 1, 3 and 4 have an imaginary result. For 0 and 2, ri is not listed as an output, so
      // into[1] must not be read.
      const bool complexOut = form == 1 || form >= 3;
      if (complexOut) outputs.push_back(&ri);
      // The call takes its arithmetic and destinations from the arguments, not from GetParam() or
      // rr and ri, so the harness decides where each run writes.
      kerneltest::runChecked(
          GetParam(), gen, outputs, [&](Arithmetic on, const std::vector<unsigned char *> &into) {
            const UnaryKernels &kernels = (*family().unary)[indexOf(on)];
            if (form == 2) {
              kernels.absComplex(into[0], nullptr, xr.data(), xi.data(), n);
            } else if (form >= 3) {
              (form == 3 ? kernels.sqrtComplex : kernels.signComplex)(into[0], into[1], xr.data(),
                                                                      xi.data(), n);
            } else {
              // A null imaginary destination asks for the plain real root, form 0; form 1 passes
              // one to get the complex result.
              kernels.sqrtReal(into[0], form == 1 ? into[1] : nullptr, xr.data(), nullptr, n);
            }
          });
      EXPECT_TRUE(kerneltest::holds(xr, re) && kerneltest::holds(xi, im));
      for (std::size_t k = 0; k < re.size(); ++k) {
        // Form 0 is compared with this root as it stands.
        X80 wantR = oracle::sqrt(re[k]);
        X80 wantI{};
        if (form == 1) {
          oracle::realRootToComplex(re[k], wantR, wantI);
        } else if (form == 2) {
          wantR = oracle::complexModulus(re[k], im[k]);
        } else if (form == 3) {
          oracle::complexRoot(re[k], im[k], wantR, wantI);
        } else if (form == 4) {
          oracle::complexSign(re[k], im[k], wantR, wantI);
        }
        // The assertion ends the test at the first wrong value, with its form and operands beside
        // the traced seed.
        ASSERT_EQ(rr.get(k), wantR) << "form " << form << " value " << re[k] << " " << im[k];
        if (complexOut) {
          ASSERT_EQ(ri.get(k), wantI) << "form " << form << " value " << re[k] << " " << im[k];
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
