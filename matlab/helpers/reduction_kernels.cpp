#include "reduction_kernels.hpp"

#include <cstdint>
#include <cstring>

#include "kernel_support.hpp"

namespace {

// Integer code on the bytes, so that every arithmetic leaves out the same
// values.
inline bool isNaNAt(const unsigned char *at) {
  std::uint64_t signif;
  std::uint16_t signExp;
  std::memcpy(&signif, at, 8);
  std::memcpy(&signExp, at + 8, 2);
  return (signExp & 0x7FFF) == 0x7FFF && signif != 0x8000000000000000ULL;
}

// A run read value by value, the values to leave out told by kOmit.
template <class Real, bool kOmit>
class Run {
 public:
  Run(const unsigned char *re, const unsigned char *im, Count stride)
      : re_(re), im_(im), stride_(stride) {}
  Real re(Count k) const { return loadValue<Real>(re_ + k * stride_); }
  Real im(Count k) const { return loadValue<Real>(im_ + k * stride_); }
  bool skipped(Count k) const {
    return kOmit && (isNaNAt(re_ + k * stride_) || (im_ != nullptr && isNaNAt(im_ + k * stride_)));
  }
  // The first index from k that is taken, n if none.
  Count next(Count k, Count n) const {
    while (k < n && skipped(k)) ++k;
    return k;
  }

