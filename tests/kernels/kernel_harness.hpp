// What every kernel test needs: packed blocks at odd addresses inside guard
// bytes, the x87 state a kernel leaves behind, and the run sizes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "arithmetic.hpp"
#include "case_generator.hpp"
#include "extended_value.hpp"
#include "x87_model.hpp"

namespace kerneltest {

using oracle::X80;

// Values packed at the ten-byte stride, starting `misalign` bytes past an
// aligned address, with guard bytes on both sides. Each block's guard pattern
// is its own, so bytes copied from another block's guard are seen too.
class GuardedBlock {
 public:
  GuardedBlock(std::size_t values, std::size_t misalign);

  unsigned char *data() { return storage_.data() + kGuard + misalign_; }
  const unsigned char *data() const { return storage_.data() + kGuard + misalign_; }
  std::size_t values() const { return values_; }
  X80 get(std::size_t j) const;
  void set(std::size_t j, const X80 &value);
  // Every byte outside the values as it was filled.
  bool guardsIntact() const;
  std::vector<unsigned char> contents() const;

 private:
  static constexpr std::size_t kGuard = 48;
  unsigned char guardByte(std::size_t at) const;
  std::size_t values_;
  std::size_t misalign_;
  unsigned salt_;
  std::vector<unsigned char> storage_;
};

// An odd offset from 1 to 15, so blocks start at odd addresses of every kind.
std::size_t oddMisalign(oracle::CaseGenerator &gen);

// A block holding `values`, at an odd address drawn from gen.
GuardedBlock blockOf(oracle::CaseGenerator &gen, const std::vector<X80> &values);
// Whether the block still holds `values` and its guards are intact.
bool holds(const GuardedBlock &block, const std::vector<X80> &values);

// Vector counts: one, two, and a few hundred (fewer in sanitizer builds).
std::vector<std::size_t> vectorCounts();
// Rounds per configuration, fewer in sanitizer builds.
int rounds();

// A value a few units in the last place away, or the value itself if it is
// not a finite normal number.
X80 nudge(oracle::CaseGenerator &gen, const X80 &value);

// Runs body once; under the SIMD arithmetic once per SIMD target the machine
// runs, each forced and checked to be the one the kernels dispatch to.
void forEachPath(Arithmetic arithmetic, const std::function<void()> &body);

// Runs `call` from a control word unlike the reset one (53-bit precision,
// rounding up) and expects the unit reset after it, with an empty register
// stack, as every kernel leaves it; without an x87 it only runs `call`.
void expectResetAfter(const std::function<void()> &call);

// One kernel call, run(arithmetic, blocks) into the blocks of `results`, under
// expectResetAfter; the results' guards intact; and where `arithmetic` is not
// the reference one, the reference kernel run the same way into fresh blocks
// gives every byte of each result.
using KernelRun = std::function<void(Arithmetic, const std::vector<unsigned char *> &)>;
void runChecked(Arithmetic arithmetic, oracle::CaseGenerator &gen,
                const std::vector<GuardedBlock *> &results, const KernelRun &run);

// "NAME_ARITHMETIC", for a test parameter of a kernel case and an arithmetic.
template <class Case>
std::string testName(const std::tuple<Case, Arithmetic> &param) {
  return std::string(std::get<0>(param).name) + "_" + kArithmeticNames[indexOf(std::get<1>(param))];
}

// A fixed starting seed per test, spread by the test's name.
std::uint64_t seedFor(const std::string &name);

std::string hexList(const std::vector<X80> &values);

}  // namespace kerneltest

inline void PrintTo(Arithmetic arithmetic, std::ostream *out) {
  *out << kArithmeticNames[indexOf(arithmetic)];
}
