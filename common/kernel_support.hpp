// Helpers shared by the kernel families: the two ways a kernel reads an
// operand block, and a way to pin a partial result into a register.
#pragma once

#include <cstddef>
#include <type_traits>

#include "extended_value.hpp"

// A block read vector by vector: value p of the current vector is loaded from
// the block where the formula uses it, and the block moves on by kStep bytes
// per vector (0 for a single vector that is read anew every time).
template <Count kStep>
class Walking {
 public:
  explicit Walking(const unsigned char *at) : at_(at) {}
  long double operator[](Count p) const { return loadExtended(at_ + p * kValueBytes); }
  void advance() { at_ += kStep; }

 private:
  const unsigned char *at_;
};

// A single vector (or scalar) loaded once, before the loop, and held in x87
// registers. Its values cannot change during the call, so holding them
// changes no result bit and saves one load per value and vector.
template <std::size_t kValues>
class Held {
 public:
  explicit Held(const unsigned char *at) {
    for (std::size_t p = 0; p < kValues; ++p) {
      value_[p] = loadExtended(at + static_cast<Count>(p) * kValueBytes);
    }
  }
  long double operator[](Count p) const { return value_[static_cast<std::size_t>(p)]; }
  void advance() {}

 private:
  long double value_[kValues];
};

// How a kernel reads one block: walking with stride kStep, or, for the single
// vector (kStep 0) where the variant has registers to spare, held.
template <Count kStep, bool kHold, std::size_t kValues = 3>
using Operand = std::conditional_t<kStep == 0 && kHold, Held<kValues>, Walking<kStep>>;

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

// Makes a partial result exist at this point, in an x87 register. Left to
// itself the compiler forms each expression where it is used, which keeps every
// operand of a vector alive at once and spills them to the stack; it costs no
// instruction beyond a possible register exchange.
inline void settle(long double &value) {
  __asm__("" : "+t"(value));
}

// Variant chosen once, in the order result imaginary, first imaginary, second
// imaginary: a missing imaginary part contributes no term, never a zero. Family
// gives the four bodies as static member templates over the two strides, so
// each family decides which of its operands it holds.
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
