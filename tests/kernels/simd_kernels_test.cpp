// What the SIMD kernels add to the kernel tests: short ends and blocks that
// touch unmapped pages on either side, in-place calls, and planted faults in
// the lane arithmetic caught on every target. Each against the reference
// arithmetic's kernel on the same operands.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "case_classes.hpp"
#include "elementwise_kernels.hpp"
#include "kernel_harness.hpp"
#include "planted_lane_faults.hpp"
#include "simd/simd_targets.hpp"
#include "simd_kernel_cases.hpp"
#include "vector_addition.hpp"
#include "vector_scaling.hpp"

namespace {

using oracle::CaseGenerator;
using oracle::X80;
using simdcases::SimdKernelCase;

const Arithmetic kReference = builtArithmetics().front();

std::vector<unsigned char> bytesOf(const std::vector<X80> &values) {
  std::vector<unsigned char> bytes(values.size() * kValueBytes);
  for (std::size_t k = 0; k < values.size(); ++k) {
    oracle::toBytes(values[k], bytes.data() + k * kValueBytes);
  }
  return bytes;
}

std::vector<X80> pairedValues(CaseGenerator &gen, std::size_t count) {
  std::vector<X80> values(count);
  for (std::size_t k = 0; k + 1 < count; k += 2) gen.pair(values[k], values[k + 1]);
  if (count % 2 != 0) values[count - 1] = gen.next();
  return values;
}

// Operands of n vectors for a kernel, and the reference kernel's result.
struct DrawnCall {
  std::vector<unsigned char> a;
  std::vector<unsigned char> b;
  std::vector<unsigned char> expected;
};

DrawnCall drawCall(const SimdKernelCase &c, std::size_t n, CaseGenerator &gen) {
  DrawnCall call{bytesOf(pairedValues(gen, c.aValues(n))), bytesOf(pairedValues(gen, c.bValues(n))),
                 std::vector<unsigned char>(c.resultWidth * n * kValueBytes)};
  c.call(kReference, call.expected.data(), call.a.data(), call.b.data(), n);
  return call;
}

// A block of `bytes` between two inaccessible pages, flush against the one
// after it or the one before it: a read or write past either end faults.
class FencedBlock {
 public:
  FencedBlock(std::size_t bytes, bool flushEnd) {
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t inner = (bytes + page - 1) / page * page;
    size_ = inner + 2 * page;
    void *at = mmap(nullptr, size_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    EXPECT_NE(at, MAP_FAILED);
    base_ = static_cast<unsigned char *>(at);
    EXPECT_EQ(mprotect(base_ + page, inner, PROT_READ | PROT_WRITE), 0);
    data_ = base_ + page + (flushEnd ? inner - bytes : 0);
  }
  ~FencedBlock() { munmap(base_, size_); }
  FencedBlock(const FencedBlock &) = delete;
  FencedBlock &operator=(const FencedBlock &) = delete;
  unsigned char *data() { return data_; }

 private:
  unsigned char *base_;
  unsigned char *data_;
  std::size_t size_;
};

// Every vector count from 1 to 40 covers each way a count can end a lane
// group of 1 to 8 lanes; the counts around whole batches of 64 vectors the
// ways a block can end after the batches read and written 16 bytes a record.
// Operands and result each touch an unmapped page.
std::vector<std::size_t> tailCounts() {
  std::vector<std::size_t> counts;
  for (std::size_t n = 1; n <= 40; ++n) counts.push_back(n);
  for (std::size_t n : {63u, 64u, 65u, 66u, 127u, 128u, 129u, 135u, 191u, 192u, 193u}) {
    counts.push_back(n);
  }
  return counts;
}

TEST(SimdKernels, ShortEndsStayInsideTheirBlocks) {
  std::uint64_t seed = kerneltest::seedFor("simd tails");
  for (const SimdKernelCase &c : simdcases::simdKernelCases()) {
    for (std::size_t n : tailCounts()) {
      for (bool flushEnd : {false, true}) {
        SCOPED_TRACE(std::string(c.name) + " vectors " + std::to_string(n) +
                     (flushEnd ? " ending at" : " starting at") + " a fence, seed " +
                     std::to_string(seed + 1));
        CaseGenerator gen(++seed);
        const DrawnCall call = drawCall(c, n, gen);
        const std::vector<unsigned char> &a = call.a;
        const std::vector<unsigned char> &b = call.b;
        const std::vector<unsigned char> &expected = call.expected;
        FencedBlock fa(a.size(), flushEnd);
        FencedBlock fb(b.size(), flushEnd);
        FencedBlock out(expected.size(), flushEnd);
        std::memcpy(fa.data(), a.data(), a.size());
        std::memcpy(fb.data(), b.data(), b.size());
        kerneltest::forEachPath(Arithmetic::simd, [&] {
          std::memset(out.data(), 0x5A, expected.size());
          c.call(Arithmetic::simd, out.data(), fa.data(), fb.data(), n);
          EXPECT_EQ(0, std::memcmp(out.data(), expected.data(), expected.size()));
          EXPECT_EQ(0, std::memcmp(fa.data(), a.data(), a.size())) << "an operand changed";
          EXPECT_EQ(0, std::memcmp(fb.data(), b.data(), b.size())) << "an operand changed";
        });
        if (HasFailure()) return;
      }
    }
  }
}

// The result written over the first operand: every lane group is read whole
// before any of its results is stored, so the bits are those of a call into a
// separate block.
TEST(SimdKernels, InPlaceCallsGiveTheSeparateCallsBits) {
  std::uint64_t seed = kerneltest::seedFor("simd in place");
  for (const SimdKernelCase &c : simdcases::simdKernelCases()) {
    if (c.aFixed) continue;
    for (std::size_t n : {1u, 7u, 64u, 65u, 301u}) {
      SCOPED_TRACE(std::string(c.name) + " in place, vectors " + std::to_string(n) + " seed " +
                   std::to_string(seed + 1));
      CaseGenerator gen(++seed);
      const DrawnCall call = drawCall(c, n, gen);
      const std::vector<unsigned char> &expected = call.expected;
      kerneltest::forEachPath(Arithmetic::simd, [&] {
        std::vector<unsigned char> block = call.a;
        c.call(Arithmetic::simd, block.data(), block.data(), call.b.data(), n);
        EXPECT_EQ(0, std::memcmp(block.data(), expected.data(), expected.size()));
      });
      if (HasFailure()) return;
    }
  }
}

const SimdKernelCase &caseNamed(const char *name) {
  for (const SimdKernelCase &c : simdcases::simdKernelCases()) {
    if (std::strcmp(c.name, name) == 0) return c;
  }
  throw std::logic_error(name);
}

// Operands from every case class of the software arithmetic's checks that
// applies to the kernel's operations: per vector, as many pairs as the wider
// operand has values (a value and the value it meets; the narrower takes the
// first pair's). A drawn difference meets a sum kernel, and a drawn sum a
// difference kernel, with its second operand's sign changed.
struct PlantedStream {
  kerneltest::LaneKernel kernel = kerneltest::LaneKernel::add;
  const char *reference = nullptr;  // the name of the kernel case that computes it
  std::vector<unsigned char> a;
  std::vector<unsigned char> b;
  std::size_t n = 0;
};

PlantedStream plantedStream(kerneltest::LaneKernel kernel, const char *reference,
                            std::uint64_t seed) {
  using simdcases::LaneOperation;
  using softtest::Operation;
  constexpr std::size_t kPerClass = 96;
  const SimdKernelCase &c = caseNamed(reference);
  const bool sums = c.operation != LaneOperation::multiply;
  const bool subtracts = c.operation == LaneOperation::subtract;
  const std::size_t width = std::max(c.aWidth, c.bWidth);
  PlantedStream s;
  s.kernel = kernel;
  s.reference = reference;
  softtest::CaseSource source(seed);
  std::vector<X80> a;
  std::vector<X80> b;
  for (softtest::CaseClass k : softtest::kClasses) {
    for (Operation op : {Operation::add, Operation::sub, Operation::mul}) {
      if ((op == Operation::mul) == sums || !softtest::applies(k, op)) continue;
      for (std::size_t j = 0; j < kPerClass; ++j) {
        for (std::size_t p = 0; p < width; ++p) {
          X80 x;
          X80 y;
          source.draw(k, op, x, y);
          if (p < c.aWidth) a.push_back(x);
          if (p < c.bWidth) {
            b.push_back(op != Operation::mul && (op == Operation::sub) != subtracts ? oracle::neg(y)
                                                                                    : y);
          }
        }
        ++s.n;
      }
    }
  }
  s.a = bytesOf(a);
  s.b = bytesOf(b);
  return s;
}

// Whether the fault can change a product: products drop no bits below the
// kept ones and never cancel, so only the rounding and the range reach them.
bool reachesProducts(kerneltest::LaneFault fault) {
  return fault == kerneltest::LaneFault::tiesAway || fault == kerneltest::LaneFault::exponentRange;
}

// Each fault, planted in the lane rules, gives wrong results on every stream
// whose operations it reaches, on every target; the kernels' own rules give
// none.
TEST(SimdKernels, PlantedLaneFaultsAreCaughtOnEveryTarget) {
  std::vector<PlantedStream> streams;
  std::vector<std::vector<unsigned char>> expected;
  std::uint64_t seed = kerneltest::seedFor("planted lane faults");
  using kerneltest::LaneKernel;
  const std::pair<LaneKernel, const char *> kernels[] = {{LaneKernel::add, kAddEachCase},
                                                         {LaneKernel::scale, kScaleCases.each},
                                                         {LaneKernel::plus, kPlusCases.each},
                                                         {LaneKernel::minus, kMinusCases.each},
                                                         {LaneKernel::times, kTimesCases.each}};
  for (const auto &[kernel, reference] : kernels) {
    streams.push_back(plantedStream(kernel, reference, ++seed));
    const PlantedStream &s = streams.back();
    const SimdKernelCase &c = caseNamed(s.reference);
    expected.emplace_back(c.resultWidth * s.n * kValueBytes);
    c.call(kReference, expected.back().data(), s.a.data(), s.b.data(), s.n);
  }
  kerneltest::forEachPath(Arithmetic::simd, [&] {
    std::string counts;
    for (kerneltest::LaneFault fault : kerneltest::kLaneFaults) {
      counts += std::string(" ") + kerneltest::nameOf(fault);
      for (std::size_t k = 0; k < streams.size(); ++k) {
        const PlantedStream &s = streams[k];
        const SimdKernelCase &c = caseNamed(s.reference);
        std::vector<unsigned char> got(expected[k].size());
        runPlanted(fault, s.kernel, got.data(), s.a.data(),
                   static_cast<Count>(c.aWidth) * kValueBytes, s.b.data(),
                   static_cast<Count>(c.bWidth) * kValueBytes, s.n);
        std::size_t wrong = 0;
        for (std::size_t at = 0; at < got.size(); at += kValueBytes) {
          if (std::memcmp(&got[at], &expected[k][at], kValueBytes) != 0) ++wrong;
        }
        counts += std::string(k == 0 ? " " : "/") + std::to_string(wrong);
        if (fault == kerneltest::LaneFault::none) {
          EXPECT_EQ(wrong, 0u) << s.reference << ": the kernels' own rules";
        } else if (c.operation != simdcases::LaneOperation::multiply || reachesProducts(fault)) {
          EXPECT_GT(wrong, 0u) << s.reference << ": planted fault " << kerneltest::nameOf(fault)
                               << " not caught";
        }
      }
    }
    std::string names;
    for (const PlantedStream &s : streams) {
      names += std::string(names.empty() ? "" : "/") + s.reference;
    }
    std::printf("planted lane faults on %s, wrong results (%s):%s\n",
                simdTargetName(dispatchedSimdTarget()), names.c_str(), counts.c_str());
  });
}

// A kernel is compiled only for the layouts its caller names: the planted
// sums for two walking operands alone. Handed one held operand, it stops with
// its message on every target rather than read the block as walking.
TEST(SimdKernelsDeathTest, ALayoutPairTheCallerDidNotNameStops) {
  const std::vector<unsigned char> a(8 * kVectorBytes, 0x3F);
  const std::vector<unsigned char> b(kVectorBytes, 0x3F);
  std::vector<unsigned char> out(a.size());
  kerneltest::forEachPath(Arithmetic::simd, [&] {
    EXPECT_DEATH(runPlanted(kerneltest::LaneFault::none, kerneltest::LaneKernel::add, out.data(),
                            a.data(), kVectorBytes, b.data(), 0, 8),
                 "layouts 0 and 2 are not among the caller's");
  });
}

}  // namespace
