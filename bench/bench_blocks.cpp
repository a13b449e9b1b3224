/*
 * Holds the shared memory blocks and the timing loop behind the benchmark rows. A block is
 * allocated and filled on first request, then handed out by pointer for the rest of the run. The
 * timing loop runs the work under test and then its yardstick, either a memcpy or a pair of x87
 * load and store loops, in the same iteration. It keeps the fastest times and the per-iteration
 * ratios, and publishes them as counters that the table printer looks up by name.
 */
#include "bench_blocks.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace xvbench {

// The static arrays own the memory, so callers must not free the pointer. It is not the start of
// the allocation either, being shifted by the offset below.
unsigned char *block(Block which) {
  constexpr std::size_t kBlocks = static_cast<std::size_t>(Block::resultImag) + 1;
  static std::array<std::unique_ptr<unsigned char[]>, kBlocks> storage;
  static std::array<unsigned char *, kBlocks> blocks{};
  auto &slot = blocks[static_cast<std::size_t>(which)];
  if (!slot) {
    const Count values = 3 * kLargest;
    // Large allocations start page-aligned; blocks whose starts agree modulo
    // 4096 make loads wait on unrelated stores (4K aliasing), which made the
    // kernels slower here than inside a host call. Each block starts at its own
    // odd offset.
    const auto index = static_cast<std::size_t>(which);
    // Starts are 576 bytes apart modulo a page: 1, 577, 1153 and so on up to 2881 for the sixth
    // block, so no two coincide modulo 4096.
    const std::size_t offset = 1 + 576 * index;
    storage[index].reset(
        new unsigned char[static_cast<std::size_t>(values * kValueBytes) + offset]);
    slot = storage[index].get() + offset;
    // Seeding from the block's index makes the contents repeat from run to run while differing
    // between blocks.
    std::mt19937_64 random(0x5eed0000u + static_cast<unsigned>(which));
    for (Count i = 0; i < values; ++i) {
      // 1 + k / 2^64 for a random 64-bit k: a full significand in [1, 2].
      const long double value = 1.0L + std::ldexp(static_cast<long double>(random()), -64);
      // Only the value's own bytes are copied, without the padding of a long double, so values lie
      // packed and mostly unaligned.
      std::memcpy(slot + i * kValueBytes, &value, kValueBytes);
    }
  }
  return slot;
}

// Eight loads a round, each popped at once: the pop is a one-cycle register
// operation that hides under the load, as the arithmetic does in a kernel.
void loadValues(const unsigned char *at, Count values) {
  // The count is tested after a round, so at least eight values are read and a count of 12 would
  // read 16. Both operands are read-write because the loop advances them.
  __asm__ __volatile__(
      "1:\n\t"
      "fldt 0(%0)\n\tfstp %%st(0)\n\t"
      "fldt 10(%0)\n\tfstp %%st(0)\n\t"
      "fldt 20(%0)\n\tfstp %%st(0)\n\t"
      "fldt 30(%0)\n\tfstp %%st(0)\n\t"
      "fldt 40(%0)\n\tfstp %%st(0)\n\t"
      "fldt 50(%0)\n\tfstp %%st(0)\n\t"
      "fldt 60(%0)\n\tfstp %%st(0)\n\t"
      "fldt 70(%0)\n\tfstp %%st(0)\n\t"
      "add $80, %0\n\t"
      "sub $8, %1\n\t"
      "jg 1b"
      : "+r"(at), "+r"(values)
      :
      : "memory", "cc", "st");
}

// Eight stores a round of one held value; the register copy before each store
// is what a kernel's last arithmetic operation stands in for.
void storeValues(unsigned char *at, Count values) {
  // The held 1.0 stays on the x87 stack through the loop. The closing pop removes it, since the
  // compiler expects the stack back at its former depth.
  __asm__ __volatile__(
      "fld1\n"
      "1:\n\t"
      "fld %%st(0)\n\tfstpt 0(%0)\n\t"
      "fld %%st(0)\n\tfstpt 10(%0)\n\t"
      "fld %%st(0)\n\tfstpt 20(%0)\n\t"
      "fld %%st(0)\n\tfstpt 30(%0)\n\t"
      "fld %%st(0)\n\tfstpt 40(%0)\n\t"
      "fld %%st(0)\n\tfstpt 50(%0)\n\t"
      "fld %%st(0)\n\tfstpt 60(%0)\n\t"
      "fld %%st(0)\n\tfstpt 70(%0)\n\t"
      "add $80, %0\n\t"
      "sub $8, %1\n\t"
      "jg 1b\n\t"
      "fstp %%st(0)"
      : "+r"(at), "+r"(values)
      :
      : "memory", "cc", "st", "st(1)");
}

