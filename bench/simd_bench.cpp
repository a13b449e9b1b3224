// The SIMD kernels against the x87 kernels of the same shape case, on every
// SIMD target the machine runs:
//   xvsimdbench [--quick] [--target NAME] [--kernel NAME,...] [--stream NAME,...]
// (the filters take comma-separated names and run only those rows). Each
// row times the two alternately, one call each per iteration, the SIMD call
// first in every other iteration (so neither side always finds the other's
// operands in cache), and reports the median of the per-iteration ratios
// SIMD / x87 (a busy machine slows both sides of a pair), on three streams of
// operands: magnitudes 1 to 2 (positive), the same with random signs
// (signed), and the signed stream with one value in eight a zero, denormal,
// infinity, NaN or extreme exponent (specials). The last column says which
// path the case takes by default on the target (common/default_paths.hpp).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "arithmetic.hpp"
#include "default_paths.hpp"
#include "simd/simd_targets.hpp"
#include "simd_kernel_cases.hpp"

namespace {

enum class Stream { positive, signedValues, specials };
const char *nameOf(Stream s) {
  return s == Stream::positive ? "positive" : s == Stream::signedValues ? "signed" : "specials";
}

void put(unsigned char *at, std::uint64_t sig, std::uint16_t signExp) {
  std::memcpy(at, &sig, 8);
  std::memcpy(at + 8, &signExp, 2);
}

std::vector<unsigned char> values(Stream stream, std::size_t count, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  std::vector<unsigned char> bytes(count * 10);
  for (std::size_t k = 0; k < count; ++k) {
    const std::uint64_t bits = random();
    std::uint64_t sig = (bits >> 1) | 0x8000000000000000ULL;
    std::uint16_t signExp = 0x3FFF;
    if (stream != Stream::positive && (bits & 1) != 0) signExp |= 0x8000;
    if (stream == Stream::specials && random() % 8 == 0) {
      switch (random() % 5) {
        case 0:
          sig = 0;
          signExp &= 0x8000;
          break;
        case 1:
          sig >>= 3;
          signExp &= 0x8000;
          break;
        case 2:
          sig = 0x8000000000000000ULL;
          signExp |= 0x7FFF;
          break;
        case 3:
          sig |= 0x4000000000000000ULL;
          signExp |= 0x7FFF;
          break;
        default:
          signExp = static_cast<std::uint16_t>((signExp & 0x8000) | 0x7FF0);
          break;
      }
    }
    put(bytes.data() + 10 * k, sig, signExp);
  }
  return bytes;
}

// Whether name is one of the comma-separated names in list; no list, all.
bool listed(const char *list, const char *name) {
  if (list == nullptr) return true;
  const std::size_t length = std::strlen(name);
  for (const char *at = list;; ++at) {
    const char *end = std::strchr(at, ',');
    const std::size_t n = end == nullptr ? std::strlen(at) : static_cast<std::size_t>(end - at);
    if (n == length && std::strncmp(at, name, n) == 0) return true;
    if (end == nullptr) return false;
    at = end;
  }
}

double seconds(const std::function<void()> &work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The median of one SIMD / x87 pair of calls per iteration, and each side's
// fastest call.
struct Timing {
  double ratio;
  double fastestSimd;
  double fastestX87;
};

Timing timePair(const std::function<void()> &simd, const std::function<void()> &x87,
                std::size_t iterations) {
  std::vector<double> ratios;
  Timing timing{0, 1e9, 1e9};
  for (std::size_t i = 0; i < iterations; ++i) {
    double simdTime = 0;
    double x87Time = 0;
    if (i % 2 == 0) {
      simdTime = seconds(simd);
      x87Time = seconds(x87);
    } else {
      x87Time = seconds(x87);
      simdTime = seconds(simd);
    }
    ratios.push_back(simdTime / x87Time);
    timing.fastestSimd = std::min(timing.fastestSimd, simdTime);
    timing.fastestX87 = std::min(timing.fastestX87, x87Time);
  }
  const auto middle = ratios.begin() + static_cast<std::ptrdiff_t>(iterations / 2);
  std::nth_element(ratios.begin(), middle, ratios.end());
  timing.ratio = *middle;
  return timing;
}

}  // namespace

int main(int argc, char **argv) {
  bool quick = false;
  const char *only = nullptr;
  const char *kernels = nullptr;
  const char *streams = nullptr;
  for (int k = 1; k < argc; ++k) {
    if (std::strcmp(argv[k], "--quick") == 0) {
      quick = true;
    } else if (std::strcmp(argv[k], "--target") == 0 && k + 1 < argc) {
      only = argv[++k];
    } else if (std::strcmp(argv[k], "--kernel") == 0 && k + 1 < argc) {
      kernels = argv[++k];
    } else if (std::strcmp(argv[k], "--stream") == 0 && k + 1 < argc) {
      streams = argv[++k];
    } else {
      std::fprintf(stderr,
                   "usage: xvsimdbench [--quick] [--target NAME] [--kernel NAME,...] "
                   "[--stream positive|signed|specials,...]\n");
      return 2;
    }
  }
  std::vector<std::int64_t> targets = runnableSimdTargets();
  if (only != nullptr) {
    const std::int64_t target = runnableSimdTarget(only);
    if (target == 0) {
      std::fprintf(stderr, "xvsimdbench: this machine runs no SIMD target %s\n", only);
      return 2;
    }
    targets = {target};
  }
  const std::size_t sizes[] = {1000, 1000000};
  bool anyKernel = false;
  for (const simdcases::SimdKernelCase &c : simdcases::simdKernelCases()) {
    anyKernel = anyKernel || listed(kernels, c.name);
  }
  if (!anyKernel) {
    std::fprintf(stderr, "xvsimdbench: no kernel among %s\n", kernels);
    return 2;
  }
  std::printf("%-18s %-8s %-9s %8s %10s %10s %7s %s\n", "kernel", "target", "stream", "N",
              "simd ns/v", "x87 ns/v", "ratio", "default");
  for (const simdcases::SimdKernelCase &c : simdcases::simdKernelCases()) {
    if (!listed(kernels, c.name)) continue;
    for (Stream stream : {Stream::positive, Stream::signedValues, Stream::specials}) {
      if (!listed(streams, nameOf(stream))) continue;
      for (std::size_t n : sizes) {
        const std::vector<unsigned char> a = values(stream, c.aValues(n), 1);
        const std::vector<unsigned char> b = values(stream, c.bValues(n), 2);
        std::vector<unsigned char> out(c.resultWidth * n * 10);
        const auto on = [&](Arithmetic arithmetic) {
          return [&, arithmetic] { c.call(arithmetic, out.data(), a.data(), b.data(), n); };
        };
        for (std::int64_t target : targets) {
          forceSimdTarget(target);
          const std::size_t iterations = quick ? 3 : n >= 1000000 ? 21 : 2001;
          const Timing t = timePair(on(Arithmetic::simd), on(Arithmetic::x87), iterations);
          const char *name = simdTargetName(target);
          std::printf("%-18s %-8s %-9s %8zu %10.2f %10.2f %7.2f %s\n", c.name, name, nameOf(stream),
                      n, t.fastestSimd * 1e9 / static_cast<double>(n),
                      t.fastestX87 * 1e9 / static_cast<double>(n), t.ratio,
                      simdByDefault(c.name, name) ? "simd" : "x87");
          std::fflush(stdout);
        }
      }
    }
  }
  forceSimdTarget(0);
  return 0;
}
