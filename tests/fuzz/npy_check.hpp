// The contract of the .npy reader, checked on any bytes held in memory (no
// file is opened): the libFuzzer target and the corpus replay test run the
// same checks.
//
// - Decoding never crashes nor reads outside the bytes, and a refusal is the
//   notation's own error with a message; nothing else escapes.
// - Accepted bytes are exactly the header and the data its shape asks for,
//   the blocks asked for hold the header's element count, and the values
//   written back as a long double file decode to the same bits and dimensions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace npyfuzz {

// The values of one input may take this much, so that no input outgrows the
// fuzzer's memory; the budget's refusal itself has its own tests.
constexpr std::uint64_t kMemoryLimit = std::uint64_t{1} << 22;

// "refused", "real" or "complex": what the bytes gave.
using Outcome = std::string;

// "" when the contract holds, else what broke.
std::string decodeAndCheck(std::string_view bytes, Outcome *outcome = nullptr);

}  // namespace npyfuzz
