#include "class_digests.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <stdexcept>

#include "arithmetic.hpp"
#include "class_family.hpp"
#include "real_functions.hpp"
#include "sha256.hpp"
#include "simd/simd_targets.hpp"
#include "soft_extended/soft_extended.hpp"
#include "value_order.hpp"
#include "value_source.hpp"

namespace xvdigest {

namespace {

using families::ClassFamily;
using oracle::X80;
using Bytes = std::vector<unsigned char>;

struct Mismatch : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// An operand's block; never empty, so that a run of no values still has its
// part (a null imaginary pointer would say the operand is real).
Bytes pack(const Values &values) {
  Bytes bytes(std::max<std::size_t>(values.size(), 1) * kValueBytes);
  for (std::size_t k = 0; k < values.size(); ++k) {
    oracle::toBytes(values[k], bytes.data() + k * kValueBytes);
  }
  return bytes;
}

// A block of n results, filled with a pattern no kernel writes by chance.
Bytes resultBlock(std::size_t n) {
  return Bytes(n * kValueBytes, 0xA5);
}

const unsigned char *partOf(const Bytes &block, bool present) {
  return present ? block.data() : nullptr;
}

// Where one path's results go: each result part held to its expected values,
// then (on the path that makes the digest) fed to the hash.
class Recorder {
 public:
  explicit Recorder(Sha256 *hash) : hash_(hash) {}
  void part(const std::string &label, const Bytes &block, const Values &expected) {
    if (block.size() != expected.size() * kValueBytes) {
      throw Mismatch(label + ": the result has another size");
    }
    for (std::size_t k = 0; k < expected.size(); ++k) {
      const X80 got = oracle::fromBytes(block.data() + k * kValueBytes);
      if (got != expected[k]) {
        throw Mismatch(label + " value " + std::to_string(k) + " is " + oracle::hex(got) +
                       ", expected " + oracle::hex(expected[k]));
      }
    }
    if (hash_ != nullptr) hash_->update(block.data(), block.size());
  }
  // Small integer results, one byte each.
  void codes(const std::string &label, const Bytes &got, const Bytes &expected) {
    for (std::size_t k = 0; k < expected.size(); ++k) {
      if (got[k] != expected[k]) {
        throw Mismatch(label + " result " + std::to_string(k) + " is " + std::to_string(got[k]) +
                       ", expected " + std::to_string(expected[k]));
      }
    }
    if (hash_ != nullptr) hash_->update(got.data(), got.size());
  }
  void parts(const std::string &label, const Bytes &re, const Values &expectedRe, bool complex,
             const Bytes &im, const Values &expectedIm) {
    part(label + " real", re, expectedRe);
    if (complex) part(label + " imaginary", im, expectedIm);
  }

