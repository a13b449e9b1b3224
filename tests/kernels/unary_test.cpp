// The class's kernels of one value, bit for bit against the oracle: the real
// square root (and its complex form for negative values), the complex
// modulus, square root and sign.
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

X80 magnitude(X80 x) {
  x.bytes[9] = static_cast<std::uint8_t>(x.bytes[9] & 0x7F);
  return x;
}

bool zero(const X80 &x) {
  return oracle::exponentField(x) == 0 && oracle::significandField(x) == 0;
}

X80 modulus(const X80 &r, const X80 &i) {
  return oracle::sqrt(oracle::add(oracle::mul(r, r), oracle::mul(i, i)));
}

// The complex square root in the order the kernel's header states.
void complexRoot(const X80 &r, const X80 &i, X80 &cr, X80 &ci) {
  const X80 half = oracle::make(false, 0x3FFE, std::uint64_t{1} << 63);
  const X80 t = oracle::sqrt(oracle::mul(oracle::add(magnitude(r), modulus(r, i)), half));
  if (zero(t)) {
    cr = t;
    ci = i;
  } else if (!negativeNumber(r)) {
    cr = t;
    ci = oracle::div(i, oracle::add(t, t));
  } else {
    cr = oracle::div(magnitude(i), oracle::add(t, t));
    ci = t;
    ci.bytes[9] = static_cast<std::uint8_t>((t.bytes[9] & 0x7F) | (i.bytes[9] & 0x80));
  }
}

void complexSign(const X80 &r, const X80 &i, X80 &cr, X80 &ci) {
  const X80 m = modulus(r, i);
  if (zero(m)) {
    cr = r;
    ci = i;
  } else {
    cr = oracle::div(r, m);
    ci = oracle::div(i, m);
  }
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
    // Forms: real sqrt, real sqrt into a complex result, |z|, complex sqrt, sign(z).
    for (int form = 0; form < 5; ++form) {
      GuardedBlock rr(re.size(), kerneltest::oddMisalign(gen));
      GuardedBlock ri(re.size(), kerneltest::oddMisalign(gen));
      std::vector<GuardedBlock *> outputs{&rr};
      const bool complexOut = form == 1 || form >= 3;
      if (complexOut) outputs.push_back(&ri);
      kerneltest::runChecked(
          GetParam(), gen, outputs, [&](Arithmetic on, const std::vector<unsigned char *> &into) {
            const UnaryKernels &kernels = kUnaryKernels[indexOf(on)];
            if (form == 2) {
              kernels.absComplex(into[0], nullptr, xr.data(), xi.data(), n);
            } else if (form >= 3) {
              (form == 3 ? kernels.sqrtComplex : kernels.signComplex)(into[0], into[1], xr.data(),
                                                                      xi.data(), n);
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
          wantR = modulus(re[k], im[k]);
        } else if (form == 3) {
          complexRoot(re[k], im[k], wantR, wantI);
        } else if (form == 4) {
          complexSign(re[k], im[k], wantR, wantI);
        }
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
