// The pair kernels of every family that has them (tests/families/): every
// shape case crossed with every variant, bit for bit against the oracle, on
// blocks at odd addresses.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "family.hpp"
#include "kernel_harness.hpp"
#include "shape_cases.hpp"

namespace {

using kerneltest::GuardedBlock;
using oracle::CaseGenerator;
using oracle::X80;

using families::Family;

enum class Variant { real, firstComplex, secondComplex, bothComplex };
// How operand values are drawn: the generator's mix, table values only,
// operands whose products nearly cancel, and operand pairs aimed at one
// product (ties, near overflow and underflow).
enum class Fill { mixed, special, cancelling, paired };

const Variant kVariants[] = {Variant::real, Variant::firstComplex, Variant::secondComplex,
                             Variant::bothComplex};
const Fill kFills[] = {Fill::mixed, Fill::special, Fill::cancelling, Fill::paired};

const char *name(Variant v) {
  switch (v) {
    case Variant::real:
      return "real";
    case Variant::firstComplex:
      return "firstComplex";
    case Variant::secondComplex:
      return "secondComplex";
    case Variant::bothComplex:
      return "bothComplex";
  }
  return "";
}

const char *name(Fill f) {
  switch (f) {
    case Fill::mixed:
      return "mixed";
    case Fill::special:
      return "special";
    case Fill::cancelling:
      return "cancelling";
    case Fill::paired:
      return "paired";
  }
  return "";
}

struct KernelCase {
  const char *name;
  const Family *family;
  ShapeCase shapeCase;
};

void PrintTo(const KernelCase &c, std::ostream *out) {
  *out << c.name;
}

PairKernel *kernelOf(const KernelCase &c, Arithmetic arithmetic) {
  return kernelFor((*c.family->pairKernels)[indexOf(arithmetic)], c.shapeCase);
}

// The operand values of one side: real parts and, for a complex side,
// imaginary parts, `width` values per item.
struct Side {
  std::size_t width;
  bool complex;
  std::vector<X80> real;
  std::vector<X80> imag;

