/*
 * Checks array sizes before memory is taken for them and words the refusal. Sizes start as long
 * double, so that one too large for an integer can still be printed; dimensionsOf turns them into
 * integers, and MemoryBudget::charge then takes their bytes from what is left. Both refusals end
 * in fail, which throws NotationError.
 */
#include "memory_budget.hpp"

#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>

#include "notation_error.hpp"

namespace notation {
namespace {

constexpr long double kTwo64 = 18446744073709551616.0L;

// Sizes are whole numbers; "%.0Lf" writes them exactly at any magnitude.
std::string dimsText(const std::vector<long double> &sizes) {
  std::string text;
  for (long double size : sizes) {
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.0Lf", size);
    text += (text.empty() ? "" : "x") + std::string(digits);
  }
  return text;
}

[[noreturn]] void fail(const std::vector<long double> &sizes, const std::string &bytes) {
  throw NotationError("not enough memory for a " + dimsText(sizes) + " array (" + bytes + ")");
}

std::vector<long double> sizesOf(const std::vector<std::size_t> &dims) {
  return {dims.begin(), dims.end()};
}

// Null when the count or the bytes do not fit in 64 bits.
std::optional<std::uint64_t> bytesOf(const std::vector<std::size_t> &dims,
                                     std::uint64_t bytesPerElement) {
  const std::optional<std::size_t> count = checkedElementCount(dims);
  std::uint64_t bytes = 0;
  if (!count || __builtin_mul_overflow(*count, bytesPerElement, &bytes)) {
    return std::nullopt;
  }
  return bytes;
}

}  // namespace

// When the system does not report its memory, the answer is the largest 64-bit number, which works
// as no limit.
std::uint64_t physicalMemoryBytes() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) {
    return UINT64_MAX;
  }
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

// An empty list counts as 1 element, the empty product.
std::optional<std::size_t> checkedElementCount(const std::vector<std::size_t> &dims) {
  std::size_t count = 1;
  for (std::size_t d : dims) {
    if (__builtin_mul_overflow(count, d, &count)) {
      return std::nullopt;
    }
  }
  return count;
}

std::vector<std::size_t> dimensionsOf(const std::vector<long double> &sizes) {
  std::vector<std::size_t> dims;
  for (long double size : sizes) {
    // Tested before the cast, because converting a floating value that does not fit the integer
    // type is undefined.
    if (size >= kTwo64) {
      fail(sizes, "a dimension of 2^64 or more");
    }
    dims.push_back(static_cast<std::size_t>(size));
  }
  return dims;
}

void MemoryBudget::charge(const std::vector<std::size_t> &dims, std::uint64_t bytesPerElement) {
  const std::optional<std::uint64_t> bytes = bytesOf(dims, bytesPerElement);
  // Throws before left_ is touched, so a refused array costs nothing; past this test the
  // subtraction cannot wrap below zero.
  if (!bytes || *bytes > left_) {
    failMemory(dims, bytesPerElement);
  }
  left_ -= *bytes;
}

void failMemory(const std::vector<std::size_t> &dims, std::uint64_t bytesPerElement) {
  // Worked out again for the message: a 1000x1000 array of 10-byte elements reads "10000000
  // bytes", and a product past 64 bits gets the fixed wording.
  const std::optional<std::uint64_t> bytes = bytesOf(dims, bytesPerElement);
  fail(sizesOf(dims), bytes ? std::to_string(*bytes) + " bytes" : "2^64 bytes or more");
}

}  // namespace notation
