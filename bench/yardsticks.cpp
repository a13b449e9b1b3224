// The yardsticks on their own, for the record: one 80-bit load and one 80-bit
// store over packed ten-byte values, and memcpy of a block of vectors. Each row
// of the table is held to yardsticks timed inside its own benchmark (measure),
// so these show the machine's costs rather than feed the ratios.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench_blocks.hpp"

namespace xvbench {

void registerYardsticks() {
  static_assert(3 * kSizes[0] % 8 == 0, "the yardstick loops take eight values a round");
  for (Count vectors : kSizes) {
    const Count values = 3 * vectors;
    benchmark::RegisterBenchmark(benchName("yardstick", "fldt", "-", values).c_str(),
                                 [values](benchmark::State &state) {
                                   const unsigned char *source = block(Block::firstReal);
                                   for (auto _ : state) {
                                     loadValues(source, values);
                                   }
                                   state.SetItemsProcessed(state.iterations() * values);
                                 })
        ->UseRealTime();
    benchmark::RegisterBenchmark(benchName("yardstick", "fstpt", "-", values).c_str(),
                                 [values](benchmark::State &state) {
                                   unsigned char *destination = block(Block::resultReal);
                                   for (auto _ : state) {
                                     storeValues(destination, values);
                                     benchmark::ClobberMemory();
                                   }
                                   state.SetItemsProcessed(state.iterations() * values);
                                 })
        ->UseRealTime();
    const Count bytes = vectors * kVectorBytes;
    benchmark::RegisterBenchmark(benchName("yardstick", "memcpy", "-", bytes).c_str(),
                                 [bytes](benchmark::State &state) {
                                   const unsigned char *source = block(Block::firstReal);
                                   unsigned char *destination = block(Block::resultReal);
                                   for (auto _ : state) {
                                     std::memcpy(destination, source,
                                                 static_cast<std::size_t>(bytes));
                                     benchmark::ClobberMemory();
                                   }
                                   state.SetBytesProcessed(state.iterations() * bytes);
                                 })
        ->UseRealTime();
  }
}

}  // namespace xvbench
