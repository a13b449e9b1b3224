// The decisions of the lane arithmetic gathered in one policy, as the scalar
// arithmetic's rules are: the rounding, the sticky bit, the leading-zero count
// and the exponents kept on the vector path. LaneRules is the only one the
// kernels use; the tests plant faulty ones to show their checks catch each.
#pragma once

#include <cstdint>

namespace xvsimd {

inline constexpr std::uint64_t kIntegerBit = 0x8000000000000000ULL;
inline constexpr std::int64_t kExponentBias = 0x3FFF;

struct LaneRules {
  // Round to nearest, ties to even.
  static constexpr bool kTiesAway = false;
  // Alignment shifts of 64 places and more keep a sticky bit.
  static constexpr bool kSticky = true;
  // Added to every leading-zero count.
  static constexpr int kLeadingZerosOff = 0;
  // The exponents before rounding the lanes keep: the normal range but its
  // top, which the rounding's carry could leave; the scalar path takes that
  // binade and gives it the same bits.
  static constexpr int kLowestExponent = 1;
  static constexpr int kHighestExponent = 0x7FFD;
};

}  // namespace xvsimd
