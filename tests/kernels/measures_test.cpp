// The measure kernels of every family that has them (tests/families/), real
// and complex, bit for bit against the oracle on blocks at odd addresses.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "family.hpp"
#include "kernel_harness.hpp"

namespace {

using kerneltest::GuardedBlock;
using oracle::CaseGenerator;
using oracle::X80;

// One family's kernels, indexed by arithmetic, with the oracle function for a single vector. The
// reference takes three real parts and, for a real operand, a null imaginary pointer.
struct MeasureCase {
  const char *name;
  const KernelTable<MeasureKernel *> *kernels;
  X80 (*reference)(const X80 r[3], const X80 *i);
};

void PrintTo(const MeasureCase &c, std::ostream *out) {
  *out << c.name;
}

std::vector<MeasureCase> measureCases() {
  std::vector<MeasureCase> cases;
  for (const families::Family *family : families::allFamilies()) {
    // Families without measure kernels are left out here, so runOnce can dereference the table
    // unchecked.
    if (family->measureKernels != nullptr) {
      cases.push_back({family->labels[0], family->measureKernels, family->measure});
    }
  }
  return cases;
}

enum class Fill { mixed, special, moderate, tiny };

X80 draw(CaseGenerator &gen, Fill fill) {
  switch (fill) {
    case Fill::mixed:
      return gen.next();
    case Fill::special:
      return gen.special();
    case Fill::moderate:
      return gen.moderate();
    case Fill::tiny:
      // Squares near and below the smallest normal value.
      return oracle::make((gen.bits() & 1) != 0,
                          static_cast<std::uint16_t>(0x1FD0 + gen.bits() % 0x60),
                          gen.bits() | 0x8000000000000000ULL);
  }
  return {};
}

// On an arithmetic other than the reference one, the reference kernel runs on
// the same operand too and every result byte must be the same.
void runOnce(const MeasureCase &c, Arithmetic arithmetic, bool complex, Fill fill,
             std::size_t items, std::uint64_t seed) {
  // Failures raised inside the harness know nothing of the case, so the trace adds what is needed
  // to repeat the run.
  SCOPED_TRACE(std::string(c.name) + " " + kArithmeticNames[indexOf(arithmetic)] +
               (complex ? " complex" : " real") + " vectors " + std::to_string(items) + " seed " +
               std::to_string(seed));
  CaseGenerator gen(seed);
  std::vector<X80> real(3 * items);
  std::vector<X80> imag(complex ? 3 * items : 0);
  // Values and offsets are drawn in a fixed sequence ahead of runChecked, so one seed gives every
  // arithmetic the same operand.
  for (X80 &x : real) x = draw(gen, fill);
  for (X80 &x : imag) x = draw(gen, fill);
  GuardedBlock r = kerneltest::blockOf(gen, real);
  std::optional<GuardedBlock> i;
  if (complex) i.emplace(kerneltest::blockOf(gen, imag));
  GuardedBlock destination(items, kerneltest::oddMisalign(gen));

  auto run = [&](Arithmetic on, const std::vector<unsigned char *> &into) {
    (*c.kernels)[indexOf(on)](into[0], r.data(), i ? i->data() : nullptr,
                              kValueBytes * static_cast<Count>(items));
  };
  kerneltest::runChecked(arithmetic, gen, {&destination}, run);
  // Checked after runChecked, this covers all the calls it made on these operand blocks, the
  // reference kernel's included.
  EXPECT_TRUE(kerneltest::holds(r, real) && (!i || kerneltest::holds(*i, imag)))
      << "the operand changed";

  for (std::size_t j = 0; j < items; ++j) {
    const X80 expected = c.reference(&real[3 * j], complex ? &imag[3 * j] : nullptr);
    const X80 got = destination.get(j);
    if (got != expected) {
      std::string operand = "real " + kerneltest::hexList({&real[3 * j], &real[3 * j + 3]});
      if (complex) {
        operand += ", imaginary " + kerneltest::hexList({&imag[3 * j], &imag[3 * j + 3]});
      }
      ADD_FAILURE() << "seed " << seed << ", vector " << j << ": got " << oracle::hex(got)
                    << " expected " << oracle::hex(expected) << "\n  operand " << operand;
      // Stopping at the first wrong vector keeps one broken kernel from flooding the log.
      return;
    }
  }
}

// Every kernel on every arithmetic of the build, each with the same seeds.
class MeasureKernelTest : public ::testing::TestWithParam<std::tuple<MeasureCase, Arithmetic>> {};

TEST_P(MeasureKernelTest, MatchesOracleRealAndComplex) {
  const auto &[c, arithmetic] = GetParam();
  // The seed depends on the name alone, not on the arithmetic, and is raised before each run. With
  // six rounds that makes 2 * 4 * 3 * 6 = 144 seeds.
  std::uint64_t seed = kerneltest::seedFor(c.name);
  for (bool complex : {false, true}) {
    for (Fill fill : {Fill::mixed, Fill::special, Fill::moderate, Fill::tiny}) {
      for (std::size_t items : kerneltest::vectorCounts()) {
        for (int round = 0; round < kerneltest::rounds(); ++round) {
          runOnce(c, arithmetic, complex, fill, items, ++seed);
          // runOnce records failures without throwing, so the loop has to ask for them to stop.
          if (HasFailure()) return;
        }
      }
    }
  }
}

// GoogleTest needs the generated names to be unique and made of letters, digits and underscores,
// which binds the family labels and the arithmetic names they are joined from.
INSTANTIATE_TEST_SUITE_P(Kernels, MeasureKernelTest,
                         ::testing::Combine(::testing::ValuesIn(measureCases()),
                                            ::testing::ValuesIn(builtArithmetics())),
                         [](const auto &param) { return kerneltest::testName(param.param); });

}  // namespace
