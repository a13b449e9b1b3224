// How much memory one operand may take. Every array the evaluator makes is
// charged its element count times its bytes per element (ten a value once
// widened, twice that when complex); the count and the bytes must fit in 64
// bits and the sum stay within the limit: the machine's physical memory unless
// the caller sets less. The size is checked before anything is allocated
// because a large allocation that the kernel grants and later cannot back ends
// the process where no handler sees it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <stdexcept>
#include <vector>

#include "extended_bits.hpp"

namespace notation {

// Bytes a value takes once widened to the 80-bit format.
constexpr std::uint64_t kWidenedBytes = 10;

std::uint64_t physicalMemoryBytes();

// The product of the dimensions; null when it does not fit in 64 bits.
std::optional<std::size_t> checkedElementCount(const std::vector<std::size_t> &dims);
// Sizes as the size arguments give them (whole numbers, none negative, possibly
// 2^64 or more) as dimensions; throws the memory message for one that does not fit.
std::vector<std::size_t> dimensionsOf(const std::vector<Ext80> &sizes);

class MemoryBudget {
 public:
  explicit MemoryBudget(std::uint64_t limitBytes) : left_(limitBytes) {}

  // Throws NotationError without a column when the array does not fit.
  void charge(const std::vector<std::size_t> &dims, std::uint64_t bytesPerElement);

 private:
  std::uint64_t left_;
};

// The one message for an array that cannot be had: "not enough memory for a
// D1x...xDk array (N bytes)". Also for an allocation refused after the check.
[[noreturn]] void failMemory(const std::vector<std::size_t> &dims, std::uint64_t bytesPerElement);

// Runs `make`, reporting a refused allocation as the array it was making.
template <typename Make>
auto allocating(const std::vector<std::size_t> &dims, std::uint64_t bytesPerElement, Make make) {
  try {
    return make();
  } catch (const std::bad_alloc &) {
    failMemory(dims, bytesPerElement);
  } catch (const std::length_error &) {
    failMemory(dims, bytesPerElement);
  }
}

}  // namespace notation
