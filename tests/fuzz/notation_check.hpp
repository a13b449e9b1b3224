// The contract of the operand reader and its display, checked on any text: the
// libFuzzer target and the corpus replay test run the same checks.
//
// - Reading never crashes, and a refusal is the notation's own error naming a
//   column of the text (1 to one past its end); nothing else escapes.
// - An accepted value becomes a host array and displays; an extended result's
//   --hex display reads back through the reader to the same bits, and so does
//   the decimal display of every value (the shortest decimal, Inf, NaN or -NaN
//   for the quiet NaN without payload, '#' and hex digits for every other
//   encoding).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "extended_bits.hpp"

namespace notationfuzz {

// Arrays of one input may take this much, so that no input outgrows the
// fuzzer's memory; the size checks themselves have their own tests.
constexpr std::uint64_t kMemoryLimit = std::uint64_t{1} << 20;

// "refused", "extended" or "other": what the text gave.
using Outcome = std::string;

// "" when the contract holds, else what broke.
std::string readAndCheck(std::string_view text, Outcome *outcome = nullptr);

// The parts, so that the tests can show each one fails on a broken result.
std::string checkRefusal(std::string_view text, const std::string &message);
// `real` and `imag` (empty for a real result) are the values `hexDisplay`
// shows; `decimal` shows one value.
std::string checkReadBack(const std::vector<notation::Ext80> &real,
                          const std::vector<notation::Ext80> &imag, const std::string &hexDisplay,
                          std::string (*decimal)(const notation::Ext80 &));

}  // namespace notationfuzz
