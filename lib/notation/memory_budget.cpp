/*
 * Works out element counts and bytes with overflow checks and words the message for arrays that do
 * not fit. MemoryBudget::charge and failMemory both compute through bytesOf, so the check and the
 * message agree on the size. dimensionsOf turns 80-bit sizes into dimensions, which charge can
 * then take.
 */
#include "memory_budget.hpp"

#include <unistd.h>

#include <optional>
#include <string>

#include "decimal_expansion.hpp"
#include "extended_conversion.hpp"
#include "notation_error.hpp"

namespace notation {
namespace {

// Sizes are whole numbers, written out exactly at any magnitude.
std::string dimsText(const std::vector<Ext80> &sizes) {
  std::string text;
  for (const Ext80 &size : sizes) {
    const ExtendedFields fields = decodeExtended(size);
    // The significand is a whole number with 63 bits below its leading place, which the exponent
    // takes off. For 3 it is 3 * 2^62 with exponent 16384, so the power is -62 and the digits are
    // "3".
    const std::string digits =
        isZero(size) ? "0"
                     : wholeText(expandDecimal(fields.significand, fields.exponent - 16383 - 63));
    text += (text.empty() ? "" : "x") + std::string(fields.negative ? "-" : "") + digits;
  }
  return text;
}

[[noreturn]] void fail(const std::vector<Ext80> &sizes, const std::string &bytes) {
  throw NotationError("not enough memory for a " + dimsText(sizes) + " array (" + bytes + ")");
}

std::vector<Ext80> sizesOf(const std::vector<std::size_t> &dims) {
  std::vector<Ext80> sizes;
  for (std::size_t d : dims) {
    sizes.push_back(extendedFromWhole(false, d));
  }
  return sizes;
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

std::uint64_t physicalMemoryBytes() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  // sysconf gives -1 for what it cannot tell; the limit is then the largest 64-bit number, leaving
  // the overflow checks to refuse.
  if (pages <= 0 || pageSize <= 0) {
    return UINT64_MAX;
  }
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

std::optional<std::size_t> checkedElementCount(const std::vector<std::size_t> &dims) {
  // No dimensions give a count of 1, a single element.
  std::size_t count = 1;
  for (std::size_t d : dims) {
    if (__builtin_mul_overflow(count, d, &count)) {
      return std::nullopt;
    }
  }
  return count;
}

std::vector<std::size_t> dimensionsOf(const std::vector<Ext80> &sizes) {
  std::vector<std::size_t> dims;
  for (const Ext80 &size : sizes) {
    const std::optional<std::uint64_t> magnitude = wholeMagnitude(size);
    if (!magnitude) {
      // The message lists all the sizes, not just the one that does not fit.
      fail(sizes, "a dimension of 2^64 or more");
    }
    dims.push_back(static_cast<std::size_t>(*magnitude));
  }
  return dims;
}

void MemoryBudget::charge(const std::vector<std::size_t> &dims, std::uint64_t bytesPerElement) {
  const std::optional<std::uint64_t> bytes = bytesOf(dims, bytesPerElement);
  // Checked before subtracting, so left_ cannot wrap and a refused array leaves it unchanged.
  // Charges are not given back: with a limit of 100 bytes, a real 3x2 array takes 60, and a second
  // one is refused.
  if (!bytes || *bytes > left_) {
    failMemory(dims, bytesPerElement);
  }
  left_ -= *bytes;
}

void failMemory(const std::vector<std::size_t> &dims, std::uint64_t bytesPerElement) {
  const std::optional<std::uint64_t> bytes = bytesOf(dims, bytesPerElement);
  fail(sizesOf(dims), bytes ? std::to_string(*bytes) + " bytes" : "2^64 bytes or more");
}

}  // namespace notation
