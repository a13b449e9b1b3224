/*
 * Computes square root, modulus and sign over blocks of ten-byte values, once for each arithmetic
 * type. Each kernel resets the x87 state, then loads, computes and stores element by element.
 * Branches on sign or zero are taken by integer code on the bytes through value_order, so they do
 * not depend on the arithmetic in use. The table at the end gathers the instances for the caller
 * to choose from.
 */
#include "unary_kernels.hpp"

#include <cstring>

#include "kernel_support.hpp"
#include "value_order.hpp"

namespace {

// +0, and the sign bit of byte 9.
constexpr unsigned char kZero[kValueBytes] = {};
constexpr unsigned char kSignBit = 0x80;
constexpr unsigned char kHalf[kValueBytes] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFE, 0x3F};

// False for -0 and for NaNs, which therefore take the ordinary root path in both sqrt kernels.
bool isNegativeNumber(const unsigned char *at) {
  const value_order::Key key = value_order::keyOf(at);
  return key.ordered && key.negative && !key.zero;
}

// True for either sign of zero, false for unordered values.
bool isZero(const unsigned char *at) {
  const value_order::Key key = value_order::keyOf(at);
  return key.ordered && key.zero;
}

// |x| by its sign bit: what fabs gives for every pattern.
template <class Real>
Real magnitudeOf(const unsigned char *at) {
  // The sign is cleared in a copy, so the operand's block is left untouched.
  unsigned char bytes[kValueBytes];
  std::memcpy(bytes, at, kValueBytes);
  bytes[9] = static_cast<unsigned char>(bytes[9] & ~kSignBit);
  return loadValue<Real>(bytes);
}

// All three complex kernels take their modulus from here, so they agree on its rounding: (3, 4)
// gives sqrt(9 + 16) = 5.
template <class Real>
Real modulusOf(const unsigned char *xr, const unsigned char *xi) {
  const Real r = loadValue<Real>(xr);
  const Real i = loadValue<Real>(xi);
  return squareRootOf(r * r + i * i);
}

template <class Real>
void sqrtReal(unsigned char *rr, unsigned char *ri, const unsigned char *xr, const unsigned char *,
              Count n) {
  resetX87();
  for (Count k = 0; k < n; ++k) {
    const unsigned char *x = xr + k * kValueBytes;
    // A null ri means the caller found no negative number, so one root per element is enough.
    if (ri == nullptr) {
      storeExtended(rr + k * kValueBytes, squareRootOf(loadValue<Real>(x)));
    } else if (isNegativeNumber(x)) {
      std::memcpy(rr + k * kValueBytes, kZero, kValueBytes);
      storeExtended(ri + k * kValueBytes, squareRootOf(-loadValue<Real>(x)));
    } else {
      storeExtended(rr + k * kValueBytes, squareRootOf(loadValue<Real>(x)));
      std::memcpy(ri + k * kValueBytes, kZero, kValueBytes);
    }
  }
}

// Worked through for (-3, 4): m = 5 and t = sqrt((3 + 5) * 0.5) = 2. As xr is negative, the result
// is (4 / 4, 2) = (1, 2), whose square is (-3, 4).
template <class Real>
void sqrtComplex(unsigned char *rr, unsigned char *ri, const unsigned char *xr,
                 const unsigned char *xi, Count n) {
  resetX87();
  const Real half = loadValue<Real>(kHalf);
  for (Count k = 0; k < n; ++k) {
    const unsigned char *r = xr + k * kValueBytes;
    const unsigned char *i = xi + k * kValueBytes;
    const Real m = modulusOf<Real>(r, i);
    // t goes through its stored form so that the zero test and the later divisions see the same
    // ten bytes.
    unsigned char tBytes[kValueBytes];
    storeExtended(tBytes, squareRootOf((magnitudeOf<Real>(r) + m) * half));
    const Real t = loadValue<Real>(tBytes);
    // Dividing by t + t would divide by zero here. Copying xi keeps its bits, the sign of a zero
    // included.
    if (isZero(tBytes)) {
      storeExtended(rr + k * kValueBytes, t);
      std::memcpy(ri + k * kValueBytes, i, kValueBytes);
    } else if (!isNegativeNumber(r)) {
      storeExtended(rr + k * kValueBytes, t);
      storeExtended(ri + k * kValueBytes, loadValue<Real>(i) / (t + t));
    } else {
      storeExtended(rr + k * kValueBytes, magnitudeOf<Real>(i) / (t + t));
      storeExtended(ri + k * kValueBytes, t);
      // the sign of xi, on the stored bytes
      unsigned char *at = ri + k * kValueBytes;
      // Taking the sign from the bit rather than from a comparison lets -0 count: (-4, -0) gives
      // (0, -2).
      at[9] = static_cast<unsigned char>((at[9] & ~kSignBit) | (i[9] & kSignBit));
    }
  }
}

template <class Real>
void absComplex(unsigned char *rr, unsigned char *, const unsigned char *xr,
                const unsigned char *xi, Count n) {
  resetX87();
  for (Count k = 0; k < n; ++k) {
    storeExtended(rr + k * kValueBytes,
                  modulusOf<Real>(xr + k * kValueBytes, xi + k * kValueBytes));
  }
}

// Scales x to length one, so (3, 4) becomes (0.6, 0.8). A zero modulus cannot divide, so x is
// copied bit for bit and signed zeros survive.
template <class Real>
void signComplex(unsigned char *rr, unsigned char *ri, const unsigned char *xr,
                 const unsigned char *xi, Count n) {
  resetX87();
  for (Count k = 0; k < n; ++k) {
    const unsigned char *r = xr + k * kValueBytes;
    const unsigned char *i = xi + k * kValueBytes;
    unsigned char mBytes[kValueBytes];
    storeExtended(mBytes, modulusOf<Real>(r, i));
    if (isZero(mBytes)) {
      std::memcpy(rr + k * kValueBytes, r, kValueBytes);
      std::memcpy(ri + k * kValueBytes, i, kValueBytes);
      continue;
    }
    const Real m = loadValue<Real>(mBytes);
    storeExtended(rr + k * kValueBytes, loadValue<Real>(r) / m);
    storeExtended(ri + k * kValueBytes, loadValue<Real>(i) / m);
  }
}

}  // namespace

// The lambda's argument serves only for its type. The initializers are positional and must follow
// the order of the fields in UnaryKernels.
const KernelTable<UnaryKernels> kUnaryKernels = kernelTable([](auto real) {
  using Real = decltype(real);
  return UnaryKernels{sqrtReal<Real>, sqrtComplex<Real>, absComplex<Real>, signComplex<Real>};
});
