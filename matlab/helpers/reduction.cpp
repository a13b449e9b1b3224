// reduction(OP, ...): the class's reductions, each step rounded once, the
// values taken in index order.
//   reduction('sum' | 'prod' | 'mean', X, DIMS, OMITNAN)
//   reduction('cumsum' | 'cumprod', X, DIM, REVERSE, OMITNAN)
//   reduction('dot' | 'cross', A, B, DIM)
//   reduction('vecnorm' | 'norm', X, DIMS)
// DIMS lists the dimensions folded together (1-based; past the operand's last
// one a dimension of 1); the m-code has resolved the defaults. A and B may be
// of any numeric class, logical or char, widened exactly.
#include <cstring>
#include <vector>

#include "../../plugins/kelpin/cross_product.hpp"
#include "../../plugins/measures/vector_measures.hpp"
#include "../../plugins/perrik/dot_product.hpp"
#include "arithmetic_choice.hpp"
#include "class_messages.hpp"
#include "class_operand.hpp"
#include "implicit_expansion.hpp"
#include "mex.h"
#include "reduction_kernels.hpp"
#include "reduction_layout.hpp"
#include "storage.hpp"

namespace {

// What mexFunction dispatches on. Fold and mean share one function, and norm serves both vecnorm
// and norm.
enum class Kind { fold, mean, scan, dot, cross, norm };

// The kernels are pointers to members, not functions, so one constant table works with whichever
// ReductionKernels set chosenKernels returns at run time.
struct Operation {
  const char *name;
  Kind kind;
  FoldKernel *ReductionKernels::*fold;
  ScanKernel *ReductionKernels::*scan;
  int arguments;  // after OP
};

// Mean borrows the sum's fold and divides afterwards. The rows for dot, cross and norm hold null
// members because their functions never read them.
constexpr Operation kOperations[] = {
    {"sum", Kind::fold, &ReductionKernels::sum, nullptr, 3},
    {"prod", Kind::fold, &ReductionKernels::prod, nullptr, 3},
    {"mean", Kind::mean, &ReductionKernels::sum, nullptr, 3},
    {"cumsum", Kind::scan, nullptr, &ReductionKernels::cumsum, 4},
    {"cumprod", Kind::scan, nullptr, &ReductionKernels::cumprod, 4},
    {"dot", Kind::dot, nullptr, nullptr, 3},
    {"cross", Kind::cross, nullptr, nullptr, 3},
    {"vecnorm", Kind::norm, nullptr, nullptr, 2},
    {"norm", Kind::norm, nullptr, nullptr, 2},
};

// The reference points into the constant table, so it stays valid for the whole call. No return
// follows the error because raiseClassError does not come back.
const Operation &operationNamed(const mxArray *argument) {
  for (const Operation &operation : kOperations) {
    if (isText(argument, operation.name)) return operation;
  }
  raiseClassError("reduction", "extended: reduction: unknown operation");
}

// Sparse is excluded because mxGetPr then points at the stored nonzeros only, while the callers
// index by the full element count.
bool isRealDouble(const mxArray *argument) {
  return mxGetClassID(argument) == mxDOUBLE_CLASS && !mxIsComplex(argument) &&
         !mxIsSparse(argument);
}

// The dimension list of a real double row of positive integers.
std::vector<mwSize> dimsArgument(const Operation &op, const mxArray *argument) {
  if (!isRealDouble(argument)) {
    raiseClassError(op.name, "extended: %s: dimensions must be positive integers", op.name);
  }
  const double *d = mxGetPr(argument);
  std::vector<mwSize> dims;
  for (std::size_t k = 0; k < mxGetNumberOfElements(argument); ++k) {
    // The negated range test also refuses NaN, for which both comparisons are false. It must come
    // before the cast, since converting an out-of-range double to an integer is undefined. A value
    // of 2.5 passes the range, casts to 2 and is refused as unequal.
    if (!(d[k] >= 1 && d[k] <= 4294967295.0) ||
        d[k] != static_cast<double>(static_cast<mwSize>(d[k]))) {
      raiseClassError(op.name, "extended: %s: dimensions must be positive integers", op.name);
    }
    dims.push_back(static_cast<mwSize>(d[k]));
  }
  return dims;
}

// A true logical or nonzero double scalar.
bool flagArgument(const mxArray *argument) {
  // Anything but a single element, an empty array included, counts as false and raises no error.
  if (mxGetNumberOfElements(argument) != 1) return false;
  if (mxGetClassID(argument) == mxLOGICAL_CLASS) return mxGetLogicals(argument)[0];
  return isRealDouble(argument) && *mxGetPr(argument) != 0;
}

// The operand's bytes at a byte offset, null staying null.
inline const unsigned char *at(const unsigned char *block, Count offset) {
  // A real operand has no imaginary block, and its null has to reach the kernels unchanged: null
  // plus an offset would look like a block.
  return block == nullptr ? nullptr : block + offset;
}
inline unsigned char *at(unsigned char *block, Count offset) {
  return block == nullptr ? nullptr : block + offset;
}

// The new array with pointers to its blocks; im is null for a real result, which is how the
// functions below tell the kernels to write no imaginary part.
struct Result {
  mxArray *storage;
  unsigned char *re;
  unsigned char *im;
};

Result newResult(const std::vector<mwSize> &dims, bool complex) {
  mxArray *storage = createResultStorage(dims, complex);
  return {storage, static_cast<unsigned char *>(mxGetData(storage)),
          static_cast<unsigned char *>(mxGetImagData(storage))};
}

// The values of run j copied together, in order, when they do not lie one
// stride apart: scratch then holds them at stride kValueBytes.
class Gathered {
 public:
  // Scratch has room for one run per gathered block, and none is allocated when the layout is
  // strided. It comes from mxMalloc, so the host releases it when the MEX call ends, also after an
  // error.
  Gathered(const ReductionLayout &layout, Count blocks)
      : layout_(layout),
        scratch_(layout.strided() ? nullptr
                                  : static_cast<unsigned char *>(mxMalloc(static_cast<std::size_t>(
                                        blocks * layout.length() * kValueBytes)))) {}
  // The run of block b (the b-th of the blocks gathered) starting at start.
  const unsigned char *run(const unsigned char *block, Count start, Count b) const {
    if (block == nullptr || scratch_ == nullptr) return at(block, start);
    // Each block has its own slot, so the runs handed to one kernel call do not overwrite each
    // other. With runs of 4 values, slot 1 starts at byte 40. The next call for the same b reuses
    // the slot, so a pointer is good for one run only.
    unsigned char *to = scratch_ + b * layout_.length() * kValueBytes;
    for (Count k = 0; k < layout_.length(); ++k) {
      std::memcpy(to + k * kValueBytes, block + start + layout_.offset(k), kValueBytes);
    }
    return to;
  }
  // Belongs with the pointers from run(): the operand's own stride when they point into it, one
  // value when they point into scratch.
  Count stride() const { return scratch_ == nullptr ? layout_.stride() : kValueBytes; }

