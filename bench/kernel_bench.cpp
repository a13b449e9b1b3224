// Every kernel, variant and shape case, called directly on packed blocks. Each row
// carries the 80-bit loads and stores per vector that it cannot do without, from
// which the table builds its bound.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "bench_blocks.hpp"
#include "cross_product.hpp"
#include "dot_product.hpp"
#include "vector_addition.hpp"
#include "vector_measures.hpp"
#include "vector_scaling.hpp"

namespace xvbench {
namespace {

// A kernel of kelpin, perrik or tagsel: a values of the first operand and b of
// the second per result vector, each operand walking or fixed.
struct PairFamilyMember {
  const char *name;
  PairKernel *kernel;
  bool firstWalks;
  bool secondWalks;
};

struct PairFamily {
  int firstValues;
  int secondValues;
  int resultValues;
  Count counterPerVector;
  PairFamilyMember members[3];
};

const PairFamily kPairFamilies[] = {
    {3,
     3,
     3,
     30,
     {{"crossEach", crossEach, true, true},
      {"crossFirstFixed", crossFirstFixed, false, true},
      {"crossSecondFixed", crossSecondFixed, true, false}}},
    {3,
     3,
     1,
     10,
     {{"dotEach", dotEach, true, true},
      {"dotFirstFixed", dotFirstFixed, false, true},
      {"dotSecondFixed", dotSecondFixed, true, false}}},
    {3,
     1,
     3,
     30,
     {{"scaleEach", scaleEach, true, true},
      {"scaleVectorFixed", scaleVectorFixed, false, true},
      {"scaleScalarFixed", scaleScalarFixed, true, false}}},
};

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

void registerPairKernels() {
  for (const PairFamily &family : kPairFamilies) {
    for (const PairFamilyMember &member : family.members) {
      for (const Variant &variant : kVariants) {
        for (Count vectors : kSizes) {
          const double loads =
              operandLoads(family.firstValues, variant.firstComplex, member.firstWalks, vectors) +
              operandLoads(family.secondValues, variant.secondComplex, member.secondWalks, vectors);
          const bool resultComplex = variant.firstComplex || variant.secondComplex;
          const double stores = family.resultValues * (resultComplex ? 2.0 : 1.0);
          PairKernel *const kernel = member.kernel;
          const Count counter = vectors * family.counterPerVector;
          benchmark::RegisterBenchmark(
              benchName("kernel", member.name, variant.name, vectors).c_str(),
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
// the bytes they write instead of to loads and stores.
struct BlockKernel {
  const char *name;
  std::function<void(unsigned char *, const unsigned char *, const unsigned char *, Count)> run;
  double loads;
  bool fixedVector;
  bool copy;
};

void registerBlockKernels() {
  const BlockKernel kernels[] = {
      {"addEach",
       [](unsigned char *d, const unsigned char *a, const unsigned char *b, Count n) {
         addEach(d, a, b, n);
       },
       6, false, false},
      {"addFixed",
       [](unsigned char *d, const unsigned char *a, const unsigned char *b, Count n) {
         addFixed(d, a, b, n);
       },
       3, true, false},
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
    for (Count vectors : kSizes) {
      const double loads =
          kernel.loads + (kernel.fixedVector ? 3.0 / static_cast<double>(vectors) : 0.0);
      const auto run = kernel.run;
      const bool copy = kernel.copy;
      benchmark::RegisterBenchmark(
          benchName("kernel", kernel.name, "block", vectors).c_str(),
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

void registerMeasureKernels() {
  const struct {
    const char *name;
    void (*kernel)(unsigned char *, const unsigned char *, const unsigned char *, Count);
  } kernels[] = {{"measureLengths", measureLengths}, {"measureSquaredNorms", measureSquaredNorms}};
  for (const auto &family : kernels) {
    for (bool isComplex : {false, true}) {
      for (Count vectors : kSizes) {
        const auto kernel = family.kernel;
        benchmark::RegisterBenchmark(
            benchName("kernel", family.name, isComplex ? "complex" : "real", vectors).c_str(),
            [=](benchmark::State &state) {
              unsigned char *destination = block(Block::resultReal);
              const unsigned char *real = block(Block::firstReal);
              const unsigned char *imaginary = isComplex ? block(Block::firstImag) : nullptr;
              measure(state, vectors, 3 * vectors, {isComplex ? 6.0 : 3.0, 1, 0},
                      [&] { kernel(destination, real, imaginary, vectors * 10); });
              setBytes(state, vectors, isComplex ? 7 : 4);
            })
            ->UseManualTime();
      }
    }
  }
}

}  // namespace

void registerKernels() {
  registerPairKernels();
  registerBlockKernels();
  registerMeasureKernels();
}

}  // namespace xvbench
