/*
 * Backs kernel tests with memory blocks that notice stray writes, and with a runner that checks
 * one kernel call from several sides. A test draws its operands, packs them with blockOf and hands
 * runChecked its result blocks and a callback; runChecked calls back on each path of the
 * arithmetic, looks at the x87 state, compares the result bytes with those of the reference
 * arithmetic and then looks at the guards. Operands must be drawn from the generator before that
 * call, since the comparison draws more offsets from it, though not on the reference arithmetic.
 */
#include "kernel_harness.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>

#include "simd_target_loop.hpp"

namespace kerneltest {
namespace {

unsigned nextSalt = 0;
constexpr unsigned char kFillByte = 0x5A;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

}  // namespace

GuardedBlock::GuardedBlock(std::size_t values, std::size_t misalign)
    : values_(values),
      misalign_(misalign),
      salt_(++nextSalt),
      storage_(kGuard + misalign + values * kValueBytes + kGuard) {
  // The guard pattern goes over the whole storage first and the value area is then overwritten, so
  // padding before an odd start counts as guard too. Fresh blocks of equal size hold equal value
  // bytes whatever their offsets.
  for (std::size_t at = 0; at < storage_.size(); ++at) storage_[at] = guardByte(at);
  std::fill_n(data(), values * kValueBytes, kFillByte);
}

unsigned char GuardedBlock::guardByte(std::size_t at) const {
  // Only the low eight bits survive. As 113 is odd, two blocks whose salts differ in those bits
  // differ at every index: with salt 1 the first bytes are 0xD4 and 0xC9.
  return static_cast<unsigned char>(0xA5 ^ (at * 29) ^ (salt_ * 113));
}

X80 GuardedBlock::get(std::size_t j) const {
  return oracle::fromBytes(data() + j * kValueBytes);
}

void GuardedBlock::set(std::size_t j, const X80 &value) {
  oracle::toBytes(value, data() + j * kValueBytes);
}

bool GuardedBlock::guardsIntact() const {
  const std::size_t first = kGuard + misalign_;
  const std::size_t last = first + values_ * kValueBytes;
  for (std::size_t at = 0; at < storage_.size(); ++at) {
    // With misalign 3 and two values, first is 51 and last is 71, so bytes 0 to 50 and 71 to 118
    // are compared.
    if ((at < first || at >= last) && storage_[at] != guardByte(at)) return false;
  }
  return true;
}

std::vector<unsigned char> GuardedBlock::contents() const {
  return {data(), data() + values_ * kValueBytes};
}

std::size_t oddMisalign(oracle::CaseGenerator &gen) {
  return 1 + 2 * static_cast<std::size_t>(gen.bits() % 8);
}

GuardedBlock blockOf(oracle::CaseGenerator &gen, const std::vector<X80> &values) {
  GuardedBlock block(values.size(), oddMisalign(gen));
  for (std::size_t j = 0; j < values.size(); ++j) block.set(j, values[j]);
  return block;
}

bool holds(const GuardedBlock &block, const std::vector<X80> &values) {
  for (std::size_t j = 0; j < values.size(); ++j) {
    if (block.get(j) != values[j]) return false;
  }
  return block.guardsIntact();
}

namespace {

#if XV_HAVE_X87
struct X87State {
  std::uint16_t control;
  std::uint16_t status;
  std::uint16_t tags;
};

// The state after a kernel, read with FNSTENV and put back with FLDENV.
X87State readX87() {
  unsigned char env[28];
  // FNSTENV masks the floating-point exceptions once it has stored the environment, so FLDENV must
  // follow to leave the unit as it was found.
  __asm__ __volatile__("fnstenv %0\n\tfldenv %0" : "=m"(env));
  X87State state{};
  std::memcpy(&state.control, env, 2);
  std::memcpy(&state.status, env + 4, 2);
  std::memcpy(&state.tags, env + 8, 2);
  return state;
}

// 53-bit precision, rounding up.
void loadForeignControlWord() {
  const std::uint16_t word = 0x0A7F;
  __asm__ __volatile__("fldcw %0" : : "m"(word));
}

// What is not as the reset leaves it, or nothing.
std::string x87Problems(const X87State &state) {
  std::ostringstream out;
  out << std::hex;
  if (state.control != 0x037F) out << "control word 0x" << state.control << ", not 0x37f; ";
  if (state.tags != 0xFFFF) out << "tag word 0x" << state.tags << ": registers left in use; ";
  // Bits 11 to 13 hold the stack top, so a status of 0x3800 is reported as 7.
  if (((state.status >> 11) & 7) != 0) out << "stack top " << ((state.status >> 11) & 7) << "; ";
  return out.str();
}
#endif

void expectReferenceBits(Arithmetic arithmetic, oracle::CaseGenerator &gen,
                         const std::vector<const GuardedBlock *> &results, const KernelRun &run) {
  const Arithmetic reference = builtArithmetics().front();
  if (arithmetic == reference) return;
  std::vector<GuardedBlock> expected;
  std::vector<unsigned char *> into;
  for (const GuardedBlock *block : results) {
    expected.emplace_back(block->values(), oddMisalign(gen));
  }
  for (GuardedBlock &block : expected) into.push_back(block.data());
  run(reference, into);
  for (std::size_t k = 0; k < results.size(); ++k) {
    EXPECT_EQ(results[k]->contents(), expected[k].contents())
        << "result block " << k << ": not the bits of the " << kArithmeticNames[indexOf(reference)]
        << " kernel";
  }
}

}  // namespace

void forEachPath(Arithmetic arithmetic, const std::function<void()> &body) {
  if (arithmetic != Arithmetic::simd) {
    body();
    return;
  }
  xvtest::forEachSimdTarget(body);
}

void expectResetAfter(const std::function<void()> &call) {
#if XV_HAVE_X87
  loadForeignControlWord();
  call();
  EXPECT_EQ(x87Problems(readX87()), "");
#else
  call();
#endif
}

void runChecked(Arithmetic arithmetic, oracle::CaseGenerator &gen,
                const std::vector<GuardedBlock *> &results, const KernelRun &run) {
  std::vector<unsigned char *> into;
  for (GuardedBlock *block : results) into.push_back(block->data());
  forEachPath(arithmetic, [&] {
    expectResetAfter([&] { run(arithmetic, into); });
    // The result blocks are reused on each SIMD target, so this comparison has to happen inside
    // the loop: a caller that reads them afterwards sees what the last target wrote.
    expectReferenceBits(arithmetic, gen, {results.begin(), results.end()}, run);
    for (const GuardedBlock *block : results) {
      EXPECT_TRUE(block->guardsIntact()) << "written outside the result block";
    }
  });
}

std::vector<std::size_t> vectorCounts() {
  // Both large counts are odd, so a kernel that works in groups of 2, 4 or 8 also meets a
  // remainder.
  return {1, 2, kSanitized ? 37u : 301u};
}

int rounds() {
  return kSanitized ? 2 : 6;
}

X80 nudge(oracle::CaseGenerator &gen, const X80 &value) {
  const std::uint16_t exponent = oracle::exponentField(value);
  const std::uint64_t significand = oracle::significandField(value);
  if (exponent == 0 || exponent == 0x7FFF || (significand >> 63) == 0) return value;
  const std::uint64_t step = gen.bits() % 7;
  std::uint64_t moved = significand + step - 3;
  // The step runs from -3 to 3. Leaving the binade clears the top bit at either end, as
  // 0xFFFFFFFFFFFFFFFF + 3 wraps to 2, and the value then stays as it was.
  if ((moved >> 63) == 0) moved = significand;
  return oracle::make(oracle::isNegative(value), exponent, moved);
}

std::uint64_t seedFor(const std::string &name) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (char ch : name) hash = (hash ^ static_cast<unsigned char>(ch)) * 0x100000001b3ULL;
  // The cleared low 24 bits leave room for a test to count its seeds upwards without running into
  // those of another hash.
  return hash & 0xFFFFFFFFFF000000ULL;
}

std::string hexList(const std::vector<X80> &values) {
  std::string text;
  for (const X80 &value : values) {
    if (!text.empty()) text += ' ';
    text += oracle::hex(value);
  }
  return text;
}

}  // namespace kerneltest
