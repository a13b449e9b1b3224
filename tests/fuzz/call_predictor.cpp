// The predictor: what a call must come to, from the frame's rules and a
// model of intake and of each plug-in's shape rules (its family's widths).
#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

#include "catalog.hpp"
#include "family.hpp"
#include "fuzz_call.hpp"
#include "gateway_frame.hpp"
#include "messages.hpp"

namespace xvfuzz {
namespace {

std::string bannerOf(const PluginInfo &info) {
  return std::string("\n") + info.title + "\n\n\t" + kCreditLine + "\n\n";
}

// The model of a call past the frame, written from the rules, not from the
// gateways: what each argument's storage is, then the plug-in's shape cases.
struct Storage {
  std::vector<mwSize> dims;
  bool complex = false;
  std::size_t count() const { return product(dims); }
};

const char *unwrapped(const mxArray *argument, Storage &storage) {
  const mxArray *field = mxGetNumberOfFields(argument) > 0 && mxGetNumberOfElements(argument) > 0
                             ? mxGetFieldByNumber(argument, 0, 0)
                             : nullptr;
  if (field == nullptr || mxGetClassID(field) != mxINT8_CLASS || mxGetDimensions(field)[0] != 10) {
    return kWrongDataType;
  }
  const mwSize *dims = mxGetDimensions(field);
  storage.dims.assign(dims, dims + mxGetNumberOfDimensions(field));
  storage.complex = mxIsComplex(field);
  return nullptr;
}

const char *operandOf(const mxArray *argument, Storage &storage) {
  if (mxIsClass(argument, kExtended)) {
    return unwrapped(argument, storage);
  }
  const mwSize *dims = mxGetDimensions(argument);
  storage.dims.assign(dims, dims + mxGetNumberOfDimensions(argument));
  storage.dims.insert(storage.dims.begin(), 10);
  if (mxGetNumberOfElements(argument) == 0) {
    return nullptr;
  }
  const mxClassID id = mxGetClassID(argument);
  const bool widened = id == mxCHAR_CLASS || id == mxDOUBLE_CLASS || id == mxSINGLE_CLASS ||
                       (id >= mxINT8_CLASS && id <= mxUINT32_CLASS);
  storage.complex = mxIsComplex(argument);
  return widened ? nullptr : kWrongDataType;
}

// The shape rules of a two-operand plug-in, from its family's widths: a second
// operand of vectors or of scalars, a result of vectors or of one value each.
void predictTwoOperand(const families::Family &family, const Call &call, Expectation &expected) {
  Storage a;
  Storage b;
  const char *error = operandOf(call.arguments[0].array.get(), a);
  if (error == nullptr) {
    error = operandOf(call.arguments[1].array.get(), b);
  }
  if (error != nullptr) {
    expected.error = error;
    return;
  }
  expected.dims = {10, 0, 0};
  if (a.count() == 0 || b.count() == 0) {
    return;
  }
  const bool scaling = family.secondWidth == 1;
  const mwSize secondAxis = family.secondWidth;
  if (a.dims[1] != 3 || b.dims[1] != secondAxis) {
    expected.error = kIncompatibleDimensions;
    return;
  }
  expected.complex = a.complex || b.complex;
  // Counted in values of one vector (or one scalar): 3 per vector of a.
  const std::size_t vectorsA = a.count() / 30;
  const std::size_t unitsB = b.count() / (10 * family.secondWidth);
  const bool trailingSame =
      scaling ? std::equal(a.dims.begin() + 2, a.dims.end(), b.dims.begin() + 2, b.dims.end())
              : a.dims == b.dims;
  if (vectorsA == 1) {
    expected.dims = b.dims;
  } else if (unitsB == 1) {
    expected.dims = a.dims;
  } else if (vectorsA == unitsB && trailingSame) {
    expected.dims = a.dims;
  } else {
    expected.error = kIncompatibleDimensions;
    return;
  }
  expected.dims[1] = family.resultWidth;
}

void predictMeasure(const Call &call, Expectation &expected) {
  Storage storage;
  if (const char *error = unwrapped(call.arguments[0].array.get(), storage)) {
    expected.error = error;
    return;
  }
  if (storage.dims[1] != 3) {
    expected.error = kIncompatibleDimensions;
    return;
  }
  expected.dims = {10, 0, 0};
  if (storage.count() > 0) {
    expected.dims = storage.dims;
    expected.dims[1] = 1;
  }
}

}  // namespace

Expectation expectationOf(const Call &call) {
  const PluginInfo &info = kPlugins[call.plugin];
  const auto nrhs = static_cast<int>(call.arguments.size());
  Expectation expected;
  expected.banner = bannerOf(info);
  expected.frameOnly = call.nlhs > 1 || nrhs != info.operands;
  expected.memoryLimited = call.memoryBudget.has_value();
  if (call.nlhs > 1) {
    expected.frameError = kTooManyOutputs;
  } else if (nrhs != 0 && nrhs != info.operands) {
    expected.frameError = kIncorrectArgumentCount;
  }
  if (!expected.frameOnly) {
    expected.predicted = true;
    if (info.operands == 2) {
      predictTwoOperand(families::familyOf(info.name), call, expected);
    } else {
      predictMeasure(call, expected);
    }
  }
  return expected;
}

}  // namespace xvfuzz
