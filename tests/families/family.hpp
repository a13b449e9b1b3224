// What the tests know of each plug-in's kernels: one row per plug-in, each in
// a file of this folder named after the plug-in, gathered by the build into
// allFamilies(). The kernel tests, the digest tool, the fuzz predictor and the
// benchmarks iterate over the rows; none of them names a plug-in. A row's
// plug-in must be in the catalog and every catalog row must have a row here
// (tests/families/family_table_test.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "arithmetic.hpp"
#include "case_generator.hpp"
#include "mex.h"
#include "pair_kernel.hpp"
#include "shape_cases.hpp"
#include "vector_measures.hpp"
#include "x87_model.hpp"

namespace families {

using oracle::X80;

// The exact result of one item pair of a two-operand plug-in: a vector of the
// first operand (ar, ai) and a vector or scalar of the second (br, bi) give
// resultWidth values (cr, ci). An imaginary pointer is null for a real
// operand; ci is written exactly when one of them is complex. `shape` says
// which operand is the single one, for a formula whose operand order follows it.
using PairReference = void (*)(ShapeCase shape, const X80 *ar, const X80 *ai, const X80 *br,
                               const X80 *bi, X80 *cr, X80 *ci);
// The exact result of one vector of a one-operand plug-in.
using MeasureReference = X80 (*)(const X80 r[3], const X80 *i);

// Builds item `to` (real `tr`, imaginary `ti` or null) of one operand from
// item `from` (fr, and fi: its imaginary part, or its real part again for a
// real item) of the other so that the family's products nearly cancel.
// scaled(x, s) is x * s a few units in the last place off; s is drawn for the
// item; toIsFirst tells which operand `to` is.
using Scaler = std::function<X80(const X80 &x, const X80 &s)>;
using Relate = void (*)(oracle::CaseGenerator &gen, const Scaler &scaled, const X80 &s,
                        const X80 *fr, const X80 *fi, X80 *tr, X80 *ti, bool toIsFirst);

// The operand shapes of one digest call: logical dimensions, vector axis first.
struct DigestShapes {
  const char *name;
  std::vector<mwSize> first;
  std::vector<mwSize> second;
};
// Every shape case the gateways tell apart, both operands single included (it
// takes the firstFixed case): for a vector second operand, and for a scalar one.
const std::vector<DigestShapes> &vectorPairShapes();
const std::vector<DigestShapes> &vectorScalarShapes();

struct Family {
  const char *plugin;  // its catalog row
  // Values per item of the second operand (3 a vector, 1 a scalar; 0 for a
  // one-operand plug-in) and of the result.
  std::size_t secondWidth;
  std::size_t resultWidth;
  // Two-operand plug-ins: the exact formula; one-operand ones: the measure.
  PairReference pair;
  MeasureReference measure;

  // The digest's input set: its seed (a new one changes this row's digest
  // only), the shapes of a two-operand plug-in's calls, and whether the first
  // components' cross terms are made to cancel.
  std::uint64_t digestSeed;
  const std::vector<DigestShapes> &(*digestShapes)();
  bool cancelCrossTerms;

  // The kernels as the kernel tests and benchmarks call them, when the family
  // has pair kernels (the kernel counter lowered by counterStep per result
  // item; labels for each shape case, firstFixed, secondFixed, each, which
  // also seed the tests) or measure kernels (label[0]); null otherwise.
  const KernelTable<PairKernels> *pairKernels;
  const KernelTable<MeasureKernel *> *measureKernels;
  Count counterStep;
  const char *labels[3];
  // For the pair kernel tests: the cancelling fill, and for the paired fill the
  // component of the second operand that meets component p of the first.
  Relate relate;
  std::size_t partner[3];
};

// Every row, in the catalog's order.
const std::vector<const Family *> &allFamilies();
// The row of a catalog plug-in; throws std::out_of_range for one without a row.
const Family &familyOf(const char *plugin);

}  // namespace families
