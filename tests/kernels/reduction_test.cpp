// The class's reduction kernels: every fold, scan, dot and norm variant bit
// for bit against the oracle composed in the promised order, on runs of
// several lengths and strides (backwards too) at odd addresses, with NaNs
// left out or kept; on three values the dot and the norm against the dot and
// length plug-ins' formulas. Operands unchanged, guards intact.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "class_family.hpp"
#include "kernel_harness.hpp"
#include "reference_formulas.hpp"

namespace {

using kerneltest::GuardedBlock;
using oracle::CaseGenerator;
using oracle::X80;

const X80 kZero = oracle::make(false, 0, 0);

// n values a run, `step` values apart (negative: backwards from the last
// element of the block), re and im parts.
struct Runs {
  // These hold the whole block, the values in the gaps between run elements included, and are
  // declared before the blocks because the blocks are initialised from them.
  std::vector<X80> re, im;
  GuardedBlock blockRe, blockIm;
  Count n, step;
  // Members are initialised in declaration order, so n and step are not yet set while the values
  // are drawn; that is why values() is static and takes length and apart as arguments.
  Runs(CaseGenerator &gen, Count length, Count apart, std::uint64_t nanShare)
      : re(values(gen, length, apart, nanShare)),
        im(values(gen, length, apart, nanShare)),
        blockRe(kerneltest::blockOf(gen, re)),
        blockIm(kerneltest::blockOf(gen, im)),
        n(length),
        step(apart) {}
  static std::vector<X80> values(CaseGenerator &gen, Count length, Count apart,
                                 std::uint64_t nanShare) {
    // The span runs from the first to the last element: 7 values 3 apart need 6 * 3 + 1 = 19. An
    // empty run still gets one value, so that index(0) stays inside the block.
    const Count span = length == 0 ? 1 : (length - 1) * (apart < 0 ? -apart : apart) + 1;
    std::vector<X80> v(static_cast<std::size_t>(span));
    for (X80 &x : v) {
      x = gen.next();
      // With nanShare 4 about one value in four becomes a negative quiet NaN; with 0 none is
      // planted and no extra random bits are drawn. The two parts are drawn separately, so a NaN
      // can sit in one part alone.
      if (nanShare != 0 && gen.bits() % nanShare == 0) x = oracle::make(true, 0x7FFF, 3ULL << 62);
    }
    return v;
  }
  // Index of value k of the run in the block.
  std::size_t index(Count k) const {
    // Three values at step -2 fill a block of 5 and sit at 4, 2, 0; at step 3 they sit at 0, 3, 6
    // in a block of 7.
    return static_cast<std::size_t>(step < 0 ? static_cast<Count>(re.size()) - 1 + k * step
                                             : k * step);
  }
  // For a negative step this is the last value of the block, and the kernel walks down from there.
  const unsigned char *start(const GuardedBlock &b) const {
    return b.data() + index(0) * kValueBytes;
  }
  // In bytes and signed: step -2 over ten-byte values gives -20.
  Count stride() const { return step * kValueBytes; }
  // The run's n values of one part, in the order the kernels take them.
  std::vector<X80> inOrder(const std::vector<X80> &part) const {
    std::vector<X80> values;
    for (Count k = 0; k < n; ++k) values.push_back(part[index(k)]);
    return values;
  }
  // Compares whole blocks, so a write into a gap between the run's elements shows up too.
  bool intact() const { return kerneltest::holds(blockRe, re) && kerneltest::holds(blockIm, im); }
};

const families::ClassFamily &family() {
  return families::classFamilyOf("extended.reductions");
}

class ReductionKernelTest : public ::testing::TestWithParam<Arithmetic> {};

// 0 and 1 cover the empty run and the single value; 3 is the length at which the dot test also
// compares the plug-ins' formulas.
const Count kLengths[] = {0, 1, 2, 3, 7, 40};
const Count kSteps[] = {1, 3, -2};

// One oracle call gives the count, the final result and each partial result, and the fold and the
// scan are both checked against it on the same operands.
TEST_P(ReductionKernelTest, FoldsAndScansMatchTheOracle) {
  const ReductionKernels &kernels = (*family().reductions)[indexOf(GetParam())];
  CaseGenerator gen(kerneltest::seedFor("reduction folds"));
  for (int round = 0; round < kerneltest::rounds(); ++round) {
    for (const Count n : kLengths) {
      for (const Count step : kSteps) {
        // The three bits of variant choose product, complex and omit: 5 is binary 101, a real
        // product that omits NaNs.
        for (int variant = 0; variant < 8; ++variant) {
          const bool product = (variant & 1) != 0, complex = (variant & 2) != 0;
          const bool omit = (variant & 4) != 0;
          SCOPED_TRACE(std::string(product ? "prod" : "sum") + (complex ? " complex" : "") +
                       (omit ? " omitting NaNs" : "") + " n " + std::to_string(n) + " step " +
                       std::to_string(step));
          const Runs x(gen, n, step, omit ? 4 : 0);
          const oracle::FoldResult want =
              oracle::foldReference(product, complex, omit, x.inOrder(x.re), x.inOrder(x.im));
          // The fold's one result.
          GuardedBlock rr(1, kerneltest::oddMisalign(gen)), ri(1, kerneltest::oddMisalign(gen));
          FoldKernel *fold = product ? kernels.prod : kernels.sum;
          // A null imaginary pointer marks a real run, whereas the oracle is told by its complex
          // flag.
          const Count taken = fold(rr.data(), complex ? ri.data() : nullptr, x.start(x.blockRe),
                                   complex ? x.start(x.blockIm) : nullptr, n, x.stride(), omit);
          EXPECT_EQ(taken, static_cast<Count>(want.taken));
          EXPECT_EQ(rr.get(0), want.re);
          if (complex) {
            EXPECT_EQ(ri.get(0), want.im);
          }
          EXPECT_TRUE(rr.guardsIntact() && ri.guardsIntact());
          // The scan's partial results, at the run's own offsets.
          GuardedBlock sr(x.re.size(), kerneltest::oddMisalign(gen));
          GuardedBlock si(x.re.size(), kerneltest::oddMisalign(gen));
          ScanKernel *scan = product ? kernels.cumprod : kernels.cumsum;
          // The scan takes one stride for operand and result, so the result must start at the
          // run's own first index: value 4 of 5 for three values at step -2.
          scan(sr.data() + x.index(0) * kValueBytes,
               complex ? si.data() + x.index(0) * kValueBytes : nullptr, x.start(x.blockRe),
               complex ? x.start(x.blockIm) : nullptr, n, x.stride(), omit);
          // There is one partial result per element, k from 0 to n - 1, even where NaNs are
          // omitted.
          for (Count k = 0; k < n; ++k) {
            EXPECT_EQ(sr.get(x.index(k)), want.partialRe[static_cast<std::size_t>(k)])
                << "partial " << k;
            if (complex) {
              EXPECT_EQ(si.get(x.index(k)), want.partialIm[static_cast<std::size_t>(k)]);
            }
          }
          EXPECT_TRUE(sr.guardsIntact() && si.guardsIntact());
          EXPECT_TRUE(x.intact()) << "an operand block changed";
          // Stops after the first failing combination, once all its checks have reported, so one
          // fault does not repeat through the remaining rounds.
          if (HasFailure()) return;
        }
      }
    }
  }
}

TEST_P(ReductionKernelTest, MeanDividesOnceByTheCount) {
  const ReductionKernels &kernels = (*family().reductions)[indexOf(GetParam())];
  CaseGenerator gen(kerneltest::seedFor("reduction mean"));
  for (int round = 0; round < 50; ++round) {
    const X80 re = gen.next(), im = gen.next();
    // Counts run from 0 to 999, so a division by zero can be drawn; the oracle's quotient decides
    // what is expected then.
    const std::int64_t count = static_cast<std::int64_t>(gen.bits() % 1000);
    GuardedBlock r = kerneltest::blockOf(gen, {re}), i = kerneltest::blockOf(gen, {im});
    const GuardedBlock d = kerneltest::blockOf(gen, {oracle::fromInt64(count)});
    // Divides in place: r and i hold the dividends before the call and the quotients after it, so
    // the expected values are computed from re and im.
    kernels.divide(r.data(), i.data(), d.data());
    EXPECT_EQ(r.get(0), oracle::div(re, oracle::fromInt64(count))) << re << " / " << count;
    EXPECT_EQ(i.get(0), oracle::div(im, oracle::fromInt64(count))) << im << " / " << count;
  }
}

// Checks the dot and the norm against references for runs of any length, then at length 3 against
// the separate three-value formulas, which ties the two references to each other as well.
TEST_P(ReductionKernelTest, DotAndNormMatchTheOracleAndThePlugInsOnThree) {
  const ReductionKernels &kernels = (*family().reductions)[indexOf(GetParam())];
  CaseGenerator gen(kerneltest::seedFor("reduction dot"));
  for (int round = 0; round < kerneltest::rounds(); ++round) {
    for (const Count n : kLengths) {
      for (const Count step : kSteps) {
        for (int variant = 0; variant < 4; ++variant) {
          const bool aComplex = (variant & 1) != 0, bComplex = (variant & 2) != 0;
          SCOPED_TRACE(std::string("dot") + (aComplex ? " a complex" : "") +
                       (bComplex ? " b complex" : "") + " n " + std::to_string(n) + " step " +
                       std::to_string(step));
          // b walks against a: at n 3 and step 3, a takes values 0, 3, 6 of its block and b takes
          // 6, 3, 0. A kernel that used one stride for both operands would fail here.
          const Runs a(gen, n, step, 0), b(gen, n, -step, 0);
          const std::vector<X80> aRe = a.inOrder(a.re), aIm = a.inOrder(a.im);
          const std::vector<X80> bRe = b.inOrder(b.re), bIm = b.inOrder(b.im);
          X80 dr, di;
          oracle::runDotReference(aRe, aComplex ? &aIm : nullptr, bRe, bComplex ? &bIm : nullptr,
                                  dr, di);
          GuardedBlock rr(1, kerneltest::oddMisalign(gen)), ri(1, kerneltest::oddMisalign(gen));
          // One complex operand is enough to make the result complex; only when both are real is
          // the imaginary result pointer null.
          const bool complex = aComplex || bComplex;
          kernels.dot(rr.data(), complex ? ri.data() : nullptr, a.start(a.blockRe),
                      aComplex ? a.start(a.blockIm) : nullptr, b.start(b.blockRe),
                      bComplex ? b.start(b.blockIm) : nullptr, n, a.stride(), b.stride());
          EXPECT_EQ(rr.get(0), dr);
          if (complex) {
            EXPECT_EQ(ri.get(0), di);
          }
          GuardedBlock norm(1, kerneltest::oddMisalign(gen));
          // The norm reads a alone, so bComplex does not affect it.
          kernels.norm(norm.data(), a.start(a.blockRe), aComplex ? a.start(a.blockIm) : nullptr, n,
                       a.stride());
          EXPECT_EQ(norm.get(0), oracle::runNormReference(aRe, aComplex ? &aIm : nullptr))
              << "norm";
          if (n == 3) {
            // The plug-ins' formulas on the same three values.
            X80 ar[3], ai[3], br[3], bi[3], pr, pi = kZero;
            // Gathers the values through index(), in the order the kernel meets them, because the
            // formulas take plain arrays of three.
            for (Count k = 0; k < 3; ++k) {
              const auto j = static_cast<std::size_t>(k);
              ar[j] = a.re[a.index(k)], ai[j] = a.im[a.index(k)];
              br[j] = b.re[b.index(k)], bi[j] = b.im[b.index(k)];
            }
            oracle::dotReference(ar, aComplex ? ai : nullptr, br, bComplex ? bi : nullptr, pr, pi);
            EXPECT_EQ(rr.get(0), pr) << "the dot plug-in's formula";
            if (complex) {
              EXPECT_EQ(ri.get(0), pi) << "the dot plug-in's formula";
            }
            EXPECT_EQ(norm.get(0), oracle::lengthReference(ar, aComplex ? ai : nullptr))
                << "the length plug-in's formula";
          }
          EXPECT_TRUE(a.intact() && b.intact()) << "an operand block changed";
          EXPECT_TRUE(rr.guardsIntact() && ri.guardsIntact() && norm.guardsIntact());
          if (HasFailure()) return;
        }
      }
    }
  }
}

// Runs the whole suite once for each arithmetic in this build and ends each test's name with that
// arithmetic's name, so a failure shows which kernels gave it.
INSTANTIATE_TEST_SUITE_P(Kernels, ReductionKernelTest, ::testing::ValuesIn(builtArithmetics()),
                         [](const ::testing::TestParamInfo<Arithmetic> &param) {
                           return std::string(kArithmeticNames[indexOf(param.param)]);
                         });

}  // namespace
