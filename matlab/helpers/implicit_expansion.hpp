// Implicit expansion of two operands, as every binary element-wise operation
// of the class pairs them: dimensions equal, or one of them 1, which pairs its
// single element with every element of the other side. The result's elements
// are visited in order as runs of two nested counts, so that a kernel walks
// each run with fixed steps.
#pragma once

#include <string>
#include <vector>

#include "extended_value.hpp"
#include "mex.h"

// One run: outer * inner result elements, written contiguously. The steps are
// bytes per element of each operand block (0 for an expanded dimension).
struct ExpansionRun {
  Count inner;
  Count innerStepA;
  Count innerStepB;
  Count outer;
  Count outerStepA;
  Count outerStepB;
};

class ImplicitExpansion {
 public:
  // Raises "extended: OP: sizes AxB and CxD do not agree" when a dimension
  // pair is neither equal nor has a 1.
  ImplicitExpansion(const char *op, const std::vector<mwSize> &a, const std::vector<mwSize> &b);

  const std::vector<mwSize> &dims() const { return dims_; }
  Count count() const { return count_; }

  // Calls visit(run, offsetA, offsetB, offsetResult) for each run in the
  // result's element order; offsets are in bytes.
  template <class Visit>
  void forEachRun(Visit visit) const;

 private:
  std::vector<mwSize> dims_;
  Count count_ = 0;
  // The dimensions after merging neighbours that walk alike, with each
  // operand's byte step along them.
  std::vector<Count> extent_;
  std::vector<Count> stepA_;
  std::vector<Count> stepB_;
};

template <class Visit>
void ImplicitExpansion::forEachRun(Visit visit) const {
  if (count_ == 0) {
    return;
  }
  const std::size_t levels = extent_.size();
  ExpansionRun run{extent_[0], stepA_[0], stepB_[0], 1, 0, 0};
  if (levels > 1) {
    run.outer = extent_[1];
    run.outerStepA = stepA_[1];
    run.outerStepB = stepB_[1];
  }
  const Count perRun = run.inner * run.outer * kValueBytes;
  // An odometer over the dimensions past the second.
  std::vector<Count> index(levels > 2 ? levels - 2 : 0, 0);
  Count offsetA = 0;
  Count offsetB = 0;
  Count offsetR = 0;
  for (;;) {
    visit(run, offsetA, offsetB, offsetR);
    offsetR += perRun;
    std::size_t d = 0;
    for (; d < index.size(); ++d) {
      offsetA += stepA_[d + 2];
      offsetB += stepB_[d + 2];
      if (++index[d] < extent_[d + 2]) {
        break;
      }
      offsetA -= stepA_[d + 2] * extent_[d + 2];
      offsetB -= stepB_[d + 2] * extent_[d + 2];
      index[d] = 0;
    }
    if (d == index.size()) {
      return;
    }
  }
}

// Dimensions as messages write them: 3x1, 2x0x4.
std::string dimsText(const std::vector<mwSize> &dims);
