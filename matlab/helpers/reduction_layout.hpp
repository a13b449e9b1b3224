// Where the runs of a reduction lie: the result's dimensions, each result
// element's first value and the offsets of the values that fold into it, in
// the operand's index order over the reduced dimensions.
#pragma once

#include <vector>

#include "extended_value.hpp"
#include "mex.h"

class ReductionLayout {
 public:
  // dims: the operand's; reduced: the dimensions folded (1-based, any order,
  // past the operand's last one meaning a dimension of 1); kept gives them
  // size 1 in the result, otherwise the result has the operand's dimensions
  // (a scan).
  ReductionLayout(const std::vector<mwSize> &dims, const std::vector<mwSize> &reduced, bool kept);

  const std::vector<mwSize> &resultDims() const { return resultDims_; }
  // Result elements, runs and values a run.
  Count runs() const { return runs_; }
  Count length() const { return length_; }
  // Whether run j's values lie stride() bytes apart from its start; else
  // they are at start + offset(k), which the helper gathers.
  bool strided() const { return strided_; }
  Count stride() const { return stride_; }
  Count offset(Count k) const { return offsets_[static_cast<std::size_t>(k)]; }
  // The operand byte offset of run j's first value.
  Count start(Count j) const;

 private:
  std::vector<mwSize> resultDims_;
  std::vector<Count> keptSizes_;    // the runs' index, dimension by dimension
  std::vector<Count> keptStrides_;  // bytes in the operand
  Count runs_ = 1;
  Count length_ = 1;
  bool strided_ = true;
  Count stride_ = kValueBytes;
  std::vector<Count> offsets_;
};
