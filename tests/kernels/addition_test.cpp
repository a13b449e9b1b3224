// Addition kernels: sums bit for bit against the oracle, copies and
// replicas bit for bit against the source bytes, on blocks at odd addresses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel_harness.hpp"
#include "reference_formulas.hpp"
#include "vector_addition.hpp"

namespace {

using kerneltest::GuardedBlock;
using oracle::CaseGenerator;
using oracle::X80;

// Checks the addition kernels against the oracle and the copy and replicate kernels against their
// source bytes. For a sum, makeOperands draws values of the kind Fill selects, and runSums lays
// them out in guarded blocks, runs the kernel through runChecked and compares the components one
// by one. The copy and replicate tests use random bytes instead, because those kernels must not
// interpret what they move. Each case takes the next seed, so the seed in a message, with the
// case's fill, length and fixed flag, is enough to rebuild its operands.
enum class Fill { mixed, special, paired, ties };
const Fill kFills[] = {Fill::mixed, Fill::special, Fill::paired, Fill::ties};

// Values for the two operands, component by component; with `fixed` the
// second holds one vector that every vector of the first meets.
void makeOperands(CaseGenerator &gen, Fill fill, std::size_t items, bool fixed,
                  std::vector<X80> &walking, std::vector<X80> &other) {
  walking.resize(3 * items);
  other.resize(fixed ? 3 : 3 * items);
  for (std::size_t k = 0; k < walking.size(); ++k) {
    // With a fixed operand the index wraps at 3, so k = 7 maps to component 1; otherwise both
    // vectors have the same length and m equals k.
    const std::size_t m = k % other.size();
    // These two draws are made for every fill, even where the switch replaces them. Moving them
    // into one case would change the values that a given seed yields for the others.
    X80 x = gen.next();
    X80 y = gen.next();
    switch (fill) {
      case Fill::mixed:
        break;
      case Fill::special:
        x = gen.special();
        y = gen.special();
        break;
      case Fill::paired:
        gen.pair(x, y);
        break;
      case Fill::ties:
        gen.tieSum(x, y);
        break;
    }
    walking[k] = x;
    // Without this test later draws would overwrite the fixed vector. It keeps the y values drawn
    // for the first vector, so from the second vector on, x meets a y other than the one it was
    // drawn with.
    if (!fixed || k < 3) other[m] = y;
  }
}

// On an arithmetic other than the reference one, the reference kernel runs on
// the same operands too and every result byte must be the same.
void runSums(Arithmetic arithmetic, bool fixed, Fill fill, std::size_t items, std::uint64_t seed) {
  SCOPED_TRACE(std::string(fixed ? "addFixed " : "addEach ") +
               kArithmeticNames[indexOf(arithmetic)] + " vectors " + std::to_string(items) +
               " seed " + std::to_string(seed));
  CaseGenerator gen(seed);
  std::vector<X80> walking;
  std::vector<X80> other;
  makeOperands(gen, fill, items, fixed, walking, other);
  GuardedBlock w = kerneltest::blockOf(gen, walking);
  GuardedBlock o = kerneltest::blockOf(gen, other);
  GuardedBlock destination(3 * items, kerneltest::oddMisalign(gen));
  // The counter grows by the size of one value per vector, not of three, although each vector
  // holds three values. The copy and replicate calls below count the same way.
  const Count counter = kValueBytes * static_cast<Count>(items);

  auto run = [&](Arithmetic on, const std::vector<unsigned char *> &into) {
    const AdditionKernels &kernels = kAdditionKernels[indexOf(on)];
    if (fixed) {
      // addFixed takes the held operand first and the walking one second, the reverse of addEach.
      kernels.addFixed(into[0], o.data(), w.data(), counter);
    } else {
      kernels.addEach(into[0], w.data(), o.data(), counter);
    }
  };

  kerneltest::runChecked(arithmetic, gen, {&destination}, run);
  EXPECT_TRUE(kerneltest::holds(w, walking) && kerneltest::holds(o, other))
      << "an operand block changed";

  for (std::size_t j = 0; j < items; ++j) {
    const X80 *left = &walking[3 * j];
    // A fixed operand is three values long, so every vector reads it from index 0.
    const X80 *right = &other[fixed ? 0 : 3 * j];
    X80 sum[3];
    oracle::addReference(left, right, sum);
    for (std::size_t p = 0; p < 3; ++p) {
      const X80 got = destination.get(3 * j + p);
      if (got != sum[p]) {
        ADD_FAILURE() << "seed " << seed << ", vector " << j << " component " << p << ": got "
                      << oracle::hex(got) << " expected " << oracle::hex(sum[p]) << "\n  left "
                      << oracle::hex(left[p]) << " right " << oracle::hex(right[p]);
        // One mismatch is enough: the caller sees HasFailure and stops, so the message about the
        // first bad component is not buried under later ones.
        return;
      }
    }
  }
}

// Every arithmetic of the build, each with the same seeds.
class AdditionKernelTest : public ::testing::TestWithParam<Arithmetic> {};

TEST_P(AdditionKernelTest, SumsMatchOracle) {
  std::uint64_t seed = kerneltest::seedFor("addition");
  for (bool fixed : {false, true}) {
    for (Fill fill : kFills) {
      for (std::size_t items : kerneltest::vectorCounts()) {
        for (int round = 0; round < kerneltest::rounds(); ++round) {
          runSums(GetParam(), fixed, fill, items, ++seed);
          if (HasFailure()) return;
        }
      }
    }
  }
}

// The suffix of each test is the name of its arithmetic. GoogleTest accepts only letters, digits
// and underscores there and needs the names to differ, which binds the entries of
// kArithmeticNames.
INSTANTIATE_TEST_SUITE_P(Kernels, AdditionKernelTest, ::testing::ValuesIn(builtArithmetics()),
                         [](const ::testing::TestParamInfo<Arithmetic> &param) {
                           return std::string(kArithmeticNames[indexOf(param.param)]);
                         });

// Arbitrary ten-byte patterns, unnormals and signalling NaNs among them: a
// copy must not pass them through the arithmetic.
std::vector<unsigned char> randomBytes(CaseGenerator &gen, std::size_t count) {
  std::vector<unsigned char> bytes(count);
  for (unsigned char &b : bytes) b = static_cast<unsigned char>(gen.bits());
  return bytes;
}

TEST(AdditionKernels, CopyVectorsMovesEveryPattern) {
  std::uint64_t seed = kerneltest::seedFor("copyVectors");
  for (std::size_t items : kerneltest::vectorCounts()) {
    CaseGenerator gen(++seed);
    // A vector is three values of ten bytes, hence 30 bytes each.
    const std::vector<unsigned char> bytes = randomBytes(gen, 30 * items);
    GuardedBlock source(3 * items, kerneltest::oddMisalign(gen));
    std::copy(bytes.begin(), bytes.end(), source.data());
    GuardedBlock destination(3 * items, kerneltest::oddMisalign(gen));

    kerneltest::expectResetAfter([&] {
      copyVectors(destination.data(), source.data(), kValueBytes * static_cast<Count>(items));
    });
    EXPECT_EQ(destination.contents(), bytes) << "seed " << seed << ", vectors " << items;
    EXPECT_EQ(source.contents(), bytes);
    EXPECT_TRUE(destination.guardsIntact() && source.guardsIntact()) << "vectors " << items;
  }
}

TEST(AdditionKernels, ReplicateVectorWritesOneCopyPerVector) {
  std::uint64_t seed = kerneltest::seedFor("replicateVector");
  for (std::size_t items : kerneltest::vectorCounts()) {
    CaseGenerator gen(++seed);
    const std::vector<unsigned char> vector = randomBytes(gen, 30);
    GuardedBlock source(3, kerneltest::oddMisalign(gen));
    std::copy(vector.begin(), vector.end(), source.data());
    GuardedBlock destination(3 * items, kerneltest::oddMisalign(gen));

    kerneltest::expectResetAfter([&] {
      replicateVector(destination.data(), source.data(), kValueBytes * static_cast<Count>(items));
    });
    const std::vector<unsigned char> written = destination.contents();
    for (std::size_t j = 0; j < items; ++j) {
      // Copy j starts at byte 30 * j, so the third one covers bytes 60 to 89.
      EXPECT_TRUE(std::equal(vector.begin(), vector.end(),
                             written.begin() + static_cast<std::ptrdiff_t>(30 * j)))
          << "seed " << seed << ", copy " << j << " of " << items;
    }
    EXPECT_EQ(source.contents(), vector);
    // The loop above looks only at the copies asked for; a surplus one would show up nowhere but
    // in the guards.
    EXPECT_TRUE(destination.guardsIntact()) << "a copy beyond vector " << items;
  }
}

}  // namespace
