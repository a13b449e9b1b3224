/*
 * Turns two size vectors into the result's size and a list of extents, each with a byte step per
 * operand, which forEachRun later walks. The constructor checks and merges in one pass from the
 * first dimension up. dimsText words the sizes for its error.
 */
#include "implicit_expansion.hpp"

#include <string>

#include "class_messages.hpp"

std::string dimsText(const std::vector<mwSize> &dims) {
  std::string text;
  for (std::size_t k = 0; k < dims.size(); ++k) {
    if (k > 0) {
      text += 'x';
    }
    text += std::to_string(dims[k]);
  }
  return text;
}

ImplicitExpansion::ImplicitExpansion(const char *op, const std::vector<mwSize> &a,
                                     const std::vector<mwSize> &b) {
  const std::size_t levels = a.size() > b.size() ? a.size() : b.size();
  dims_.assign(levels, 1);
  count_ = 1;
  Count elementsA = kValueBytes;
  Count elementsB = kValueBytes;
  for (std::size_t k = 0; k < levels; ++k) {
    const mwSize da = k < a.size() ? a[k] : 1;
    const mwSize db = k < b.size() ? b[k] : 1;
    if (da != db && da != 1 && db != 1) {
      raiseClassError(op, kSizesDisagree, op, dimsText(a).c_str(), dimsText(b).c_str());
    }
    // A 1 yields to the other side even when that is 0, so 1 against 0 gives an empty result.
    const mwSize d = da == 1 ? db : da;
    dims_[k] = d;
    count_ *= static_cast<Count>(d);
    if (d == 1) {
      continue;
    }
    const Count stepA = da == 1 ? 0 : elementsA;
    const Count stepB = db == 1 ? 0 : elementsB;
    // A dimension that continues the previous one's walk in both operands
    // (each contiguous across the two, or each held across both) joins it.
    if (!extent_.empty() && ((stepA == 0) == (stepA_.back() == 0)) &&
        ((stepB == 0) == (stepB_.back() == 0)) &&
        (stepA == 0 || stepA == stepA_.back() * extent_.back()) &&
        (stepB == 0 || stepB == stepB_.back() * extent_.back())) {
      // 3x4 with 3x4 becomes one extent of 12; 3x4 with 3x1 keeps 3 and 4, as the second operand's
      // step drops to 0.
      extent_.back() *= static_cast<Count>(d);
    } else {
      extent_.push_back(static_cast<Count>(d));
      stepA_.push_back(stepA);
      stepB_.push_back(stepB);
    }
    elementsA *= static_cast<Count>(da);
    elementsB *= static_cast<Count>(db);
  }
  while (dims_.size() > 2 && dims_.back() == 1) {
    dims_.pop_back();
  }
  // Two scalars leave no extent, yet forEachRun reads the first one, so a one-element walk stands
  // in.
  if (extent_.empty()) {
    extent_.push_back(1);
    stepA_.push_back(0);
    stepB_.push_back(0);
  }
}