 private:
  const unsigned char *re_;
  const unsigned char *im_;
  Count stride_;
};

// The start of every fold and scan: 0 for sums, 1 for products.
template <class Real>
Real identity(bool product) {
  unsigned char bytes[kValueBytes] = {};
  if (product) {
    bytes[7] = 0x80;
    bytes[8] = 0xFF;
    bytes[9] = 0x3F;
  }
  return loadValue<Real>(bytes);
}

// One step of each operation on a complex partial result p and value x.
struct Sum {
  template <class Real>
  static void step(Real &pr, Real &pi, Real xr, Real xi) {
    pr = pr + xr;
    pi = pi + xi;
  }
  template <class Real>
  static void step(Real &pr, Real xr) {
    pr = pr + xr;
  }
  static constexpr bool kProduct = false;
};

struct Product {
  template <class Real>
  static void step(Real &pr, Real &pi, Real xr, Real xi) {
    const Real r = (pr * xr) - (pi * xi);
    pi = (pi * xr) + (pr * xi);
    pr = r;
  }
  template <class Real>
  static void step(Real &pr, Real xr) {
    pr = pr * xr;
  }
  static constexpr bool kProduct = true;
};

// Folds (kScan false: one result at rr) or scans (every partial result at the
// run's offsets) run x.
template <class Op, bool kScan, bool kComplex, class Real, bool kOmit>
Count walk(unsigned char *rr, unsigned char *ri, const Run<Real, kOmit> &x, Count n, Count stride) {
  // Before the first value taken (all of the run if none): the identity.
  const Count first = x.next(0, n);
  Real pr = identity<Real>(Op::kProduct), pi = identity<Real>(false);
  auto store = [&](Count j) {
    storeExtended(rr + j * stride, pr);
    if constexpr (kComplex) storeExtended(ri + j * stride, pi);
  };
  if constexpr (kScan) {
    for (Count j = 0; j < first; ++j) store(j);
  }
  if (first == n) {
    if constexpr (!kScan) store(0);
    return 0;
  }
  pr = x.re(first);
  if constexpr (kComplex) pi = x.im(first);
  if constexpr (kScan) store(first);
  Count taken = 1;
  for (Count j = first + 1; j < n; ++j) {
    if (!x.skipped(j)) {
      if constexpr (kComplex) {
        Op::step(pr, pi, x.re(j), x.im(j));
      } else {
        Op::step(pr, x.re(j));
      }
      ++taken;
    }
    if constexpr (kScan) store(j);
  }
  if constexpr (!kScan) store(0);
  return taken;
}

template <class Op, bool kScan, class Real>
Count reduce(unsigned char *rr, unsigned char *ri, const unsigned char *ar, const unsigned char *ai,
             Count n, Count stride, bool omitNaN) {
  resetX87();
  if (omitNaN) {
    const Run<Real, true> x(ar, ai, stride);
    return ai != nullptr ? walk<Op, kScan, true>(rr, ri, x, n, stride)
                         : walk<Op, kScan, false>(rr, ri, x, n, stride);
  }
  const Run<Real, false> x(ar, ai, stride);
  return ai != nullptr ? walk<Op, kScan, true>(rr, ri, x, n, stride)
                       : walk<Op, kScan, false>(rr, ri, x, n, stride);
}

template <class Op, class Real>
Count fold(unsigned char *rr, unsigned char *ri, const unsigned char *ar, const unsigned char *ai,
           Count n, Count stride, bool omitNaN) {
  return reduce<Op, false, Real>(rr, ri, ar, ai, n, stride, omitNaN);
}

template <class Op, class Real>
void scan(unsigned char *rr, unsigned char *ri, const unsigned char *ar, const unsigned char *ai,
          Count n, Count stride, bool omitNaN) {
  reduce<Op, true, Real>(rr, ri, ar, ai, n, stride, omitNaN);
}

// The sum of term(k) for k = 0 .. n-1, from the first term (+0 for none).
template <class Real, class Term>
inline Real sumOf(Count n, Term term) {
  if (n == 0) return identity<Real>(false);
  Real sum = term(0);
  for (Count k = 1; k < n; ++k) sum = sum + term(k);
  return sum;
}

template <class Real>
void dot(unsigned char *rr, unsigned char *ri, const unsigned char *ar, const unsigned char *ai,
         const unsigned char *br, const unsigned char *bi, Count n, Count strideA, Count strideB) {
  resetX87();
  const Run<Real, false> x(ar, ai, strideA), y(br, bi, strideB);
  storeExtended(rr, sumOf<Real>(n, [&](Count k) { return x.re(k) * y.re(k); }));
  if (ai == nullptr && bi == nullptr) return;
  if (ai == nullptr) {
    storeExtended(ri, sumOf<Real>(n, [&](Count k) { return x.re(k) * y.im(k); }));
    return;
  }
  if (bi == nullptr) {
    // The conjugate's imaginary part: the sum first, its sign changed last.
    storeExtended(ri, -sumOf<Real>(n, [&](Count k) { return x.im(k) * y.re(k); }));
    return;
  }
  // Each term formed from its two products, then added to its sum.
  storeExtended(rr,
                sumOf<Real>(n, [&](Count k) { return (x.re(k) * y.re(k)) + (x.im(k) * y.im(k)); }));
  storeExtended(ri,
                sumOf<Real>(n, [&](Count k) { return (x.re(k) * y.im(k)) - (x.im(k) * y.re(k)); }));
}

template <class Real>
void norm(unsigned char *r, const unsigned char *ar, const unsigned char *ai, Count n,
          Count stride) {
  resetX87();
  const Run<Real, false> x(ar, ai, stride);
  Real sum = identity<Real>(false);
  for (Count k = 0; k < n; ++k) {
    const Real re = x.re(k);
    sum = k == 0 ? re * re : sum + re * re;
    if (ai != nullptr) {
      const Real im = x.im(k);
      sum = sum + im * im;
    }
  }
  storeExtended(r, squareRootOf(sum));
}

template <class Real>
void divide(unsigned char *rr, unsigned char *ri, const unsigned char *divisor) {
  resetX87();
  const Real d = loadValue<Real>(divisor);
  storeExtended(rr, loadValue<Real>(rr) / d);
  if (ri != nullptr) storeExtended(ri, loadValue<Real>(ri) / d);
}

}  // namespace

const KernelTable<ReductionKernels> kReductionKernels = kernelTable([](auto real) {
  using Real = decltype(real);
  return ReductionKernels{fold<Sum, Real>,     fold<Product, Real>, scan<Sum, Real>,
                          scan<Product, Real>, dot<Real>,           norm<Real>,
                          divide<Real>};
});