namespace {

double secondsOf(const std::function<void()> &work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

double median(std::vector<double> values) {
  if (values.empty()) {
    return 0;
  }
  // With an even count this is the upper of the two middle values: {4, 1, 3, 2} gives 3.
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

void measure(benchmark::State &state, Count units, Count yardstickValues,
             const Yardstick &yardstick, const std::function<void()> &work, Count bytesPerCall) {
  // Fetching both blocks here keeps their first-use filling out of the timed yardsticks. The
  // result block is overwritten by them.
  const unsigned char *loadSource = block(Block::secondImag);
  unsigned char *storeTarget = block(Block::resultImag);
  // A memcpy size takes precedence over loads and stores. With neither, as for whole calls, no
  // bound or ratio is produced.
  const bool copyBound = yardstick.memcpyBytes > 0;
  const bool loadStoreBound = !copyBound && yardstick.loads + yardstick.stores > 0;
  // Whole-call rows pass 0 yardstick values, which makes this infinite, but they have no loads or
  // stores and so never use it.
  const double valuesPerCall = static_cast<double>(units) / static_cast<double>(yardstickValues);
  double fastestLoads = 1e30;
  double fastestStores = 1e30;
  double fastestCopy = 1e30;
  std::vector<double> times;
  std::vector<double> ratios;
  times.reserve(static_cast<std::size_t>(state.max_iterations));
  ratios.reserve(static_cast<std::size_t>(state.max_iterations));
  for (auto _ : state) {
    const double seconds = secondsOf(work);
    benchmark::ClobberMemory();
    // The rows use manual time, so only the work counts towards the reported time, not the
    // yardstick loops.
    state.SetIterationTime(seconds);
    times.push_back(seconds);
    double bound = 0;
    if (copyBound) {
      bound = secondsOf([&] {
        std::memcpy(storeTarget, loadSource, static_cast<std::size_t>(yardstick.memcpyBytes));
        benchmark::ClobberMemory();
      });
      fastestCopy = std::min(fastestCopy, bound);
    } else if (loadStoreBound) {
      const double loads = secondsOf([&] { loadValues(loadSource, yardstickValues); });
      const double stores = secondsOf([&] {
        storeValues(storeTarget, yardstickValues);
        benchmark::ClobberMemory();
      });
      fastestLoads = std::min(fastestLoads, loads);
      fastestStores = std::min(fastestStores, stores);
      // Scales the loop times to one call. With 1000 vectors, 3000 yardstick values, 6 loads and 3
      // stores, the factor is 1/3 and the bound is two load loops plus one store loop.
      bound = (yardstick.loads * loads + yardstick.stores * stores) * valuesPerCall;
    }
    if (bound > 0) {
      ratios.push_back(seconds / bound);
    }
  }
  const double perUnit = 1e9 / static_cast<double>(units);
  state.counters["units"] = static_cast<double>(units);
  state.counters["fastestNs"] = *std::min_element(times.begin(), times.end()) * perUnit;
  state.counters["medianNs"] = median(times) * perUnit;
  if (copyBound) {
    state.counters["memcpyBytes"] = static_cast<double>(yardstick.memcpyBytes);
    state.counters["boundNs"] = fastestCopy * perUnit;
  } else if (loadStoreBound) {
    const double fldt = fastestLoads * 1e9 / static_cast<double>(yardstickValues);
    const double fstpt = fastestStores * 1e9 / static_cast<double>(yardstickValues);
    state.counters["loads"] = yardstick.loads;
    state.counters["stores"] = yardstick.stores;
    state.counters["fldtNs"] = fldt;
    state.counters["fstptNs"] = fstpt;
    // Built from the fastest loops, while the ratio is a median of paired timings, so fastestNs /
    // boundNs need not equal it.
    state.counters["boundNs"] = yardstick.loads * fldt + yardstick.stores * fstpt;
  }
  if (!ratios.empty()) {
    state.counters["ratio"] = median(ratios);
  }
  state.SetItemsProcessed(state.iterations() * units);
  double bytes = static_cast<double>(bytesPerCall);
  if (bytes == 0 && copyBound) {
    bytes = 2.0 * static_cast<double>(yardstick.memcpyBytes);
  } else if (bytes == 0) {
    // For 1000 vectors with 6 loads and 3 stores of 10-byte values this is 90000 bytes. A caller
    // that sets the bytes after this function returns replaces the figure.
    bytes = (yardstick.loads + yardstick.stores) * kValueBytes * static_cast<double>(units);
  }
  state.SetBytesProcessed(
      static_cast<std::int64_t>(static_cast<double>(state.iterations()) * bytes));
}

std::string benchName(const char *group, const std::string &what, const std::string &variant,
                      Count size) {
  // The table splits names at slashes and prints only those with four parts, so no part may
  // contain a slash.
  return std::string(group) + "/" + what + "/" + variant + "/" + std::to_string(size);
}

}  // namespace xvbench