 private:
  Sha256 *hash_;
};

// Every fourth value, from `phase` on, drawn from the generator's tables
// (zeros, denormals, pseudo-denormals, infinities, NaNs with payloads,
// unnormals, pseudo-infinities and pseudo-NaNs), so that each value class
// meets every other in the pairs.
void sprinkle(Values &values, oracle::CaseGenerator &gen, std::size_t phase) {
  for (std::size_t k = phase; k < values.size(); k += 4) values[k] = gen.special();
}

// Operand pairs of na and nb values, real and imaginary parts.
struct Operands {
  Values ar, ai, br, bi;
  Operands(Source &source, std::size_t na, std::size_t nb) {
    source.fill(ar, na, br, nb);
    source.fill(ai, na, bi, nb);
    sprinkle(ar, source.generator(), 0);
    sprinkle(br, source.generator(), 1);
    sprinkle(ai, source.generator(), 2);
    sprinkle(bi, source.generator(), 3);
  }
};

// The parts of one run of a reduction: a product or sum of many values of
// every class is soon an infinity or a NaN, so the first three quarters of a
// long run are moderate values (every step's rounding shows in the result)
// and only the rest is drawn from every class, as a short run is.
struct RunOperands {
  Values ar, ai, br, bi;
  RunOperands(Source &source, std::size_t n) {
    for (Values *part : {&ar, &ai, &br, &bi}) {
      for (std::size_t k = 0; k < n; ++k) {
        oracle::CaseGenerator &gen = source.generator();
        const bool moderate = n > 3 && 4 * k < 3 * n;
        part->push_back(moderate ? gen.moderate() : k % 2 != 0 ? gen.special() : gen.next());
      }
    }
  }
};

std::string variantName(bool aComplex, bool bComplex) {
  return aComplex ? (bComplex ? "both-complex" : "first-complex")
                  : (bComplex ? "second-complex" : "real");
}

// Result element (o, i) reads element i * inner + o * outer of each operand.
struct RunShape {
  const char *name;
  Count inner, innerA, innerB, outer, outerA, outerB;
};
constexpr RunShape kRunShapes[] = {
    {"each", 24, 1, 1, 1, 0, 0},
    {"scalar first", 12, 0, 1, 1, 0, 0},
    {"scalar second", 12, 1, 0, 1, 0, 0},
    {"3-by-N with 1-by-N", 3, 1, 0, 6, 3, 1},
    // Long enough for the SIMD lanes past a batch, and on several runs.
    {"197 with a scalar", 197, 1, 0, 1, 0, 0},
    {"N-by-3 with N-by-1", 53, 1, 1, 3, 53, 0},
};

std::size_t span(Count inner, Count innerStep, Count outer, Count outerStep) {
  return static_cast<std::size_t>((inner - 1) * innerStep + (outer - 1) * outerStep + 1);
}

// The binary element-wise kernels on runs of the implicit expansion's kinds.
void elementwise(const ClassFamily &family, Arithmetic on, Recorder &record, Source &source) {
  const ElementwiseKernels &kernels = (*family.elementwise)[indexOf(on)];
  for (const families::ElementOperation &op : family.operations) {
    for (const RunShape &shape : kRunShapes) {
      for (int variant = 0; variant < (op.realOnly ? 1 : 4); ++variant) {
        const bool aComplex = (variant & 1) != 0, bComplex = (variant & 2) != 0;
        const bool complex = aComplex || bComplex;
        const Operands x(source, span(shape.inner, shape.innerA, shape.outer, shape.outerA),
                         span(shape.inner, shape.innerB, shape.outer, shape.outerB));
        const Bytes ar = pack(x.ar), ai = pack(x.ai), br = pack(x.br), bi = pack(x.bi);
        const auto n = static_cast<std::size_t>(shape.inner * shape.outer);
        Bytes rr = resultBlock(n), ri = resultBlock(complex ? n : 0);
        const ExpansionRun run{shape.inner, shape.innerA * kValueBytes, shape.innerB * kValueBytes,
                               shape.outer, shape.outerA * kValueBytes, shape.outerB * kValueBytes};
        (kernels.*op.kernel)(rr.data(), complex ? ri.data() : nullptr, ar.data(),
                             partOf(ai, aComplex), br.data(), partOf(bi, bComplex), run);
        Values wantR(n), wantI(n);
        for (Count o = 0; o < shape.outer; ++o) {
          for (Count i = 0; i < shape.inner; ++i) {
            const auto a = static_cast<std::size_t>(i * shape.innerA + o * shape.outerA);
            const auto b = static_cast<std::size_t>(i * shape.innerB + o * shape.outerB);
            const auto r = static_cast<std::size_t>(o * shape.inner + i);
            op.reference(x.ar[a], aComplex ? &x.ai[a] : nullptr, x.br[b],
                         bComplex ? &x.bi[b] : nullptr, wantR[r], wantI[r]);
          }
        }
        record.parts(
            std::string(op.name) + " " + shape.name + " " + variantName(aComplex, bComplex), rr,
            wantR, complex, ri, wantI);
      }
    }
  }
}

void matrixProduct(const ClassFamily &family, Arithmetic on, Recorder &record, Source &source) {
  const std::size_t shapes[][3] = {{1, 1, 1}, {2, 3, 4}, {4, 5, 3}, {1, 9, 1}, {2, 0, 3}};
  for (const auto &shape : shapes) {
    const std::size_t m = shape[0], k = shape[1], n = shape[2];
    for (int variant = 0; variant < 4; ++variant) {
      const bool aComplex = (variant & 1) != 0, bComplex = (variant & 2) != 0;
      const bool complex = aComplex || bComplex;
      const Operands x(source, m * k, k * n);
      const Bytes ar = pack(x.ar), ai = pack(x.ai), br = pack(x.br), bi = pack(x.bi);
      Bytes cr = resultBlock(m * n), ci = resultBlock(complex ? m * n : 0);
      (*family.matrixProduct)[indexOf(on)](cr.data(), complex ? ci.data() : nullptr, ar.data(),
                                           partOf(ai, aComplex), br.data(), partOf(bi, bComplex),
                                           static_cast<Count>(m), static_cast<Count>(k),
                                           static_cast<Count>(n));
      Values wantR(m * n), wantI(m * n);
      for (std::size_t j = 0; j < n; ++j) {
        for (std::size_t i = 0; i < m; ++i) {
          oracle::matrixProductElement(x.ar, aComplex ? &x.ai : nullptr, x.br,
                                       bComplex ? &x.bi : nullptr, m, k, i, j, wantR[j * m + i],
                                       wantI[j * m + i]);
        }
      }
      record.parts("mtimes " + std::to_string(m) + "x" + std::to_string(k) + " by " +
                       std::to_string(k) + "x" + std::to_string(n) + " " +
                       variantName(aComplex, bComplex),
                   cr, wantR, complex, ci, wantI);
    }
  }
}

// The kernels of one value: sqrt (real, real into complex, complex), and abs
// and sign of complex values.
void unary(const ClassFamily &family, Arithmetic on, Recorder &record, Source &source) {
  const UnaryKernels &kernels = (*family.unary)[indexOf(on)];
  const std::size_t n = 64;
  const Operands x(source, n, 0);
  const Bytes xr = pack(x.ar), xi = pack(x.ai);
  const auto count = static_cast<Count>(n);
  Values wantR(n), wantI(n);
  {
    Bytes rr = resultBlock(n);
    kernels.sqrtReal(rr.data(), nullptr, xr.data(), nullptr, count);
    for (std::size_t k = 0; k < n; ++k) wantR[k] = oracle::sqrt(x.ar[k]);
    record.part("sqrt real", rr, wantR);
  }
  {
    Bytes rr = resultBlock(n), ri = resultBlock(n);
    kernels.sqrtReal(rr.data(), ri.data(), xr.data(), nullptr, count);
    for (std::size_t k = 0; k < n; ++k) oracle::realRootToComplex(x.ar[k], wantR[k], wantI[k]);
    record.parts("sqrt real into complex", rr, wantR, true, ri, wantI);
  }
  {
    Bytes rr = resultBlock(n), ri = resultBlock(n);
    kernels.sqrtComplex(rr.data(), ri.data(), xr.data(), xi.data(), count);
    for (std::size_t k = 0; k < n; ++k) oracle::complexRoot(x.ar[k], x.ai[k], wantR[k], wantI[k]);
    record.parts("sqrt complex", rr, wantR, true, ri, wantI);
  }
  {
    Bytes rr = resultBlock(n);
    kernels.absComplex(rr.data(), nullptr, xr.data(), xi.data(), count);
    for (std::size_t k = 0; k < n; ++k) wantR[k] = oracle::complexModulus(x.ar[k], x.ai[k]);
    record.part("abs complex", rr, wantR);
  }
  {
    Bytes rr = resultBlock(n), ri = resultBlock(n);
    kernels.signComplex(rr.data(), ri.data(), xr.data(), xi.data(), count);
    for (std::size_t k = 0; k < n; ++k) oracle::complexSign(x.ar[k], x.ai[k], wantR[k], wantI[k]);
    record.parts("sign complex", rr, wantR, true, ri, wantI);
  }
}

// A function of one real value, exact work on the bits that the class's
// helper runs on every arithmetic alike, on n fresh values of every class.
template <class Compute, class Reference>
void eachValue(const char *name, std::size_t n, Recorder &record, Source &source, Compute compute,
               Reference reference) {
  const Operands x(source, n, 0);
  const Bytes in = pack(x.ar);
  Bytes out = resultBlock(n);
  Values want(n);
  for (std::size_t k = 0; k < n; ++k) {
    compute(out.data() + k * kValueBytes, in.data() + k * kValueBytes);
    want[k] = reference(x.ar[k]);
  }
  record.part(name, out, want);
}

// floor, ceil, fix and round: the integer code on the format.
void integral(const ClassFamily &, Arithmetic, Recorder &record, Source &source) {
  struct Rounding {
    const char *name;
    softext::Direction direction;
    oracle::Integral model;
  };
  const Rounding roundings[] = {
      {"floor", softext::Direction::down, oracle::Integral::down},
      {"ceil", softext::Direction::up, oracle::Integral::up},
      {"fix", softext::Direction::towardZero, oracle::Integral::towardZero},
      {"round", softext::Direction::nearestAway, oracle::Integral::nearestAway},
  };
  for (const Rounding &rounding : roundings) {
    eachValue(
        rounding.name, 64, record, source,
        [&](unsigned char *to, const unsigned char *from) {
          softext::store(to, softext::roundToIntegral(softext::load(from), rounding.direction));
        },
        [&](const X80 &x) { return oracle::integral(x, rounding.model); });
  }
}

// abs, sign and eps of real values.
void realFunctions(const ClassFamily &, Arithmetic, Recorder &record, Source &source) {
  eachValue("abs", 96, record, source, real_functions::magnitudeOf, oracle::realAbs);
  eachValue("sign", 96, record, source, real_functions::signOf, oracle::realSign);
  eachValue("eps", 96, record, source, real_functions::spacingAt, oracle::spacing);
}

// sum, prod, cumsum, cumprod (NaNs kept and left out), dot, the 2-norm and
// the mean's division, on runs of several lengths.
void reductions(const ClassFamily &family, Arithmetic on, Recorder &record, Source &source) {
  const ReductionKernels &kernels = (*family.reductions)[indexOf(on)];
  const X80 quietNaN = oracle::make(false, 0x7FFF, 0xC000000000000001ULL);
  for (const std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{3}, std::size_t{29}}) {
    const auto count = static_cast<Count>(n);
    const std::string length = " of " + std::to_string(n);
    for (int variant = 0; variant < 8; ++variant) {
      const bool product = (variant & 1) != 0, complex = (variant & 2) != 0;
      const bool omit = (variant & 4) != 0;
      RunOperands x(source, n);
      // NaNs with a payload where they are left out, in either part.
      for (std::size_t k = 1; omit && k < n; k += 5) (k % 2 != 0 ? x.ar : x.ai)[k] = quietNaN;
      const Bytes re = pack(x.ar), im = pack(x.ai);
      const oracle::FoldResult want = oracle::foldReference(product, complex, omit, x.ar, x.ai);
      const std::string label = std::string(product ? "prod" : "sum") +
                                (complex ? " complex" : " real") + (omit ? " omitnan" : "") +
                                length;
      Bytes fr = resultBlock(1), fi = resultBlock(complex ? 1 : 0);
      const Count taken = (product ? kernels.prod : kernels.sum)(
          fr.data(), complex ? fi.data() : nullptr, re.data(), partOf(im, complex), count,
          kValueBytes, omit);
      if (taken != static_cast<Count>(want.taken)) {
        throw Mismatch(label + ": took " + std::to_string(taken) + " values, expected " +
                       std::to_string(want.taken));
      }
      record.parts(label, fr, {want.re}, complex, fi, {want.im});
      Bytes sr = resultBlock(n), si = resultBlock(complex ? n : 0);
      (product ? kernels.cumprod : kernels.cumsum)(sr.data(), complex ? si.data() : nullptr,
                                                   re.data(), partOf(im, complex), count,
                                                   kValueBytes, omit);
      record.parts("cum" + label, sr, want.partialRe, complex, si, want.partialIm);
    }
    for (int variant = 0; variant < 4; ++variant) {
      const bool aComplex = (variant & 1) != 0, bComplex = (variant & 2) != 0;
      const bool complex = aComplex || bComplex;
      const RunOperands x(source, n);
      const Bytes ar = pack(x.ar), ai = pack(x.ai), br = pack(x.br), bi = pack(x.bi);
      Bytes dr = resultBlock(1), di = resultBlock(complex ? 1 : 0);
      kernels.dot(dr.data(), complex ? di.data() : nullptr, ar.data(), partOf(ai, aComplex),
                  br.data(), partOf(bi, bComplex), count, kValueBytes, kValueBytes);
      X80 wantR, wantI;
      oracle::runDotReference(x.ar, aComplex ? &x.ai : nullptr, x.br, bComplex ? &x.bi : nullptr,
                              wantR, wantI);
      record.parts("dot " + variantName(aComplex, bComplex) + length, dr, {wantR}, complex, di,
                   {wantI});
      if (bComplex) continue;
      Bytes norm = resultBlock(1);
      kernels.norm(norm.data(), ar.data(), partOf(ai, aComplex), count, kValueBytes);
      record.part(std::string("norm ") + (aComplex ? "complex" : "real") + length, norm,
                  {oracle::runNormReference(x.ar, aComplex ? &x.ai : nullptr)});
    }
  }
  // mean: a sum divided once by its count, in place.
  Operands x(source, 24, 0);
  for (std::size_t k = 0; k < x.ar.size(); ++k) {
    const X80 divisor = oracle::fromInt64(
        static_cast<std::int64_t>(k < 3 ? k + 1 : 1 + source.generator().bits() % 100000));
    Bytes re = pack({x.ar[k]}), im = pack({x.ai[k]});
    const Bytes d = pack({divisor});
    kernels.divide(re.data(), im.data(), d.data());
    record.parts("mean division " + std::to_string(k), re, {oracle::div(x.ar[k], divisor)}, true,
                 im, {oracle::div(x.ai[k], divisor)});
  }
}

// The order the comparisons, sort, min and max take, integer code on the bytes
// (value_order.hpp), on pairs of every class and on pairs made equal or
// neighbours: a value and itself, its negation, and a pseudo-denormal and the
// normal it stands for (any other value and its neighbour).
void order(const ClassFamily &, Arithmetic, Recorder &record, Source &source) {
  Operands x(source, 256, 256);
  for (std::size_t k = 5; k < x.ar.size(); k += 8) {
    x.br[k] = x.ar[k];
    x.br[k + 1] = oracle::neg(x.ar[k + 1]);
    const X80 &c = x.ar[k + 2];
    x.br[k + 2] = oracle::exponentField(c) == 0 && oracle::significandField(c) >> 63 != 0
                      ? oracle::make(oracle::isNegative(c), 1, oracle::significandField(c))
                      : oracle::make(oracle::isNegative(c), oracle::exponentField(c),
                                     oracle::significandField(c) ^ 1);
  }
  const Bytes a = pack(x.ar), b = pack(x.br);
  Bytes got(x.ar.size()), want(x.ar.size());
  for (std::size_t k = 0; k < x.ar.size(); ++k) {
    got[k] = static_cast<unsigned char>(
        value_order::compare(a.data() + k * kValueBytes, b.data() + k * kValueBytes));
    want[k] = static_cast<unsigned char>(oracle::orderReference(x.ar[k], x.br[k]));
  }
  record.codes("compare", got, want);
}

// How each row of the class's families is run; a row without one is an error.
struct Runner {
  const char *name;
  void (*run)(const ClassFamily &, Arithmetic, Recorder &, Source &);
};

constexpr Runner kRunners[] = {
    {"extended.elementwise", elementwise},
    {"extended.mtimes", matrixProduct},
    {"extended.unary", unary},
    {"extended.integral", integral},
    {"extended.reductions", reductions},
    {"extended.order", order},
    {"extended.realfunctions", realFunctions},
};

Runner runnerOf(const ClassFamily &family) {
  for (const Runner &runner : kRunners) {
    if (std::strcmp(runner.name, family.name) == 0) return runner;
  }
  throw std::runtime_error(std::string("the class digests have no runner for ") + family.name);
}

// One way of computing: an arithmetic, and for the SIMD one a target.
struct Path {
  Arithmetic arithmetic;
  std::int64_t target;  // 0 off the SIMD arithmetic
  std::string name;
};

// XV_SIMD_TARGET's target, 0 where it is unset.
std::int64_t forcedTarget() {
  const char *name = std::getenv("XV_SIMD_TARGET");
  if (name == nullptr || *name == '\0') return 0;
  const std::int64_t target = runnableSimdTarget(name);
  if (target == 0) {
    throw std::runtime_error(std::string("XV_SIMD_TARGET names no target this machine runs: ") +
                             name);
  }
  return target;
}

std::vector<Path> paths(std::int64_t forced) {
  std::vector<Path> all;
  for (Arithmetic arithmetic : builtArithmetics()) {
    const std::string name = kArithmeticNames[indexOf(arithmetic)];
    if (arithmetic != Arithmetic::simd) {
      all.push_back({arithmetic, 0, name});
      continue;
    }
    const std::vector<std::int64_t> targets =
        forced != 0 ? std::vector<std::int64_t>{forced} : runnableSimdTargets();
    for (std::int64_t target : targets) {
      all.push_back({arithmetic, target, name + " " + simdTargetName(target)});
    }
  }
  return all;
}

}  // namespace

std::vector<FamilyDigest> classKernelDigests() {
  const std::int64_t forced = forcedTarget();
  const std::vector<Path> all = paths(forced);
  std::vector<FamilyDigest> digests;
  for (const ClassFamily *row : families::allClassFamilies()) {
    const ClassFamily &family = *row;
    const Runner runner = runnerOf(family);
    Sha256 hash;
    FamilyDigest result{family.name, std::nullopt};
    bool correct = true;
    for (std::size_t p = 0; p < all.size() && correct; ++p) {
      if (all[p].target != 0) forceSimdTarget(all[p].target);
      // Every path is held to the same expected bytes; the first one's feed the digest.
      Recorder record(p == 0 ? &hash : nullptr);
      Source source(family.digestSeed);
      try {
        runner.run(family, all[p].arithmetic, record, source);
      } catch (const Mismatch &mismatch) {
        std::cerr << family.name << " (" << all[p].name << ", " << mismatch.what() << ")\n";
        correct = false;
      }
    }
    if (correct) result.digest = hash.finishHex();
    digests.push_back(std::move(result));
  }
  // The dispatch as the environment left it, for whatever runs after.
  forceSimdTarget(forced);
  return digests;
}

}  // namespace xvdigest
