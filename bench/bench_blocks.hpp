// What every suite shares: the run sizes, operand and result blocks filled once,
// and the names the table in main.cpp reads back.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "extended_value.hpp"

namespace xvbench {

// Vectors per run.
constexpr Count kSizes[] = {1000, 1000000};
constexpr Count kLargest = 1000000;

enum class Block { firstReal, firstImag, secondReal, secondImag, resultReal, resultImag };

// One block of 30 x kLargest bytes, packed extended values of magnitude 1 to 2
// with random significands: no denormal, infinity or NaN, whose microcoded
// paths would be timed instead of the loads and stores. Made on first use.
unsigned char *block(Block which);

// Benchmark names: "<group>/<what>/<variant>/<size>"; the table reads the group
// (kernel, widen, call, yardstick, or the name of an arithmetic other than the
// x87 for its kernels) and the size back from them.
std::string benchName(const char *group, const std::string &what, const std::string &variant,
                      Count size);

// The two 80-bit yardstick loops over `values` packed values (a multiple of 8).
void loadValues(const unsigned char *at, Count values);
void storeValues(unsigned char *at, Count values);

// What a row is held to: its 80-bit loads and stores per unit, or memcpy of
// memcpyBytes bytes per call when that is not zero.
struct Yardstick {
  double loads = 0;
  double stores = 0;
  Count memcpyBytes = 0;
};

// Times `work` (one call covers `units` vectors or values) and the row's
// yardstick loops alternately, once each per iteration, over `yardstickValues`
// values (the same per-unit cost as the row's loads and stores). Each iteration
// gives one ratio of the call to its bound measured moments later, so a busy
// machine slows both sides of it; the median of these ratios is the row's
// ratio. Sets the counters the table reads: units, fastestNs, medianNs, ratio,
// and boundNs per unit from the fastest yardstick loops. Bytes per second count
// bytesPerCall, or else the least bytes the yardstick says a call moves.
void measure(benchmark::State &state, Count units, Count yardstickValues,
             const Yardstick &yardstick, const std::function<void()> &work, Count bytesPerCall = 0);

// The kernel rows (benchName) whose times add up to the kernel work of a whole
// call row at kLargest vectors: plug-in `plugin` on operands of `variant`.
// Empty for rows without one.
std::vector<std::string> callKernelRows(const std::string &plugin, const std::string &variant);

void registerYardsticks();
void registerKernels();
void registerWidening();
void registerCalls();

}  // namespace xvbench