 private:
  // Held by reference, so the layout must outlive this object.
  const ReductionLayout &layout_;
  unsigned char *scratch_;
};

// Result j belongs to run j, so the results are written one after the other whatever the spacing
// of the operand's values.
mxArray *foldOrMean(const Operation &op, const ClassOperand &x, const mxArray *dims, bool omitNaN) {
  const ReductionLayout layout(x.dims, dimsArgument(op, dims), true);
  const Result r = newResult(layout.resultDims(), x.im != nullptr);
  const ReductionKernels &kernels = chosenKernels(kReductionKernels);
  const Gathered values(layout, 2);
  unsigned char divisor[kValueBytes];
  for (Count j = 0; j < layout.runs(); ++j) {
    const Count start = layout.start(j);
    unsigned char *rr = r.re + j * kValueBytes;
    unsigned char *ri = at(r.im, j * kValueBytes);
    // The fold returns the count that the mean divides by; a plain sum or product ignores it.
    const Count taken =
        (kernels.*op.fold)(rr, ri, values.run(x.re, start, 0), values.run(x.im, start, 1),
                           layout.length(), values.stride(), omitNaN);
    if (op.kind == Kind::mean) {
      // The count becomes an extended value so that the division runs in the same chosen
      // arithmetic as the sum.
      storeInteger(divisor, false, static_cast<std::uint64_t>(taken));
      kernels.divide(rr, ri, divisor);
    }
  }
  return r.storage;
}

// The result has the operand's shape, so one byte offset serves both input and output. A single
// DIM keeps the values of a run equally spaced, and no gathering is needed.
mxArray *scan(const Operation &op, const ClassOperand &x, const mxArray *dim, bool reverse,
              bool omitNaN) {
  const std::vector<mwSize> d = dimsArgument(op, dim);
  if (d.size() != 1) {
    raiseClassError(op.name, "extended: %s: DIM must be one positive integer", op.name);
  }
  const ReductionLayout layout(x.dims, d, false);
  const Result r = newResult(layout.resultDims(), x.im != nullptr);
  const ReductionKernels &kernels = chosenKernels(kReductionKernels);
  // Backwards: from the run's last value, the stride negated.
  const Count last = reverse ? (layout.length() - 1) * layout.stride() : 0;
  // For 4 values 10 bytes apart, last is 30 and the kernel visits offsets 30, 20, 10 and 0,
  // leaving each partial result at the place of the value it ends on.
  const Count stride = reverse ? -layout.stride() : layout.stride();
  for (Count j = 0; j < layout.runs(); ++j) {
    const Count start = layout.start(j) + last;
    (kernels.*op.scan)(r.re + start, at(r.im, start), x.re + start, at(x.im, start),
                       layout.length(), stride, omitNaN);
  }
  return r.storage;
}

// dot and cross: operands of the same size, folded along one dimension.
ReductionLayout pairLayout(const Operation &op, const ClassOperand &a, const ClassOperand &b,
                           const mxArray *dim) {
  // The sizes must match exactly, with no implicit expansion: a 3-by-1 and a 1-by-3 operand are
  // refused.
  if (a.dims != b.dims) {
    raiseClassError(op.name, kSizesDisagree, op.name, dimsText(a.dims).c_str(),
                    dimsText(b.dims).c_str());
  }
  const std::vector<mwSize> d = dimsArgument(op, dim);
  if (d.size() != 1) {
    raiseClassError(op.name, "extended: %s: DIM must be one positive integer", op.name);
  }
  // The flag folds the dimension away for dot, one value per run, and keeps the operand's shape
  // for cross.
  return ReductionLayout(a.dims, d, op.kind == Kind::dot);
}

mxArray *dot(const Operation &op, const ClassOperand &a, const ClassOperand &b,
             const mxArray *dim) {
  const ReductionLayout layout = pairLayout(op, a, b, dim);
  const Result r = newResult(layout.resultDims(), a.im != nullptr || b.im != nullptr);
  if (layout.runs() == 0) return r.storage;
  // Columns of three one after the other: the dot plug-in's own kernel.
  if (layout.length() == 3 && layout.stride() == kValueBytes && layout.strided()) {
    // The size passed is that of the results, one value per column: 5 columns give 50 bytes.
    chosenKernels(kDotKernels)
        .each(r.re, r.im, a.re, a.im, b.re, b.im, layout.runs() * kValueBytes);
    return r.storage;
  }
  const ReductionKernels &kernels = chosenKernels(kReductionKernels);
  // Four slots for the two real and two imaginary blocks, matching the indices 0 to 3 below. The
  // slot of a null block stays unused.
  const Gathered values(layout, 4);
  for (Count j = 0; j < layout.runs(); ++j) {
    const Count start = layout.start(j);
    kernels.dot(r.re + j * kValueBytes, at(r.im, j * kValueBytes), values.run(a.re, start, 0),
                values.run(a.im, start, 1), values.run(b.re, start, 2), values.run(b.im, start, 3),
                layout.length(), values.stride(), values.stride());
  }
  return r.storage;
}

// Vectors of three along DIM, packed for the cross-product plug-in's kernel
// where they are not already (DIM 1), and the results put back.
mxArray *cross(const Operation &op, const ClassOperand &a, const ClassOperand &b,
               const mxArray *dim) {
  const ReductionLayout layout = pairLayout(op, a, b, dim);
  if (layout.length() != 3) {
    raiseClassError(op.name, "extended: %s: A and B must have 3 elements along DIM (size %s)",
                    op.name, dimsText(a.dims).c_str());
  }
  const Result r = newResult(layout.resultDims(), a.im != nullptr || b.im != nullptr);
  const Count runs = layout.runs();
  // Leaves before any kernel call or zero-byte allocation.
  if (runs == 0) return r.storage;
  const PairKernel *kernel = chosenKernels(kCrossKernels).each;
  // Here the three components already lie side by side, so the kernel can read the operands and
  // write the result directly.
  if (layout.stride() == kValueBytes) {
    kernel(r.re, r.im, a.re, a.im, b.re, b.im, runs * kVectorBytes);
    return r.storage;
  }
  const auto bytes = static_cast<std::size_t>(runs * kVectorBytes);
  // Copies each run's three components together. With values 20 bytes apart, as in a 2-by-3
  // operand along DIM 2, the run starting at byte 10 takes bytes 10, 30 and 50. Null stays null,
  // so the kernel still sees a real operand.
  auto pack = [&](const unsigned char *block) -> const unsigned char * {
    if (block == nullptr) return nullptr;
    auto *to = static_cast<unsigned char *>(mxMalloc(bytes));
    for (Count j = 0; j < runs; ++j) {
      for (Count k = 0; k < 3; ++k) {
        std::memcpy(to + j * kVectorBytes + k * kValueBytes,
                    block + layout.start(j) + k * layout.stride(), kValueBytes);
      }
    }
    return to;
  };
  // The kernel writes packed vectors too, so its output needs buffers of its own before it is
  // spread over the result.
  auto *rr = static_cast<unsigned char *>(mxMalloc(bytes));
  auto *ri = r.im == nullptr ? nullptr : static_cast<unsigned char *>(mxMalloc(bytes));
  kernel(rr, ri, pack(a.re), pack(a.im), pack(b.re), pack(b.im), runs * kVectorBytes);
  for (Count j = 0; j < runs; ++j) {
    for (Count k = 0; k < 3; ++k) {
      // The same offset as in pack; the two must change together, or components land in the wrong
      // vector.
      const Count to = layout.start(j) + k * layout.stride();
      std::memcpy(r.re + to, rr + j * kVectorBytes + k * kValueBytes, kValueBytes);
      if (ri != nullptr)
        std::memcpy(r.im + to, ri + j * kVectorBytes + k * kValueBytes, kValueBytes);
    }
  }
  return r.storage;
}

// The result is real even for a complex operand, whose imaginary block goes to the kernel as a
// further input. The operation is used only to name errors.
mxArray *norm(const Operation &op, const ClassOperand &x, const mxArray *dims) {
  const ReductionLayout layout(x.dims, dimsArgument(op, dims), true);
  const Result r = newResult(layout.resultDims(), false);
  if (layout.runs() == 0) return r.storage;
  // Columns of three one after the other: the length plug-in's own kernel.
  if (layout.length() == 3 && layout.stride() == kValueBytes && layout.strided()) {
    chosenKernels(kLengthKernels)(r.re, x.re, x.im, layout.runs() * kValueBytes);
    return r.storage;
  }
  const ReductionKernels &kernels = chosenKernels(kReductionKernels);
  const Gathered values(layout, 2);
  for (Count j = 0; j < layout.runs(); ++j) {
    const Count start = layout.start(j);
    kernels.norm(r.re + j * kValueBytes, values.run(x.re, start, 0), values.run(x.im, start, 1),
                 layout.length(), values.stride());
  }
  return r.storage;
}

}  // namespace

