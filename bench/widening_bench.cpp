// The widening converters over the values of 10^3 and 10^6 vectors, held to
// memcpy of as many bytes as they read and write together.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>

#include "bench_blocks.hpp"
#include "widening.hpp"

namespace xvbench {
namespace {

// Normal floating values of either sign over a wide exponent range, and
// integers over the whole range of their type.
template <typename T>
T sourceValue(std::mt19937_64 &random) {
  if constexpr (std::is_floating_point_v<T>) {
    std::uniform_real_distribution<T> significand(1, 2);
    std::uniform_int_distribution<int> exponent(-60, 60);
    const T magnitude = std::ldexp(significand(random), exponent(random));
    return (random() & 1) ? -magnitude : magnitude;
  } else {
    return static_cast<T>(random());
  }
}

template <typename T>
const void *sourceValues() {
  static std::unique_ptr<T[]> values;
  if (!values) {
    const Count n = 3 * kLargest;
    values.reset(new T[static_cast<std::size_t>(n)]);
    std::mt19937_64 random(sizeof(T) * 7 + std::is_signed_v<T>);
    for (Count i = 0; i < n; ++i) {
      values[static_cast<std::size_t>(i)] = sourceValue<T>(random);
    }
  }
  return values.get();
}

template <typename T>
void registerConverter(const char *name, Widener widener) {
  for (Count vectors : kSizes) {
    const Count values = 3 * vectors;
    // memcpy of B bytes reads B and writes B: the same traffic as the converter.
    const Count traffic = values * static_cast<Count>(sizeof(T) + kValueBytes);
    benchmark::RegisterBenchmark(benchName("widen", name, "-", values).c_str(), [=](benchmark::State
                                                                                        &state) {
      const void *source = sourceValues<T>();
      unsigned char *destination = block(Block::resultReal);
      measure(state, values, 0, {0, 0, traffic / 2}, [&] { widener(destination, source, values); });
      state.SetBytesProcessed(state.iterations() * traffic);
    })->UseManualTime();
  }
}

}  // namespace

void registerWidening() {
  registerConverter<double>("widenDouble", widenDouble);
  registerConverter<float>("widenSingle", widenSingle);
  registerConverter<std::int32_t>("widenInt32", widenInt32);
  registerConverter<std::uint32_t>("widenUint32", widenUint32);
  registerConverter<std::int16_t>("widenInt16", widenInt16);
  registerConverter<std::uint16_t>("widenUint16", widenUint16);
  registerConverter<std::int8_t>("widenInt8", widenInt8);
  registerConverter<std::uint8_t>("widenUint8", widenUint8);
}

}  // namespace xvbench
