// One extended value to and from the other numeric classes, as the x87 after
// its reset converts it (round to nearest even, every exception masked), in
// integer code: no long double, which is another format on most machines.
#pragma once

#include <cstdint>
#include <optional>

#include "extended_bits.hpp"

namespace notation {

// MATLAB's NaN: the double with bits FFF8000000000000.
double matlabNaN();

// The unit's exact loads of a double and a single (a signalling NaN is quieted),
// and the exact value of a whole number of up to 64 bits.
Ext80 extendedFromDouble(double value);
Ext80 extendedFromSingle(float value);
Ext80 extendedFromWhole(bool negative, std::uint64_t magnitude);

// The unit's stores to a double and a single: rounded once, overflowing to
// infinity, NaN payloads cut to the top bits and quieted; an encoding the unit
// refuses (unnormal, pseudo-NaN, pseudo-infinity) gives the default NaN.
double extendedToDouble(const Ext80 &value);
float extendedToSingle(const Ext80 &value);

// NaNs and the encodings the unit refuses: they compare unordered with
// everything, themselves included.
bool isUnordered(const Ext80 &value);
// +0 or -0.
bool isZero(const Ext80 &value);
// Equal numbers, as the unit's compare sees them: +0 equals -0, a
// pseudo-denormal equals the number it stands for, an unordered value nothing.
bool sameNumber(const Ext80 &a, const Ext80 &b);

// A finite value without a fraction.
bool isWhole(const Ext80 &value);
// The magnitude of a whole value below 2^64; null for any other value.
std::optional<std::uint64_t> wholeMagnitude(const Ext80 &value);
// Rounded half away from zero, then held to [lowest, highest]; a zero keeps its
// sign, an unordered value gives +0. The result is whole, so exact.
Ext80 roundIntoRange(const Ext80 &value, std::int64_t lowest, std::uint64_t highest);

}  // namespace notation
