// The SIMD kernels run long against the reference arithmetic's kernels (the
// x87 where there is one): simd_soak [--vectors N] [--seed S] [--threads T]
// [--kernels NAME,...]. Every kernel with a SIMD body (or those named), on
// every SIMD target the machine runs, takes
// N vectors (default 10^8) in batches of 4096 whose operands come from the
// software arithmetic's case classes in turn (specials, ties, cancellation,
// overflow and denormal results among them); each batch's result bytes must be
// the reference kernel's. Prints each kernel and target's count and the seed
// of any batch that differs; exits 1 on any difference. simd_soak --targets
// lists the targets the machine runs, one a line, for the scripts.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "case_classes.hpp"
#include "simd/simd_targets.hpp"
#include "simd_kernel_cases.hpp"

namespace {

using oracle::X80;
using softtest::CaseClass;
using softtest::Operation;

constexpr std::size_t kBatchVectors = 4096;

void put(std::vector<unsigned char> &bytes, std::size_t k, const X80 &x) {
  oracle::toBytes(x, bytes.data() + k * 10);
}

// One batch's operands: the classes of the kernel's operations, one a batch.
// Per vector, as many pairs as its wider operand has values; the narrower
// takes the first pair's, a held operand only the first vector's. A drawn
// sum meets a difference kernel, and a drawn difference a sum kernel, with its
// second operand's sign changed.
void drawBatch(const simdcases::SimdKernelCase &c, std::uint64_t seed, std::size_t batch,
               std::vector<unsigned char> &a, std::vector<unsigned char> &b) {
  const bool sums = c.operation != simdcases::LaneOperation::multiply;
  const bool subtracts = c.operation == simdcases::LaneOperation::subtract;
  std::vector<std::pair<CaseClass, Operation>> kinds;
  for (CaseClass k : softtest::kClasses) {
    for (Operation op : {Operation::add, Operation::sub, Operation::mul}) {
      if ((op == Operation::mul) != sums && softtest::applies(k, op)) kinds.push_back({k, op});
    }
  }
  const auto [kind, op] = kinds[batch % kinds.size()];
  softtest::CaseSource source(seed);
  a.assign(c.aValues(kBatchVectors) * 10, 0);
  b.assign(c.bValues(kBatchVectors) * 10, 0);
  const std::size_t width = std::max(c.aWidth, c.bWidth);
  for (std::size_t j = 0; j < kBatchVectors; ++j) {
    for (std::size_t p = 0; p < width; ++p) {
      X80 x;
      X80 y;
      source.draw(kind, op, x, y);
      if (op != Operation::mul && (op == Operation::sub) != subtracts) y = oracle::neg(y);
      if (p < c.aWidth && (!c.aFixed || j == 0)) put(a, (c.aFixed ? 0 : j * c.aWidth) + p, x);
      if (p < c.bWidth && (!c.bFixed || j == 0)) put(b, (c.bFixed ? 0 : j * c.bWidth) + p, y);
    }
  }
}

}  // namespace

int main(int argc, char **argv) {
  std::uint64_t vectors = 100000000;
  std::uint64_t seed = 0x51AD;
  unsigned threads = 4;
  std::string kernels;  // ",NAME,NAME,", or empty for all
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--vectors") == 0 && hasValue) {
      vectors = std::stoull(argv[++i]);
    } else if (std::strcmp(argv[i], "--seed") == 0 && hasValue) {
      seed = std::stoull(argv[++i], nullptr, 0);
    } else if (std::strcmp(argv[i], "--targets") == 0) {
      for (std::int64_t target : runnableSimdTargets()) std::printf("%s\n", simdTargetName(target));
      return 0;
    } else if (std::strcmp(argv[i], "--threads") == 0 && hasValue) {
      threads = static_cast<unsigned>(std::stoul(argv[++i]));
    } else if (std::strcmp(argv[i], "--kernels") == 0 && hasValue) {
      kernels = std::string(",") + argv[++i] + ",";
    } else {
      std::fprintf(stderr,
                   "usage: %s [--vectors N] [--seed S] [--threads T] [--kernels NAME,...]\n",
                   argv[0]);
      return 2;
    }
  }
  if (threads == 0) threads = 1;
  const Arithmetic reference = builtArithmetics().front();
  const std::vector<std::int64_t> targets = runnableSimdTargets();
  const std::uint64_t batches = (vectors + kBatchVectors - 1) / kBatchVectors;
  std::printf(
      "simd soak: %llu vectors per kernel and target, seed 0x%llx, %u threads, against "
      "the %s kernels\n",
      static_cast<unsigned long long>(batches * kBatchVectors),
      static_cast<unsigned long long>(seed), threads, kArithmeticNames[indexOf(reference)]);
  std::uint64_t failures = 0;
  for (const simdcases::SimdKernelCase &c : simdcases::simdKernelCases()) {
    if (!kernels.empty() && kernels.find(std::string(",") + c.name + ",") == std::string::npos) {
      continue;
    }
    for (std::int64_t target : targets) {
      forceSimdTarget(target);
      std::atomic<std::uint64_t> next{0};
      std::atomic<std::uint64_t> differing{0};
      std::vector<std::thread> workers;
      for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
          std::vector<unsigned char> a, b;
          std::vector<unsigned char> expected(c.resultWidth * kBatchVectors * 10);
          std::vector<unsigned char> got(expected.size());
          for (std::uint64_t batch; (batch = next++) < batches;) {
            const std::uint64_t batchSeed = seed ^ (batch << 16) ^ std::hash<std::string>()(c.name);
            drawBatch(c, batchSeed, batch, a, b);
            c.call(reference, expected.data(), a.data(), b.data(), kBatchVectors);
            c.call(Arithmetic::simd, got.data(), a.data(), b.data(), kBatchVectors);
            if (got != expected) {
              ++differing;
              std::printf("  %s %s: batch seed 0x%llx differs\n", c.name, simdTargetName(target),
                          static_cast<unsigned long long>(batchSeed));
            }
          }
        });
      }
      for (std::thread &w : workers) w.join();
      std::printf("  %-18s %-8s %12llu vectors, %llu batches differ\n", c.name,
                  simdTargetName(target), static_cast<unsigned long long>(batches * kBatchVectors),
                  static_cast<unsigned long long>(differing.load()));
      std::fflush(stdout);
      failures += differing.load();
    }
  }
  forceSimdTarget(0);
  return failures == 0 ? 0 : 1;
}
