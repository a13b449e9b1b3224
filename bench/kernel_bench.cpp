// Every kernel, variant and shape case, called directly on packed blocks, on
// every arithmetic of the build: the x87 kernels in group "kernel", the others
// in a group named after their arithmetic. Each row carries the 80-bit loads
// and stores per vector that it cannot do without, from which the table builds
// its bound.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "bench_blocks.hpp"
#include "family.hpp"
#include "vector_addition.hpp"

namespace xvbench {
namespace {

// The group of an arithmetic's rows.
const char *groupOf(Arithmetic arithmetic) {
  return arithmetic == Arithmetic::x87 ? "kernel" : kArithmeticNames[indexOf(arithmetic)];
}

// The pair kernels of a family (tests/families/), each shape case as the
// member of PairKernels it calls and whether each operand walks.
struct PairMember {
  std::size_t label;  // index in Family::labels
  PairKernel *PairKernels::*kernel;
  bool firstWalks;
  bool secondWalks;
};

const PairMember kPairMembers[] = {{0, &PairKernels::each, true, true},
                                   {1, &PairKernels::firstFixed, false, true},
                                   {2, &PairKernels::secondFixed, true, false}};

struct Variant {
  const char *name;
  bool firstComplex;
  bool secondComplex;
};

const Variant kVariants[] = {{"real", false, false},
                             {"firstComplex", true, false},
                             {"secondComplex", false, true},
                             {"bothComplex", true, true}};

// Loads per vector of one operand: every value once per vector if it walks,
// once per call if it is held.
double operandLoads(int values, bool isComplex, bool walks, Count vectors) {
  const double perCall = values * (isComplex ? 2.0 : 1.0);
  return walks ? perCall : perCall / static_cast<double>(vectors);
}

// Bytes per second counts every value read from or written to a block once.
void setBytes(benchmark::State &state, Count vectors, double valuesPerVector) {
  state.SetBytesProcessed(
      state.iterations() *
      static_cast<std::int64_t>(valuesPerVector * kValueBytes * static_cast<double>(vectors)));
}

void registerPairKernels(Arithmetic arithmetic) {
  for (const families::Family *family : families::allFamilies()) {
    if (family->pairKernels == nullptr) continue;
    const auto firstValues = 3;
    const auto secondValues = static_cast<int>(family->secondWidth);
    for (const PairMember &member : kPairMembers) {
      for (const Variant &variant : kVariants) {
        for (Count vectors : kSizes) {
          const double loads =
              operandLoads(firstValues, variant.firstComplex, member.firstWalks, vectors) +
              operandLoads(secondValues, variant.secondComplex, member.secondWalks, vectors);
          const bool resultComplex = variant.firstComplex || variant.secondComplex;
          const double stores =
              static_cast<double>(family->resultWidth) * (resultComplex ? 2.0 : 1.0);
          PairKernel *const kernel = (*family->pairKernels)[indexOf(arithmetic)].*member.kernel;
          const Count counter = vectors * family->counterStep;
          benchmark::RegisterBenchmark(
              benchName(groupOf(arithmetic), family->labels[member.label], variant.name, vectors)
                  .c_str(),
              [=](benchmark::State &state) {
                unsigned char *rr = block(Block::resultReal);
                unsigned char *ri = resultComplex ? block(Block::resultImag) : nullptr;
                const unsigned char *ar = block(Block::firstReal);
                const unsigned char *ai = variant.firstComplex ? block(Block::firstImag) : nullptr;
                const unsigned char *br = block(Block::secondReal);
                const unsigned char *bi =
                    variant.secondComplex ? block(Block::secondImag) : nullptr;
                measure(state, vectors, 3 * vectors, {loads, stores, 0},
                        [&] { kernel(rr, ri, ar, ai, br, bi, counter); });
                setBytes(state, vectors, loads + stores);
              })
              ->UseManualTime();
        }
      }
    }
  }
}

// One block per call, ten counted per vector. The copies are held to memcpy of
// the bytes they write instead of to loads and stores; they do no arithmetic,
// so they have rows of the first arithmetic only.
struct BlockKernel {
  const char *name;
  std::function<AddKernel> run;
  double loads;
  bool fixedVector;
  bool copy;
};

void registerBlockKernels(Arithmetic arithmetic) {
  const AdditionKernels &sums = kAdditionKernels[indexOf(arithmetic)];
  const BlockKernel kernels[] = {
      {"addEach", sums.addEach, 6, false, false},
      {"addFixed", sums.addFixed, 3, true, false},
      {"copyVectors",
       [](unsigned char *d, const unsigned char *a, const unsigned char *, Count n) {
         copyVectors(d, a, n);
       },
       3, false, true},
      {"replicateVector",
       [](unsigned char *d, const unsigned char *a, const unsigned char *, Count n) {
         replicateVector(d, a, n);
       },
       0, true, true},
  };
  for (const BlockKernel &kernel : kernels) {
    if (kernel.copy && arithmetic != builtArithmetics().front()) continue;
    for (Count vectors : kSizes) {
      const double loads =
          kernel.loads + (kernel.fixedVector ? 3.0 / static_cast<double>(vectors) : 0.0);
      const auto run = kernel.run;
      const bool copy = kernel.copy;
      benchmark::RegisterBenchmark(
          benchName(groupOf(arithmetic), kernel.name, "block", vectors).c_str(),
          [=](benchmark::State &state) {
            unsigned char *destination = block(Block::resultReal);
            const unsigned char *first = block(Block::firstReal);
            const unsigned char *second = block(Block::secondReal);
            const Yardstick yardstick{loads, 3, copy ? vectors * kVectorBytes : 0};
            measure(state, vectors, 3 * vectors, yardstick,
                    [&] { run(destination, first, second, vectors * 10); });
            setBytes(state, vectors, loads + 3);
          })
          ->UseManualTime();
    }
  }
}

void registerMeasureKernels(Arithmetic arithmetic) {
  for (const families::Family *family : families::allFamilies()) {
    if (family->measureKernels == nullptr) continue;
    for (bool isComplex : {false, true}) {
      for (Count vectors : kSizes) {
        MeasureKernel *const kernel = (*family->measureKernels)[indexOf(arithmetic)];
        const Count counter = vectors * family->counterStep;
        benchmark::RegisterBenchmark(
            benchName(groupOf(arithmetic), family->labels[0], isComplex ? "complex" : "real",
                      vectors)
                .c_str(),
            [=](benchmark::State &state) {
              unsigned char *destination = block(Block::resultReal);
              const unsigned char *real = block(Block::firstReal);
              const unsigned char *imaginary = isComplex ? block(Block::firstImag) : nullptr;
              measure(state, vectors, 3 * vectors, {isComplex ? 6.0 : 3.0, 1, 0},
                      [&] { kernel(destination, real, imaginary, counter); });
              setBytes(state, vectors, isComplex ? 7 : 4);
            })
            ->UseManualTime();
      }
    }
  }
}

}  // namespace

void registerKernels() {
  for (Arithmetic arithmetic : builtArithmetics()) {
    registerPairKernels(arithmetic);
    registerBlockKernels(arithmetic);
    registerMeasureKernels(arithmetic);
  }
}

}  // namespace xvbench
