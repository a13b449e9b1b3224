// Unsigned integers of any size, for the exact decimal conversions of the
// literal reader and the display: the value format's numbers span 2^-16445 to
// 2^16384, far beyond any machine type.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace notation {

// Unsigned integer of any size, 32-bit limbs, least significant first, no
// leading zero limbs.
class BigUnsigned {
 public:
  BigUnsigned() = default;
  // Splits the value low half first: 2^32 + 5 becomes the limbs 5, 1. Zero stores no limb, as
  // isZero expects.
  explicit BigUnsigned(std::uint64_t value) {
    while (value != 0) {
      limbs_.push_back(static_cast<std::uint32_t>(value));
      value >>= 32;
    }
  }

  bool isZero() const { return limbs_.empty(); }

  // Full limbs below the top one count 32 bits each, then the top limb is measured: limbs 5, 1
  // give 32 + 1 = 33. Zero has length 0.
  int bitLength() const {
    if (limbs_.empty()) {
      return 0;
    }
    int bits = static_cast<int>(limbs_.size() - 1) * 32;
    for (std::uint32_t top = limbs_.back(); top != 0; top >>= 1) {
      ++bits;
    }
    return bits;
  }

  // Replaces the number by itself times factor plus addend. On zero the loop does nothing and the
  // addend becomes the first limb, which lets a quotient be built bit by bit from an empty number.
  void multiplyAdd(std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::uint32_t &limb : limbs_) {
      // Cannot overflow: (2^32 - 1)^2 plus a carry of at most 2^32 - 1 stays below 2^64.
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) {
      limbs_.push_back(static_cast<std::uint32_t>(carry));
    }
    // A factor of 0 leaves zero limbs behind.
    trim();
  }

  // The shift must not be negative. Shifting 5 by 33 bits puts one zero limb below and moves the
  // rest by 1, giving the limbs 0, 10.
  BigUnsigned shiftedLeft(int bits) const {
    // Without this, zero would gain low zero limbs and no longer count as zero.
    if (limbs_.empty()) {
      return {};
    }
    BigUnsigned result;
    const auto whole = static_cast<std::size_t>(bits / 32);
    const int part = bits % 32;
    result.limbs_.assign(whole, 0);
    std::uint32_t carry = 0;
    for (std::uint32_t limb : limbs_) {
      // Kept apart because shifting a 32-bit limb by 32 - 0 bits is undefined.
      if (part == 0) {
        result.limbs_.push_back(limb);
      } else {
        result.limbs_.push_back(static_cast<std::uint32_t>(limb << part) | carry);
        carry = limb >> (32 - part);
      }
    }
    if (carry != 0) {
      result.limbs_.push_back(carry);
    }
    return result;
  }

  // *this / 2^bits, rounded down; `lost` tells whether a one bit fell off.
  BigUnsigned shiftedRight(int bits, bool &lost) const {
    const auto whole = static_cast<std::size_t>(bits / 32);
    const int part = bits % 32;
    lost = false;
    // Whole limbs that fall off count towards the lost bits, even when nothing of the number
    // remains. For 11 shifted by 2 the result is 2 and the low bits 11 of the binary 1011 set
    // lost.
    for (std::size_t i = 0; i < whole && i < limbs_.size(); ++i) {
      lost = lost || limbs_[i] != 0;
    }
    BigUnsigned result;
    if (whole >= limbs_.size()) {
      return result;
    }
    if (part != 0) {
      lost = lost || (limbs_[whole] & ((std::uint32_t{1} << part) - 1)) != 0;
    }
    for (std::size_t i = whole; i < limbs_.size(); ++i) {
      const std::uint32_t next = i + 1 < limbs_.size() ? limbs_[i + 1] : 0;
      result.limbs_.push_back(part == 0 ? limbs_[i]
                                        : (limbs_[i] >> part) |
                                              static_cast<std::uint32_t>(next << (32 - part)));
    }
    result.trim();
    return result;
  }

  // Works upwards in place, so limb i + 1 is still unshifted when its low bit moves down. The
  // lowest bit of the number is dropped unreported.
  void shiftRightOne() {
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      const std::uint32_t next = i + 1 < limbs_.size() ? limbs_[i + 1] : 0;
      limbs_[i] = (limbs_[i] >> 1) | static_cast<std::uint32_t>(next << 31);
    }
    trim();
  }

  friend int compare(const BigUnsigned &a, const BigUnsigned &b) {
    // More limbs means a larger number only because leading zero limbs are never kept.
    if (a.limbs_.size() != b.limbs_.size()) {
      return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    }
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) {
        return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
      }
    }
    return 0;
  }

  // *this /= divisor (not 0); returns the remainder.
  std::uint32_t divide(std::uint32_t divisor) {
    // Long division from the top limb. The remainder stays below the divisor, so each partial
    // quotient fits in one limb.
    std::uint64_t remainder = 0;
    for (std::size_t i = limbs_.size(); i-- > 0;) {
      const std::uint64_t current = (remainder << 32) | limbs_[i];
      limbs_[i] = static_cast<std::uint32_t>(current / divisor);
      remainder = current % divisor;
    }
    trim();
    return static_cast<std::uint32_t>(remainder);
  }

  // *this -= other, with *this >= other.
  void subtract(const BigUnsigned &other) {
    // A negative difference gets 2^32 added and borrows 1 from the next limb: 0 - 1 stores 2^32 -
    // 1. Limbs that other lacks count as 0.
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      std::int64_t difference = std::int64_t{limbs_[i]} - borrow;
      if (i < other.limbs_.size()) {
        difference -= other.limbs_[i];
      }
      borrow = difference < 0 ? 1 : 0;
      limbs_[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
    }
    trim();
  }

 private:
  // Restores the rule that the top limb is not 0, on which isZero, bitLength and compare rely;
  // whatever can shrink the number ends with it.
  void trim() {
    while (!limbs_.empty() && limbs_.back() == 0) {
      limbs_.pop_back();
    }
  }

  std::vector<std::uint32_t> limbs_;
};

// An exponent of 30 takes two steps of 13 and four of 1. Zero or less leaves the value unchanged.
inline void multiplyByPowerOfFive(BigUnsigned &value, long exponent) {
  // 5^13 is the largest power of five in a limb.
  for (; exponent >= 13; exponent -= 13) {
    value.multiplyAdd(1220703125u, 0);
  }
  for (; exponent > 0; --exponent) {
    value.multiplyAdd(5, 0);
  }
}

inline BigUnsigned powerOfFive(long exponent) {
  BigUnsigned result(1);
  multiplyByPowerOfFive(result, exponent);
  return result;
}

}  // namespace notation
