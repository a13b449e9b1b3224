// ordering(OP, ...): the order-based functions of real extended arrays, in
// the exact order of value_order.hpp, NaNs (and unsupported encodings) after
// every number:
//   [Y, I] = ordering('sort', X, DIM, DESCEND)  stable; NaNs last ascending,
//                                               first descending
//   [M, I] = ordering('max' or 'min', X, DIM)   NaNs skipped, the first of
//                                               equal values; all NaN: the first
//   M = ordering('max2' or 'min2', A, B)        element-wise with implicit
//                                               expansion, a NaN giving the other
// DIM 0 is the first dimension that is not 1. Results carry the chosen
// values' bits. Complex values are refused: they have no order here.
#include <algorithm>
#include <cstring>
#include <numeric>
#include <vector>

#include "class_messages.hpp"
#include "class_operand.hpp"
#include "implicit_expansion.hpp"
#include "messages.hpp"
#include "mex.h"
#include "storage.hpp"
#include "value_order.hpp"

namespace {

enum class Op { sort, max, min, max2, min2 };

struct Named {
  const char *name;
  Op op;
};

constexpr Named kOps[] = {
    {"sort", Op::sort}, {"max", Op::max}, {"min", Op::min}, {"max", Op::max2}, {"min", Op::min2},
};

Op opNamed(const mxArray *argument, int nrhs) {
  const std::size_t length = mxIsChar(argument) ? mxGetNumberOfElements(argument) : 0;
  const mxChar *text = length > 0 ? mxGetChars(argument) : nullptr;
  std::string name;
  for (std::size_t k = 0; k < length; ++k) name += static_cast<char>(text[k]);
  if (name == "sort" && nrhs == 4) return Op::sort;
  if (name == "max" && nrhs == 3) return Op::max;
  if (name == "min" && nrhs == 3) return Op::min;
  if (name == "max2" && nrhs == 3) return Op::max2;
  if (name == "min2" && nrhs == 3) return Op::min2;
  raiseError("ordering: unknown operation or argument count.");
}

const char *nameOf(Op op) {
  for (const Named &named : kOps) {
    if (named.op == op) return named.name;
  }
  return "";
}

ClassOperand realOperand(Op op, const mxArray *argument) {
  ClassOperand x = takeOperand(nameOf(op), argument);
  if (x.im != nullptr) {
    raiseClassError(nameOf(op), kComplexUnordered, nameOf(op));
  }
  return x;
}

// A real double scalar's value, -1 for anything else.
double scalarOf(const mxArray *argument) {
  if (mxGetClassID(argument) != mxDOUBLE_CLASS || mxIsComplex(argument) ||
      mxGetNumberOfElements(argument) != 1) {
    return -1;
  }
  return mxGetPr(argument)[0];
}

// Ascending order with every unordered value after all numbers, equal to each other.
bool before(const unsigned char *x, const unsigned char *y) {
  const value_order::Key kx = value_order::keyOf(x);
  const value_order::Key ky = value_order::keyOf(y);
  if (!kx.ordered || !ky.ordered) return kx.ordered && !ky.ordered;
  return value_order::compare(kx, ky) < 0;
}

// The dimension a reduction or sort works along, 0-based, from DIM (1-based, 0 for the default).
std::size_t workingDimension(Op op, const mxArray *argument, const std::vector<mwSize> &dims) {
  const double dim = scalarOf(argument);
  if (dim == 0) {
    for (std::size_t k = 0; k < dims.size(); ++k) {
      if (dims[k] != 1) return k;
    }
    return 0;
  }
  if (!(dim >= 1) || dim != static_cast<double>(static_cast<std::size_t>(dim)) || dim > 1e9) {
    raiseClassError(nameOf(op), kBadDimension, nameOf(op));
  }
  return static_cast<std::size_t>(dim) - 1;
}

// The fibers along one dimension: count of them, their length, and the
// element step within each; fiber f starts at (f % stride) + (f / stride) * stride * length.
struct Fibers {
  Count length;
  Count stride;
  Count count;
  Count start(Count f) const { return f % stride + (f / stride) * stride * length; }
};

Fibers fibersOf(const std::vector<mwSize> &dims, std::size_t dim, Count total) {
  Fibers fibers{dim < dims.size() ? static_cast<Count>(dims[dim]) : 1, 1, 0};
  for (std::size_t k = 0; k < dim && k < dims.size(); ++k)
    fibers.stride *= static_cast<Count>(dims[k]);
  fibers.count = fibers.length == 0 ? 0 : total / fibers.length;
  return fibers;
}

mxArray *indexArray(const std::vector<mwSize> &dims) {
  return mxCreateNumericArray(static_cast<mwSize>(dims.size()), dims.data(), mxDOUBLE_CLASS,
                              mxREAL);
}

void sortValues(int nlhs, mxArray *plhs[], const mxArray *prhs[]) {
  const ClassOperand x = realOperand(Op::sort, prhs[1]);
  const std::size_t dim = workingDimension(Op::sort, prhs[2], x.dims);
  const bool descend = scalarOf(prhs[3]) != 0;
  const Fibers fibers = fibersOf(x.dims, dim, x.count);
  mxArray *storage = createResultStorage(x.dims, false);
  auto *out = static_cast<unsigned char *>(mxGetData(storage));
  mxArray *indices = nlhs > 1 ? indexArray(x.dims) : nullptr;
  double *where = indices != nullptr ? mxGetPr(indices) : nullptr;
  std::vector<Count> order(static_cast<std::size_t>(fibers.length));
  for (Count f = 0; f < fibers.count; ++f) {
    const Count start = fibers.start(f);
    const auto at = [&](Count j) { return x.re + (start + j * fibers.stride) * kValueBytes; };
    std::iota(order.begin(), order.end(), Count{0});
    // Descending keeps equal values in their order too, with NaNs first.
    std::stable_sort(order.begin(), order.end(), [&](Count i, Count j) {
      return descend ? before(at(j), at(i)) : before(at(i), at(j));
    });
    for (Count j = 0; j < fibers.length; ++j) {
      const Count to = start + j * fibers.stride;
      std::memcpy(out + to * kValueBytes, at(order[static_cast<std::size_t>(j)]), kValueBytes);
      if (where != nullptr) where[to] = static_cast<double>(order[static_cast<std::size_t>(j)] + 1);
    }
  }
  wrapStorage(&plhs[0], storage);
  if (indices != nullptr) plhs[1] = indices;
}

void reduce(Op op, int nlhs, mxArray *plhs[], const mxArray *prhs[]) {
  const ClassOperand x = realOperand(op, prhs[1]);
  const std::size_t dim = workingDimension(op, prhs[2], x.dims);
  const Fibers fibers = fibersOf(x.dims, dim, x.count);
  std::vector<mwSize> dims = x.dims;
  if (dim >= dims.size()) dims.resize(dim + 1, 1);
  if (dims[dim] > 1) dims[dim] = 1;
  while (dims.size() > 2 && dims.back() == 1) dims.pop_back();
  mxArray *storage = createResultStorage(dims, false);
  auto *out = static_cast<unsigned char *>(mxGetData(storage));
  mxArray *indices = nlhs > 1 ? indexArray(dims) : nullptr;
  double *where = indices != nullptr ? mxGetPr(indices) : nullptr;
  const bool wantMax = op == Op::max;
  for (Count f = 0; f < fibers.count; ++f) {
    const Count start = fibers.start(f);
    const auto at = [&](Count j) { return x.re + (start + j * fibers.stride) * kValueBytes; };
    Count best = 0;
    bool found = value_order::keyOf(at(0)).ordered;
    for (Count j = 1; j < fibers.length; ++j) {
      if (!value_order::keyOf(at(j)).ordered) continue;
      if (!found || (wantMax ? before(at(best), at(j)) : before(at(j), at(best)))) {
        best = j;
        found = true;
      }
    }
    const Count to = f % fibers.stride + (f / fibers.stride) * fibers.stride;
    std::memcpy(out + to * kValueBytes, at(best), kValueBytes);
    if (where != nullptr) where[to] = static_cast<double>(best + 1);
  }
  wrapStorage(&plhs[0], storage);
  if (indices != nullptr) plhs[1] = indices;
}

void pairwise(Op op, mxArray *plhs[], const mxArray *prhs[]) {
  const ClassOperand a = realOperand(op, prhs[1]);
  const ClassOperand b = realOperand(op, prhs[2]);
  const ImplicitExpansion expansion(nameOf(op), a.dims, b.dims);
  mxArray *storage = createResultStorage(expansion.dims(), false);
  auto *out = static_cast<unsigned char *>(mxGetData(storage));
  const bool wantMax = op == Op::max2;
  expansion.forEachRun([&](const ExpansionRun &run, Count offsetA, Count offsetB, Count offsetR) {
    unsigned char *r = out + offsetR;
    for (Count o = 0; o < run.outer; ++o) {
      const unsigned char *pa = a.re + offsetA + o * run.outerStepA;
      const unsigned char *pb = b.re + offsetB + o * run.outerStepB;
      for (Count i = 0; i < run.inner; ++i) {
        // a NaN gives way to the other operand; of two equal values, a's.
        const bool takeB =
            !value_order::keyOf(pa).ordered ||
            (value_order::keyOf(pb).ordered && (wantMax ? before(pa, pb) : before(pb, pa)));
        std::memcpy(r, takeB ? pb : pa, kValueBytes);
        r += kValueBytes;
        pa += run.innerStepA;
        pb += run.innerStepB;
      }
    }
  });
  wrapStorage(&plhs[0], storage);
}

}  // namespace

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  if (nrhs < 1) {
    mexErrMsgTxt("ordering takes an operation and its operands.");
  }
  const Op op = opNamed(prhs[0], nrhs);
  if (nlhs > ((op == Op::max2 || op == Op::min2) ? 1 : 2)) {
    raiseClassError(nameOf(op), kTooManyResults, nameOf(op));
  }
  switch (op) {
    case Op::sort:
      sortValues(nlhs, plhs, prhs);
      break;
    case Op::max:
    case Op::min:
      reduce(op, nlhs, plhs, prhs);
      break;
    case Op::max2:
    case Op::min2:
      pairwise(op, plhs, prhs);
      break;
  }
}
