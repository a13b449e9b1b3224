// Helpers shared by the kernel families: what a body does with a value on
// each arithmetic, the two ways a kernel reads an operand block, and a way to
// pin a partial result into a register. Bodies are templates over the value
// type Real (see arithmetic.hpp) and use only these, + - * and unary -.
#pragma once

#include <cstddef>
#include <type_traits>

#include "arithmetic.hpp"
#include "extended_value.hpp"
#include "pair_kernel.hpp"

// loadValue<Real>(at) reads the value at `at`, storeExtended(at, value)
// writes it, squareRootOf(value) is its square root rounded once,
// remainderOf(a, b) the exact remainder of a truncating division (a's sign),
// integralOf(value, direction) the value rounded to an integer, and
// settle(value) makes a partial result exist at that point.
template <class Real>
Real loadValue(const unsigned char *at);

#if XV_HAVE_X87
template <>
inline long double loadValue<long double>(const unsigned char *at) {
  return loadExtended(at);
}

// FSQRT itself, rounded once: no errno check and no library call around it.
inline long double squareRootOf(long double value) {
  __asm__("fsqrt" : "+t"(value));
  return value;
}

// FPREM reduces the exponent difference by at most 63 a step and sets C2
// while it is not done: repeated until C2 is clear, the remainder is exact.
inline long double remainderOf(long double a, long double b) {
  // st(0) = a, the partial remainder; st(1) = b.
  __asm__(
      "1:\n\t"
      "fprem\n\t"
      "fnstsw %%ax\n\t"
      "testb $4, %%ah\n\t"
      "jnz 1b"
      : "+t"(a)
      : "u"(b)
      : "ax", "cc");
  return a;
}

// Integer code on the format, the same as the software arithmetic's: no
// rounding-control change on the unit and no mode for half away from zero
// needed.
inline long double integralOf(long double value, softext::Direction direction) {
  unsigned char bytes[kValueBytes];
  storeExtended(bytes, value);
  softext::store(bytes, softext::roundToIntegral(softext::load(bytes), direction));
  return loadExtended(bytes);
}

// In an x87 register. Left to itself the compiler forms each expression where
// it is used, which keeps every operand of a vector alive at once and spills
// them to the stack; it costs no instruction beyond a possible register
// exchange.
inline void settle(long double &value) {
  __asm__("" : "+t"(value));
}
#endif

// The software value is its two fields; the load and store move the bytes,
// and every operation is inline integer code with only rare cases out of line.
template <>
inline SoftwareReal loadValue<SoftwareReal>(const unsigned char *at) {
  return softext::load(at);
}

inline void storeExtended(unsigned char *at, SoftwareReal value) {
  softext::store(at, value);
}

inline SoftwareReal squareRootOf(SoftwareReal value) {
  return sqrt(value);
}

inline SoftwareReal remainderOf(SoftwareReal a, SoftwareReal b) {
  return softext::truncatedRemainder(a, b);
}

inline SoftwareReal integralOf(SoftwareReal value, softext::Direction direction) {
  return softext::roundToIntegral(value, direction);
}

// Ordinary registers: nothing to pin.
inline void settle(SoftwareReal &) {}

// A block read vector by vector: value p of the current vector is loaded from
// the block where the formula uses it, and the block moves on by kStep bytes
// per vector (0 for a single vector that is read anew every time).
template <class Real, Count kStep>
class Walking {
 public:
  explicit Walking(const unsigned char *at) : at_(at) {}
  Real operator[](Count p) const { return loadValue<Real>(at_ + p * kValueBytes); }
  void advance() { at_ += kStep; }

 private:
  const unsigned char *at_;
};

// A single vector (or scalar) loaded once, before the loop, and held (in x87
// registers, on the x87). Its values cannot change during the call, so
// holding them changes no result bit and saves one load per value and vector.
template <class Real, std::size_t kValues>
class Held {
 public:
  explicit Held(const unsigned char *at) {
    for (std::size_t p = 0; p < kValues; ++p) {
      value_[p] = loadValue<Real>(at + static_cast<Count>(p) * kValueBytes);
    }
  }
  Real operator[](Count p) const { return value_[static_cast<std::size_t>(p)]; }
  void advance() {}

 private:
  Real value_[kValues];
};

