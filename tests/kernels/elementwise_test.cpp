// The class's element-wise kernels: every operation, complex variant and run
// shape bit for bit against the oracle, on blocks at odd addresses, the
// operands unchanged.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "class_family.hpp"
#include "kernel_harness.hpp"

namespace {

using kerneltest::GuardedBlock;
using oracle::CaseGenerator;
using oracle::X80;

// Checks the element-wise kernels and the matrix product against the oracle for each built
// arithmetic. runCase sizes the operands from a RunShape, fills them from a seeded generator, runs
// one operation's kernel through runChecked, and compares the results using the same index formula
// that defines the shape. A real operand is signalled to kernel and reference alike by a null
// imaginary part. The two family functions supply the kernel tables, which are indexed by
// arithmetic. Each case takes the next seed and names it in its trace, so a failure can be
// repeated.
const families::ClassFamily &family() {
  return families::classFamilyOf("extended.elementwise");
}
const families::ClassFamily &product() {
  return families::classFamilyOf("extended.mtimes");
}

// A run over a result of `inner` x `outer` elements: which operand element
// each result element reads is (i * innerStep + o * outerStep), in elements.
struct RunShape {
  const char *name;
  // Steps count elements here and are turned into bytes only when the ExpansionRun is built. A
  // step of 0 holds the operand still along that loop.
  Count inner, innerA, innerB, outer, outerA, outerB;
};
// In rowPlusColumn, for example, the result element with i = 2 and o = 3 reads a[3] and b[2], and
// is written at 3 * 4 + 2 = 14.
const RunShape kShapes[] = {
    {"each", 37, 1, 1, 1, 0, 0},
    {"firstHeld", 23, 0, 1, 1, 0, 0},
    {"secondHeld", 23, 1, 0, 1, 0, 0},
    {"columnTimesRow", 3, 1, 0, 11, 3, 1},  // 3xN .* 1xN
    {"rowPlusColumn", 4, 0, 1, 5, 1, 0},    // 1x5 + 4x1
    {"single", 1, 1, 1, 1, 0, 0},
    // Runs long enough for the SIMD lanes on every run, past a batch of 192
    // values, and several of them.
    {"longSecondHeld", 197, 1, 0, 1, 0, 0},
    {"columnsPlusColumn", 53, 1, 1, 3, 53, 0},  // Nx3 + Nx1
    {"rowPlusColumns", 50, 0, 1, 3, 1, 50},     // 1x3 + Nx3
};

// The highest index a run reads, plus one, which is the least length its operand may have. For the
// first operand of columnTimesRow that is 2 * 1 + 10 * 3 + 1 = 33, and a held operand needs 1.
// Both counts must be at least 1, or the subtraction goes below zero.
Count span(Count inner, Count innerStep, Count outer, Count outerStep) {
  return (inner - 1) * innerStep + (outer - 1) * outerStep + 1;
}

void runCase(Arithmetic arithmetic, const families::ElementOperation &op, const RunShape &shape,
             bool aComplex, bool bComplex, std::uint64_t seed) {
  SCOPED_TRACE(std::string(op.name) + " " + shape.name + (aComplex ? " aComplex" : "") +
               (bComplex ? " bComplex" : "") + " seed " + std::to_string(seed));
  CaseGenerator gen(seed);
  const Count nA = span(shape.inner, shape.innerA, shape.outer, shape.outerA);
  const Count nB = span(shape.inner, shape.innerB, shape.outer, shape.outerB);
  std::vector<X80> ar(static_cast<std::size_t>(nA)), ai(ar.size());
  std::vector<X80> br(static_cast<std::size_t>(nB)), bi(br.size());
  // Runs to the longer operand's length and drops what the shorter has no room for. The real parts
  // are drawn as one pair and the imaginary parts as another; where an operand is held or
  // expanded, most elements meet a partner from a different draw.
  for (std::size_t k = 0; k < ar.size() || k < br.size(); ++k) {
    X80 x, y, u, v;
    gen.pair(x, y);
    gen.pair(u, v);
    if (k < ar.size()) ar[k] = x, ai[k] = u;
    if (k < br.size()) br[k] = y, bi[k] = v;
  }
  GuardedBlock blockAr = kerneltest::blockOf(gen, ar), blockAi = kerneltest::blockOf(gen, ai);
  GuardedBlock blockBr = kerneltest::blockOf(gen, br), blockBi = kerneltest::blockOf(gen, bi);
  const auto results = static_cast<std::size_t>(shape.inner * shape.outer);
  GuardedBlock cr(results, kerneltest::oddMisalign(gen)), ci(results, kerneltest::oddMisalign(gen));
  const bool complex = aComplex || bComplex;
  // The kernels step through raw bytes, so each element step is scaled by the size of a value,
  // while the two counts stay in elements.
  const ExpansionRun run{shape.inner, shape.innerA * kValueBytes, shape.innerB * kValueBytes,
                         shape.outer, shape.outerA * kValueBytes, shape.outerB * kValueBytes};
  std::vector<GuardedBlock *> outputs{&cr};
  // For two real operands the kernel gets no imaginary output, so ci must stay out of the blocks
  // that are checked.
  if (complex) outputs.push_back(&ci);
  kerneltest::runChecked(arithmetic, gen, outputs,
                         [&](Arithmetic on, const std::vector<unsigned char *> &into) {
                           // The kernel is looked up from the arithmetic handed to the lambda, not
                           // from the one under test, because runChecked may ask for a run on
                           // another one. op.kernel is a pointer to member that picks the
                           // operation within that arithmetic's table.
                           ElementKernel *kernel = (*family().elementwise)[indexOf(on)].*op.kernel;
                           kernel(into[0], complex ? into[1] : nullptr, blockAr.data(),
                                  aComplex ? blockAi.data() : nullptr, blockBr.data(),
                                  bComplex ? blockBi.data() : nullptr, run);
                         });
  EXPECT_TRUE(kerneltest::holds(blockAr, ar) && kerneltest::holds(blockAi, ai) &&
              kerneltest::holds(blockBr, br) && kerneltest::holds(blockBi, bi))
      << "an operand block changed";
  for (Count o = 0; o < shape.outer; ++o) {
    for (Count i = 0; i < shape.inner; ++i) {
      const auto a = static_cast<std::size_t>(i * shape.innerA + o * shape.outerA);
      const auto b = static_cast<std::size_t>(i * shape.innerB + o * shape.outerB);
      const auto r = static_cast<std::size_t>(o * shape.inner + i);
      X80 wantR, wantI;
      op.reference(ar[a], aComplex ? &ai[a] : nullptr, br[b], bComplex ? &bi[b] : nullptr, wantR,
                   wantI);
      const X80 gotR = cr.get(r);
      // A real run has no imaginary result to read, so the expected value stands in and the
      // comparison below depends on the real part alone.
      const X80 gotI = complex ? ci.get(r) : wantI;
      if (gotR != wantR || gotI != wantI) {
        ADD_FAILURE() << "element " << r << ": got " << gotR << " " << gotI << " expected " << wantR
                      << " " << wantI << "\n  a " << ar[a] << " " << ai[a] << " b " << br[b] << " "
                      << bi[b];
        return;
      }
    }
  }
}

class ElementwiseKernelTest : public ::testing::TestWithParam<Arithmetic> {};

TEST_P(ElementwiseKernelTest, EveryOperationVariantAndShapeMatchesOracle) {
  std::uint64_t seed = kerneltest::seedFor("elementwise");
  for (const families::ElementOperation &op : family().operations) {
    for (const RunShape &shape : kShapes) {
      // Bit 0 of the variant makes the first operand complex and bit 1 the second, so 0 is all
      // real and 3 is both complex. Operations marked realOnly stop after 0.
      for (int variant = 0; variant < (op.realOnly ? 1 : 4); ++variant) {
        for (int round = 0; round < kerneltest::rounds(); ++round) {
          runCase(GetParam(), op, shape, (variant & 1) != 0, (variant & 2) != 0, ++seed);
          if (HasFailure()) return;
        }
      }
    }
  }
}

// The matrix product: each element the left-to-right sum of the products
// that times gives, each partial sum rounded; an inner dimension of 0 gives +0.
TEST_P(ElementwiseKernelTest, MatrixProductSumsLeftToRight) {
  std::uint64_t seed = kerneltest::seedFor("matrixProduct");
  // Each row is m, k, n for an m x k matrix times a k x n one. In the last row k is 0: both
  // operands are empty, yet six results must still be written.
  const Count shapes[][3] = {{1, 1, 1}, {2, 3, 4}, {3, 1, 2}, {1, 7, 1}, {2, 0, 3}};
  for (const auto &shape : shapes) {
    for (int variant = 0; variant < 4; ++variant) {
      const Count m = shape[0], k = shape[1], n = shape[2];
      const bool aComplex = (variant & 1) != 0, bComplex = (variant & 2) != 0;
      CaseGenerator gen(++seed);
      SCOPED_TRACE("seed " + std::to_string(seed) + " variant " + std::to_string(variant));
      std::vector<X80> ar(static_cast<std::size_t>(m * k)), ai(ar.size());
      std::vector<X80> br(static_cast<std::size_t>(k * n)), bi(br.size());
      // The imaginary vectors are filled for real variants too, so a seed gives the same real
      // parts whichever variant uses it.
      for (auto *values : {&ar, &ai, &br, &bi}) {
        for (X80 &v : *values) v = gen.next();
      }
      GuardedBlock blockAr = kerneltest::blockOf(gen, ar), blockAi = kerneltest::blockOf(gen, ai);
      GuardedBlock blockBr = kerneltest::blockOf(gen, br), blockBi = kerneltest::blockOf(gen, bi);
      const auto results = static_cast<std::size_t>(m * n);
      GuardedBlock cr(results, kerneltest::oddMisalign(gen));
      GuardedBlock ci(results, kerneltest::oddMisalign(gen));
      const bool complex = aComplex || bComplex;
      std::vector<GuardedBlock *> outputs{&cr};
      if (complex) outputs.push_back(&ci);
      kerneltest::runChecked(GetParam(), gen, outputs,
                             [&](Arithmetic on, const std::vector<unsigned char *> &into) {
                               (*product().matrixProduct)[indexOf(on)](
                                   into[0], complex ? into[1] : nullptr, blockAr.data(),
                                   aComplex ? blockAi.data() : nullptr, blockBr.data(),
                                   bComplex ? blockBi.data() : nullptr, m, k, n);
                             });
      for (Count j = 0; j < n; ++j) {
        for (Count i = 0; i < m; ++i) {
          X80 sumR, sumI;
          oracle::matrixProductElement(ar, aComplex ? &ai : nullptr, br, bComplex ? &bi : nullptr,
                                       static_cast<std::size_t>(m), static_cast<std::size_t>(k),
                                       static_cast<std::size_t>(i), static_cast<std::size_t>(j),
                                       sumR, sumI);
          // Results are stored by columns: for the 2 x 4 result of the second shape, i = 1 and j =
          // 2 is element 2 * 2 + 1 = 5.
          const auto r = static_cast<std::size_t>(j * m + i);
          ASSERT_EQ(cr.get(r), sumR) << "element " << r;
          if (complex) {
            ASSERT_EQ(ci.get(r), sumI) << "element " << r;
          }
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Kernels, ElementwiseKernelTest, ::testing::ValuesIn(builtArithmetics()),
                         [](const ::testing::TestParamInfo<Arithmetic> &param) {
                           return std::string(kArithmeticNames[indexOf(param.param)]);
                         });

}  // namespace