  void resize(std::size_t items) {
    real.resize(items * width);
    if (complex) imag.resize(items * width);
  }
  const X80 *realAt(std::size_t item) const { return &real[item * width]; }
  const X80 *imagAt(std::size_t item) const { return complex ? &imag[item * width] : nullptr; }
};

// Fills `to` (item j) from `from` (item k) so that the family's products
// nearly cancel (Family::relate). `toIsFirst` tells which operand `to` is.
void relate(CaseGenerator &gen, const Family &family, const Side &from, std::size_t k, Side &to,
            std::size_t j, bool toIsFirst) {
  const X80 *fr = from.realAt(k);
  const X80 *fi = from.complex ? from.imagAt(k) : fr;
  X80 *tr = &to.real[j * to.width];
  X80 *ti = to.complex ? &to.imag[j * to.width] : nullptr;
  auto scaled = [&gen](const X80 &x, const X80 &s) {
    return kerneltest::nudge(gen, oracle::mul(x, s));
  };
  const X80 s = gen.moderate();
  family.relate(gen, scaled, s, fr, fi, tr, ti, toIsFirst);
}

struct Operands {
  Side a;
  Side b;
};

Operands makeOperands(CaseGenerator &gen, const KernelCase &c, Variant v, Fill fill,
                      std::size_t items) {
  const bool aComplex = v == Variant::firstComplex || v == Variant::bothComplex;
  const bool bComplex = v == Variant::secondComplex || v == Variant::bothComplex;
  Operands ops{{3, aComplex, {}, {}}, {c.family->secondWidth, bComplex, {}, {}}};
  const std::size_t aItems = c.shapeCase == ShapeCase::firstFixed ? 1 : items;
  const std::size_t bItems = c.shapeCase == ShapeCase::secondFixed ? 1 : items;
  ops.a.resize(aItems);
  ops.b.resize(bItems);
  auto fillSide = [&gen](Side &side, auto draw) {
    for (X80 &x : side.real) x = draw();
    for (X80 &x : side.imag) x = draw();
  };
  switch (fill) {
    case Fill::mixed:
      fillSide(ops.a, [&gen] { return gen.next(); });
      fillSide(ops.b, [&gen] { return gen.next(); });
      break;
    case Fill::special:
      fillSide(ops.a, [&gen] { return gen.special(); });
      fillSide(ops.b, [&gen] { return gen.special(); });
      break;
    case Fill::cancelling: {
      // The single side, or else the first operand, is the base the other
      // side is built from.
      const bool baseIsFirst = c.shapeCase != ShapeCase::secondFixed;
      Side &base = baseIsFirst ? ops.a : ops.b;
      Side &other = baseIsFirst ? ops.b : ops.a;
      fillSide(base, [&gen] { return gen.moderate(); });
      const std::size_t baseItems = baseIsFirst ? aItems : bItems;
      for (std::size_t j = 0; j < items; ++j) {
        relate(gen, *c.family, base, baseItems == 1 ? 0 : j, other, j, !baseIsFirst);
      }
      break;
    }
    case Fill::paired: {
      // Each value of the first side meets its partner of the second side in
      // one product; a single side keeps the values of its first draw.
      for (std::size_t j = 0; j < items; ++j) {
        const std::size_t ja = aItems == 1 ? 0 : j;
        const std::size_t jb = bItems == 1 ? 0 : j;
        for (std::size_t p = 0; p < 3; ++p) {
          const std::size_t q = c.family->partner[p];
          X80 x;
          X80 y;
          gen.pair(x, y);
          if (ja == j) ops.a.real[ja * 3 + p] = x;
          if (jb == j) ops.b.real[jb * ops.b.width + q] = y;
          gen.pair(x, y);
          if (aComplex && ja == j) ops.a.imag[ja * 3 + p] = x;
          if (bComplex && jb == j) ops.b.imag[jb * ops.b.width + q] = y;
        }
      }
      break;
    }
  }
  return ops;
}

std::optional<GuardedBlock> blockOf(CaseGenerator &gen, const std::vector<X80> &values,
                                    bool present) {
  if (!present) return std::nullopt;
  return kerneltest::blockOf(gen, values);
}

unsigned char *dataOf(std::optional<GuardedBlock> &block) {
  return block ? block->data() : nullptr;
}

std::string describe(const Side &side, std::size_t item) {
  const X80 *r = side.realAt(item);
  std::string text = "real " + kerneltest::hexList({r, r + side.width});
  if (side.complex) {
    const X80 *i = side.imagAt(item);
    text += ", imaginary " + kerneltest::hexList({i, i + side.width});
  }
  return text;
}

// One kernel call on fresh blocks; every result value, the guards, the
// operands and the x87 state checked. Stops at the first wrong vector. On an
// arithmetic other than the reference one, the reference kernel runs on the
// same operands too and every result byte must be the same.
void runOnce(const KernelCase &c, Arithmetic arithmetic, Variant v, Fill fill, std::size_t items,
             std::uint64_t seed) {
  SCOPED_TRACE(std::string(c.name) + " " + kArithmeticNames[indexOf(arithmetic)] + " " + name(v) +
               " " + name(fill) + " vectors " + std::to_string(items) + " seed " +
               std::to_string(seed));
  CaseGenerator gen(seed);
  const Operands ops = makeOperands(gen, c, v, fill, items);
  const bool resultComplex = ops.a.complex || ops.b.complex;
  const std::size_t width = c.family->resultWidth;
  std::optional<GuardedBlock> ar = blockOf(gen, ops.a.real, true);
  std::optional<GuardedBlock> ai = blockOf(gen, ops.a.imag, ops.a.complex);
  std::optional<GuardedBlock> br = blockOf(gen, ops.b.real, true);
  std::optional<GuardedBlock> bi = blockOf(gen, ops.b.imag, ops.b.complex);
  std::optional<GuardedBlock> rr(GuardedBlock(items * width, kerneltest::oddMisalign(gen)));
  std::optional<GuardedBlock> ri;
  if (resultComplex) ri.emplace(items * width, kerneltest::oddMisalign(gen));

  auto run = [&](Arithmetic on, const std::vector<unsigned char *> &into) {
    kernelOf(c, on)(into[0], resultComplex ? into[1] : nullptr, dataOf(ar), dataOf(ai), dataOf(br),
                    dataOf(bi), c.family->counterStep * static_cast<Count>(items));
  };
  std::vector<GuardedBlock *> results = {&*rr};
  if (ri) results.push_back(&*ri);
  kerneltest::runChecked(arithmetic, gen, results, run);

  auto unchanged = [](const std::optional<GuardedBlock> &block, const std::vector<X80> &values) {
    return !block || kerneltest::holds(*block, values);
  };
  EXPECT_TRUE(unchanged(ar, ops.a.real) && unchanged(ai, ops.a.imag) && unchanged(br, ops.b.real) &&
              unchanged(bi, ops.b.imag))
      << "an operand block changed";

  for (std::size_t j = 0; j < items; ++j) {
    const std::size_t ja = ops.a.real.size() == 3 ? 0 : j;
    const std::size_t jb = ops.b.real.size() == ops.b.width ? 0 : j;
    X80 cr[3];
    X80 ci[3];
    c.family->pair(c.shapeCase, ops.a.realAt(ja), ops.a.imagAt(ja), ops.b.realAt(jb),
                   ops.b.imagAt(jb), cr, ci);
    std::ostringstream wrong;
    for (std::size_t p = 0; p < width; ++p) {
      const X80 gotR = rr->get(j * width + p);
      if (gotR != cr[p]) {
        wrong << " real " << p << ": got " << oracle::hex(gotR) << " expected "
              << oracle::hex(cr[p]) << ";";
      }
      if (!resultComplex) continue;
      const X80 gotI = ri->get(j * width + p);
      if (gotI != ci[p]) {
        wrong << " imaginary " << p << ": got " << oracle::hex(gotI) << " expected "
              << oracle::hex(ci[p]) << ";";
      }
    }
    if (!wrong.str().empty()) {
      ADD_FAILURE() << "seed " << seed << ", vector " << j << ":" << wrong.str()
                    << "\n  first operand " << describe(ops.a, ja) << "\n  second operand "
                    << describe(ops.b, jb);
      return;
    }
  }
}

// Each family's shape cases in the order of its labels.
std::vector<KernelCase> kernelCases() {
  const ShapeCase kLabelled[] = {ShapeCase::each, ShapeCase::firstFixed, ShapeCase::secondFixed};
  std::vector<KernelCase> cases;
  for (const Family *family : families::allFamilies()) {
    if (family->pairKernels == nullptr) continue;
    for (std::size_t k = 0; k < 3; ++k) {
      cases.push_back({family->labels[k], family, kLabelled[k]});
    }
  }
  return cases;
}

// Every kernel on every arithmetic of the build, each with the same seeds.
class PairKernelTest : public ::testing::TestWithParam<std::tuple<KernelCase, Arithmetic>> {};

TEST_P(PairKernelTest, MatchesOracleInEveryVariant) {
  const auto &[c, arithmetic] = GetParam();
  std::uint64_t seed = kerneltest::seedFor(c.name);
  for (Variant v : kVariants) {
    for (Fill fill : kFills) {
      for (std::size_t items : kerneltest::vectorCounts()) {
        for (int round = 0; round < kerneltest::rounds(); ++round) {
          runOnce(c, arithmetic, v, fill, items, ++seed);
          if (HasFailure()) return;
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Kernels, PairKernelTest,
                         ::testing::Combine(::testing::ValuesIn(kernelCases()),
                                            ::testing::ValuesIn(builtArithmetics())),
                         [](const auto &param) { return kerneltest::testName(param.param); });

}  // namespace