// Whether Real is the x87's own value type. Only its kernels are bound by
// eight registers, and only they may take the loops written as asm.
template <class Real>
inline constexpr bool kIsX87 = std::is_same_v<Real, long double>;

// How a kernel reads one block: walking with stride kStep, or, for the single
// vector (kStep 0), held: on the x87 where the variant has registers to spare
// (kHold), on the other arithmetics always.
template <class Real, Count kStep, bool kHold, std::size_t kValues = 3>
using Operand = std::conditional_t<kStep == 0 && (kHold || !kIsX87<Real>), Held<Real, kValues>,
                                   Walking<Real, kStep>>;

// A result block written vector by vector, moving on by kStep bytes per
// vector. It converts from and to a plain address, so that callers pass one and
// a body writes through it as through one.
template <Count kStep>
class Output {
 public:
  Output(unsigned char *at) : at_(at) {}
  operator unsigned char *() const { return at_; }
  void advance() { at_ += kStep; }

 private:
  unsigned char *at_;
};

// The count every kernel loop keeps, for `do { ... } while (left.next(...))`:
// the first vector always, then on while the signed counter, lowered by
// kCounterStep per vector, stays positive. next() also moves every cursor of
// the loop on by one vector.
template <Count kCounterStep>
class Countdown {
 public:
  explicit Countdown(Count counter) : left_(counter) {}
  template <class... Cursors>
  bool next(Cursors &...cursors) {
    (cursors.advance(), ...);
    left_ -= kCounterStep;
    return left_ > 0;
  }

 private:
  Count left_;
};

// Variant chosen once, in the order result imaginary, first imaginary, second
// imaginary: a missing imaginary part contributes no term, never a zero. Family
// gives the four bodies as static member templates over the two strides, so
// each family decides which of its operands it holds. The x87 is reset on
// every arithmetic, so the state a caller sees after a call is the same
// whichever computed.
template <class Family, Count kA, Count kB>
void dispatchVariant(unsigned char *rr, unsigned char *ri, const unsigned char *ar,
                     const unsigned char *ai, const unsigned char *br, const unsigned char *bi,
                     Count n) {
  resetX87();
  if (ri == nullptr) {
    Family::template real<kA, kB>(rr, ar, br, n);
  } else if (ai == nullptr) {
    Family::template secondComplex<kA, kB>(rr, ri, ar, br, bi, n);
  } else if (bi == nullptr) {
    Family::template firstComplex<kA, kB>(rr, ri, ar, ai, br, n);
  } else {
    Family::template bothComplex<kA, kB>(rr, ri, ar, ai, br, bi, n);
  }
}

// The number of vectors a kernel counter covers when lowered by kStep per
// vector while it stays positive: at least one.
template <Count kStep>
constexpr Count vectorsCovered(Count counter) {
  return counter <= kStep ? 1 : (counter + kStep - 1) / kStep;
}

// A family's kernels for its three shape cases from the bodies of Bodies.
template <class Bodies, Count kStepA, Count kStepB>
constexpr PairKernels pairKernels() {
  return PairKernels{dispatchVariant<Bodies, 0, kStepB>, dispatchVariant<Bodies, kStepA, 0>,
                     dispatchVariant<Bodies, kStepA, kStepB>};
}

// The fallback's bodies with the real variant of Simd, a struct whose static
// member template real<kA, kB> has the form of the bodies' own.
template <class Fallback, class Simd>
struct WithSimdReal : Fallback {
  template <Count kA, Count kB>
  static void real(unsigned char *rr, const unsigned char *ar, const unsigned char *br, Count n) {
    Simd::template real<kA, kB>(rr, ar, br, n);
  }
};

// The table of a two-operand family whose bodies are Family<Real>, the first
// operand walking kStepA bytes per vector and the second kStepB: its kernels
// for the first operand fixed, the second fixed, and both walking. Under the
// SIMD arithmetic the real variant is Simd's where the family gives one.
template <template <class> class Family, Count kStepA, Count kStepB, class Simd = void>
constexpr KernelTable<PairKernels> pairKernelTable() {
  const auto table =
      kernelTable([](auto real) { return pairKernels<Family<decltype(real)>, kStepA, kStepB>(); });
  if constexpr (std::is_void_v<Simd>) {
    return table;
  } else {
    return withSimd(table, pairKernels<WithSimdReal<Family<FallbackReal>, Simd>, kStepA, kStepB>());
  }
}
