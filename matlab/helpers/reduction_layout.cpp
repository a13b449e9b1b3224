#include "reduction_layout.hpp"

#include <algorithm>

ReductionLayout::ReductionLayout(const std::vector<mwSize> &dims,
                                 const std::vector<mwSize> &reduced, bool kept) {
  std::size_t levels = dims.size();
  for (mwSize d : reduced) levels = std::max(levels, static_cast<std::size_t>(d));
  std::vector<Count> size(levels, 1);
  for (std::size_t d = 0; d < dims.size(); ++d) size[d] = static_cast<Count>(dims[d]);
  std::vector<bool> folded(levels, false);
  for (mwSize d : reduced) folded[static_cast<std::size_t>(d) - 1] = true;
  // The folded dimensions of more than one element, and whether they form one
  // block of the operand's order (no kept dimension of more than one element
  // between them): then a run is one stride.
  std::vector<std::size_t> walked;
  for (std::size_t d = 0; d < levels; ++d) {
    if (folded[d] && size[d] > 1) walked.push_back(d);
  }
  Count step = kValueBytes;
  std::vector<Count> strides(levels);
  for (std::size_t d = 0; d < levels; ++d) {
    strides[d] = step;
    step *= size[d];
  }
  for (std::size_t d = 0; d < levels; ++d) {
    if (folded[d]) {
      length_ *= size[d];
    } else if (size[d] != 1) {
      keptSizes_.push_back(size[d]);
      keptStrides_.push_back(strides[d]);
      runs_ *= size[d];
    }
  }
  if (!walked.empty()) {
    stride_ = strides[walked.front()];
    for (std::size_t d = walked.front(); d <= walked.back(); ++d) {
      if (!folded[d] && size[d] > 1) strided_ = false;
    }
  }
  if (!strided_) {
    // The offsets of the folded values, the first folded dimension fastest.
    offsets_.assign(1, 0);
    for (std::size_t d : walked) {
      const std::size_t before = offsets_.size();
      for (Count i = 1; i < size[d]; ++i) {
        for (std::size_t k = 0; k < before; ++k) offsets_.push_back(offsets_[k] + i * strides[d]);
      }
    }
  }
  resultDims_.resize(levels);
  for (std::size_t d = 0; d < levels; ++d) {
    resultDims_[d] = kept && folded[d] ? 1 : static_cast<mwSize>(size[d]);
  }
  while (resultDims_.size() > 2 && resultDims_.back() == 1) resultDims_.pop_back();
  if (!kept) runs_ = length_ == 0 ? 0 : runs_;
}

Count ReductionLayout::start(Count j) const {
  Count offset = 0;
  for (std::size_t d = 0; d < keptSizes_.size(); ++d) {
    offset += (j % keptSizes_[d]) * keptStrides_[d];
    j /= keptSizes_[d];
  }
  return offset;
}
