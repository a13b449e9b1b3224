// unary(OP, X): a function of each value of an extended array: sqrt, abs,
// sign, eps, floor, ceil, round, fix (extended results) or isnan, isinf, isfinite (logical
// results). Results that compute come from the kernels (unary_kernels.hpp); the rest is exact work
// on the bits, the same on every arithmetic (real_functions.hpp for abs, sign and eps).
#include "arithmetic_choice.hpp"
#include "class_messages.hpp"
#include "class_operand.hpp"
#include "messages.hpp"
#include "mex.h"
#include "named_row.hpp"
#include "real_functions.hpp"
#include "soft_extended/soft_extended.hpp"
#include "storage.hpp"
#include "unary_kernels.hpp"
#include "value_order.hpp"

namespace {

// isnan, isinf and isfinite give logicals through logicalResult, floor to fix go through
// roundedResult, and the other four reach the end of mexFunction.
enum class Function { sqrt, abs, sign, eps, floor, ceil, round, fix, isnan, isinf, isfinite };

// The name is both the key that functionNamed looks up and the text handed on for error messages
// about the operand.
struct Named {
  const char *name;
  Function function;
};

constexpr Named kFunctions[] = {
    {"sqrt", Function::sqrt},   {"abs", Function::abs},           {"sign", Function::sign},
    {"eps", Function::eps},     {"floor", Function::floor},       {"ceil", Function::ceil},
    {"round", Function::round}, {"fix", Function::fix},           {"isnan", Function::isnan},
    {"isinf", Function::isinf}, {"isfinite", Function::isfinite},
};

// The reference points into the static table, so it stays valid for the whole call. The code
// relies on raiseError not returning, since a null row would be dereferenced next.
const Named &functionNamed(const mxArray *argument) {
  const Named *row = rowNamed(argument, kFunctions);
  if (row == nullptr) {
    raiseError("unary: unknown function.");
  }
  return *row;
}

// Wider than a NaN test: keyOf also marks unnormals and the other unsupported encodings unordered,
// so they count as NaN here.
bool isNan(const unsigned char *at) {
  return !value_order::keyOf(at).ordered;
}

// At exponent 0x7FFF keyOf leaves only the two infinities ordered, so the exponent settles it
// without a look at the significand. The sign is ignored.
bool isInfinity(const unsigned char *at) {
  const value_order::Key key = value_order::keyOf(at);
  return key.ordered && key.exponent == 0x7FFF;
}

// The integer rounding of a function, or false for a function that is not one.
bool roundingOf(Function function, softext::Direction &mode) {
  // The mode is written only where true is returned; after false it is still unset and must not be
  // read.
  switch (function) {
    case Function::floor:
      mode = softext::Direction::down;
      return true;
    case Function::ceil:
      mode = softext::Direction::up;
      return true;
    case Function::round:
      mode = softext::Direction::nearestAway;
      return true;
    case Function::fix:
      mode = softext::Direction::towardZero;
      return true;
    default:
      return false;
  }
}

// Each part rounded to an integer on its own, as for complex doubles.
void roundedResult(mxArray **slot, const ClassOperand &x, softext::Direction mode) {
  mxArray *storage = createResultStorage(x.dims, x.im != nullptr);
  auto *rr = static_cast<unsigned char *>(mxGetData(storage));
  auto *ri = static_cast<unsigned char *>(mxGetImagData(storage));
  for (Count k = 0; k < x.count; ++k) {
    // Exact integer code on the format, the same on every arithmetic.
    softext::store(rr + k * kValueBytes,
                   softext::roundToIntegral(softext::load(x.re + k * kValueBytes), mode));
    // The storage was made complex exactly when x.im exists, so a non-null ri also means that x.im
    // can be read.
    if (ri != nullptr) {
      softext::store(ri + k * kValueBytes,
                     softext::roundToIntegral(softext::load(x.im + k * kValueBytes), mode));
    }
  }
  wrapStorage(slot, storage);
}

// A complex element is NaN or infinite as soon as one part is, and it can be both: (NaN, Inf)
// gives true for isnan and for isinf, and false for isfinite.
void logicalResult(mxArray **slot, const ClassOperand &x, Function function) {
  *slot = mxCreateLogicalArray(static_cast<mwSize>(x.dims.size()), x.dims.data());
  mxLogical *out = mxGetLogicals(*slot);
  for (Count k = 0; k < x.count; ++k) {
    const unsigned char *r = x.re + k * kValueBytes;
    const unsigned char *i = x.im == nullptr ? nullptr : x.im + k * kValueBytes;
    const bool nan = isNan(r) || (i != nullptr && isNan(i));
    const bool inf = isInfinity(r) || (i != nullptr && isInfinity(i));
    switch (function) {
      case Function::isnan:
        out[k] = nan;
        break;
      case Function::isinf:
        out[k] = inf;
        break;
      default:
        // Stands for isfinite, the only other function mexFunction sends here. A new predicate
        // would need a case of its own.
        out[k] = !nan && !inf;
        break;
    }
  }
}

}  // namespace

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  if (nrhs != 2 || nlhs > 1) {
    mexErrMsgTxt("unary takes a function name and an operand.");
  }
  const Named &named = functionNamed(prhs[0]);
  const ClassOperand x = takeOperand(named.name, prhs[1]);
  // Predicates and roundings return early, before a kernel table is chosen, because they need no
  // arithmetic.
  if (named.function == Function::isnan || named.function == Function::isinf ||
      named.function == Function::isfinite) {
    logicalResult(&plhs[0], x, named.function);
    return;
  }
  softext::Direction mode;
  if (roundingOf(named.function, mode)) {
    roundedResult(&plhs[0], x, mode);
    return;
  }
  // Must come before the kernel choice: a complex operand that is neither sqrt nor abs would
  // otherwise be given signComplex.
  if (named.function == Function::eps && x.im != nullptr) {
    raiseClassError(named.name, kRealOnly, named.name);
  }
  const UnaryKernels &kernels = chosenKernels(kUnaryKernels);
  const bool complexInput = x.im != nullptr;
  // The modulus is real, so abs drops the imaginary part; sqrt and sign of a complex operand keep
  // it.
  bool complexResult = complexInput && named.function != Function::abs;
  if (named.function == Function::sqrt && !complexInput) {
    // One negative element makes the whole result complex, and the scan stops at the first. The
    // values 4 and -9 give (2, +0) and (+0, 3), while -0 or a NaN alone leaves the result real.
    for (Count k = 0; k < x.count && !complexResult; ++k) {
      const value_order::Key key = value_order::keyOf(x.re + k * kValueBytes);
      complexResult = key.ordered && key.negative && !key.zero;
    }
  }
  // Stays null for real abs, sign and eps, which the loop below does on the bits, one value at a
  // time.
  UnaryKernel *kernel = nullptr;
  if (named.function == Function::sqrt) {
    kernel = complexInput ? kernels.sqrtComplex : kernels.sqrtReal;
  } else if (complexInput) {
    kernel = named.function == Function::abs ? kernels.absComplex : kernels.signComplex;
  }
  // For a real sqrt this choice also steers the kernel: sqrtReal tests ri for null to tell whether
  // negative values need an imaginary part.
  mxArray *storage = createResultStorage(x.dims, complexResult);
  auto *rr = static_cast<unsigned char *>(mxGetData(storage));
  auto *ri = static_cast<unsigned char *>(mxGetImagData(storage));
  // An empty operand skips the work but is still wrapped below, so the result keeps its
  // dimensions.
  if (x.count > 0) {
    if (kernel != nullptr) {
      kernel(rr, ri, x.re, x.im, x.count);
    } else {
      for (Count k = 0; k < x.count; ++k) {
        unsigned char *at = rr + k * kValueBytes;
        const unsigned char *from = x.re + k * kValueBytes;
        if (named.function == Function::abs) {
          real_functions::magnitudeOf(at, from);
        } else if (named.function == Function::eps) {
          real_functions::spacingAt(at, from);
        } else {
          real_functions::signOf(at, from);
        }
      }
    }
  }
  wrapStorage(&plhs[0], storage);
}
