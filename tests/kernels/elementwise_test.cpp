// The class's element-wise kernels: every operation, complex variant and run
// shape bit for bit against the oracle, on blocks at odd addresses, the
// operands unchanged.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "elementwise_kernels.hpp"
#include "kernel_harness.hpp"
#include "matrix_product.hpp"

namespace {

using kerneltest::GuardedBlock;
using oracle::CaseGenerator;
using oracle::X80;

// One operation: its kernel and its result from the exact model, with a
// missing imaginary part (null) contributing no term.
struct OperationCase {
  const char *name;
  ElementKernel *ElementwiseKernels::*kernel;
  void (*reference)(const X80 &ar, const X80 *ai, const X80 &br, const X80 *bi, X80 &cr, X80 &ci);
  bool realOnly;
};

void addReference(const X80 &ar, const X80 *ai, const X80 &br, const X80 *bi, X80 &cr, X80 &ci) {
  cr = oracle::add(ar, br);
  if (ai && bi)
    ci = oracle::add(*ai, *bi);
  else if (ai)
    ci = *ai;
  else if (bi)
    ci = *bi;
}

void subtractReference(const X80 &ar, const X80 *ai, const X80 &br, const X80 *bi, X80 &cr,
                       X80 &ci) {
  cr = oracle::sub(ar, br);
  if (ai && bi)
    ci = oracle::sub(*ai, *bi);
  else if (ai)
    ci = *ai;
  else if (bi)
    ci = oracle::neg(*bi);
}

void multiplyReference(const X80 &ar, const X80 *ai, const X80 &br, const X80 *bi, X80 &cr,
                       X80 &ci) {
  if (ai && bi) {
    cr = oracle::sub(oracle::mul(ar, br), oracle::mul(*ai, *bi));
    ci = oracle::add(oracle::mul(*ai, br), oracle::mul(ar, *bi));
  } else if (ai) {
    cr = oracle::mul(ar, br);
    ci = oracle::mul(*ai, br);
  } else {
    cr = oracle::mul(ar, br);
    if (bi) ci = oracle::mul(ar, *bi);
  }
}

// Whether |x| >= |y| as the unit orders them: false for a NaN or an
// unsupported encoding; exponent 0 counts as 1 (denormals, pseudo-denormals).
bool atLeast(const X80 &x, const X80 &y) {
  auto ordered = [](const X80 &v) {
    const std::uint16_t e = oracle::exponentField(v);
    const std::uint64_t s = oracle::significandField(v);
    return e == 0x7FFF ? s == (std::uint64_t{1} << 63) : (e == 0 || (s >> 63) != 0);
  };
  if (!ordered(x) || !ordered(y)) return false;
  auto key = [](const X80 &v) {
    const std::uint16_t e = oracle::exponentField(v);
    const std::uint64_t s = oracle::significandField(v);
    return std::make_pair(s == 0 && e == 0 ? 0 : (e == 0 ? 1 : e), s);
  };
  return key(x) >= key(y);
}

// Smith's scaled form, as the help states it; a real dividend has no terms of ai.
void divideReference(const X80 &ar, const X80 *ai, const X80 &br, const X80 *bi, X80 &cr, X80 &ci) {
  using oracle::add, oracle::sub, oracle::mul, oracle::div, oracle::neg;
  if (bi == nullptr) {
    cr = div(ar, br);
    if (ai) ci = div(*ai, br);
    return;
  }
  if (atLeast(br, *bi)) {
    const X80 r = div(*bi, br);
    const X80 d = add(br, mul(*bi, r));
    cr = div(ai ? add(ar, mul(*ai, r)) : ar, d);
    ci = div(ai ? sub(*ai, mul(ar, r)) : neg(mul(ar, r)), d);
  } else {
    const X80 r = div(br, *bi);
    const X80 d = add(*bi, mul(br, r));
    cr = div(ai ? add(mul(ar, r), *ai) : mul(ar, r), d);
    ci = div(ai ? sub(mul(*ai, r), ar) : neg(ar), d);
  }
}

bool isZero(const X80 &v) {
  return oracle::exponentField(v) == 0 && oracle::significandField(v) == 0;
}
bool isOrdered(const X80 &v) {
  return atLeast(v, v);
}

void remainderReference(const X80 &ar, const X80 *, const X80 &br, const X80 *, X80 &cr, X80 &) {
  cr = oracle::rem(ar, br);
}

void modulusReference(const X80 &ar, const X80 *, const X80 &br, const X80 *, X80 &cr, X80 &) {
  if (isOrdered(br) && isZero(br)) {
    cr = ar;
    return;
  }
  cr = oracle::rem(ar, br);
  if (isOrdered(cr) && !isZero(cr) && oracle::isNegative(cr) != oracle::isNegative(br)) {
    cr = oracle::add(cr, br);
  }
}

const OperationCase kOperations[] = {
    {"add", &ElementwiseKernels::add, addReference, false},
    {"subtract", &ElementwiseKernels::subtract, subtractReference, false},
    {"multiply", &ElementwiseKernels::multiply, multiplyReference, false},
    {"divide", &ElementwiseKernels::divide, divideReference, false},
    {"remainder", &ElementwiseKernels::remainder, remainderReference, true},
    {"modulus", &ElementwiseKernels::modulus, modulusReference, true},
};

// A run over a result of `inner` x `outer` elements: which operand element
// each result element reads is (i * innerStep + o * outerStep), in elements.
struct RunShape {
  const char *name;
  Count inner, innerA, innerB, outer, outerA, outerB;
};
const RunShape kShapes[] = {
    {"each", 37, 1, 1, 1, 0, 0},         {"firstHeld", 23, 0, 1, 1, 0, 0},
    {"secondHeld", 23, 1, 0, 1, 0, 0},   {"columnTimesRow", 3, 1, 0, 11, 3, 1},  // 3xN .* 1xN
    {"rowPlusColumn", 4, 0, 1, 5, 1, 0},                                         // 1x5 + 4x1
    {"single", 1, 1, 1, 1, 0, 0},
};

Count span(Count inner, Count innerStep, Count outer, Count outerStep) {
  return (inner - 1) * innerStep + (outer - 1) * outerStep + 1;
}

void runCase(Arithmetic arithmetic, const OperationCase &op, const RunShape &shape, bool aComplex,
             bool bComplex, std::uint64_t seed) {
  SCOPED_TRACE(std::string(op.name) + " " + shape.name + (aComplex ? " aComplex" : "") +
               (bComplex ? " bComplex" : "") + " seed " + std::to_string(seed));
  CaseGenerator gen(seed);
  const Count nA = span(shape.inner, shape.innerA, shape.outer, shape.outerA);
  const Count nB = span(shape.inner, shape.innerB, shape.outer, shape.outerB);
  std::vector<X80> ar(static_cast<std::size_t>(nA)), ai(ar.size());
  std::vector<X80> br(static_cast<std::size_t>(nB)), bi(br.size());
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
  const ExpansionRun run{shape.inner, shape.innerA * kValueBytes, shape.innerB * kValueBytes,
                         shape.outer, shape.outerA * kValueBytes, shape.outerB * kValueBytes};
  std::vector<GuardedBlock *> outputs{&cr};
  if (complex) outputs.push_back(&ci);
  kerneltest::runChecked(arithmetic, gen, outputs,
                         [&](Arithmetic on, const std::vector<unsigned char *> &into) {
                           ElementKernel *kernel = kElementwiseKernels[indexOf(on)].*op.kernel;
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
  for (const OperationCase &op : kOperations) {
    for (const RunShape &shape : kShapes) {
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
  const Count shapes[][3] = {{1, 1, 1}, {2, 3, 4}, {3, 1, 2}, {1, 7, 1}, {2, 0, 3}};
  for (const auto &shape : shapes) {
    for (int variant = 0; variant < 4; ++variant) {
      const Count m = shape[0], k = shape[1], n = shape[2];
      const bool aComplex = (variant & 1) != 0, bComplex = (variant & 2) != 0;
      CaseGenerator gen(++seed);
      SCOPED_TRACE("seed " + std::to_string(seed) + " variant " + std::to_string(variant));
      std::vector<X80> ar(static_cast<std::size_t>(m * k)), ai(ar.size());
      std::vector<X80> br(static_cast<std::size_t>(k * n)), bi(br.size());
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
      kerneltest::runChecked(
          GetParam(), gen, outputs, [&](Arithmetic on, const std::vector<unsigned char *> &into) {
            kMatrixProductKernels[indexOf(on)](into[0], complex ? into[1] : nullptr, blockAr.data(),
                                               aComplex ? blockAi.data() : nullptr, blockBr.data(),
                                               bComplex ? blockBi.data() : nullptr, m, k, n);
          });
      for (Count j = 0; j < n; ++j) {
        for (Count i = 0; i < m; ++i) {
          X80 sumR{}, sumI{};
          for (Count p = 0; p < k; ++p) {
            const auto a = static_cast<std::size_t>(p * m + i);
            const auto b = static_cast<std::size_t>(j * k + p);
            X80 termR, termI{};
            multiplyReference(ar[a], aComplex ? &ai[a] : nullptr, br[b],
                              bComplex ? &bi[b] : nullptr, termR, termI);
            sumR = p == 0 ? termR : oracle::add(sumR, termR);
            sumI = p == 0 ? termI : oracle::add(sumI, termI);
          }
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