void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  // Checked first, because the lookup below reads prhs[0].
  if (nrhs < 1 || nlhs > 1) {
    mexErrMsgTxt("reduction takes an operation and its operands.");
  }
  const Operation &op = operationNamed(prhs[0]);
  // The table leaves OP out of its counts, so dot with 3 needs nrhs to be 4. This check is what
  // makes the prhs indices in the switch valid.
  if (nrhs != op.arguments + 1) {
    raiseClassError(op.name, "extended: %s: wrong number of arguments", op.name);
  }
  const ClassOperand x = takeOperand(op.name, prhs[1]);
  mxArray *storage = nullptr;
  switch (op.kind) {
    case Kind::fold:
    case Kind::mean:
      storage = foldOrMean(op, x, prhs[2], flagArgument(prhs[3]));
      break;
    case Kind::scan:
      storage = scan(op, x, prhs[2], flagArgument(prhs[3]), flagArgument(prhs[4]));
      break;
    case Kind::dot:
      storage = dot(op, x, takeOperand(op.name, prhs[2]), prhs[3]);
      break;
    case Kind::cross:
      storage = cross(op, x, takeOperand(op.name, prhs[2]), prhs[3]);
      break;
    case Kind::norm:
      storage = norm(op, x, prhs[2]);
      break;
  }
  // Every branch returns bare storage, and only here is it wrapped into the output.
  wrapStorage(&plhs[0], storage);
}
