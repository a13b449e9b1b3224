/*
 * Decodes one input and holds the result, or the refusal, to the .npy contract. A refusal has to
 * be a NotationError with a reason, raised before blocks were asked for. For accepted bytes the
 * header is parsed a second time to account for the whole input. The values are then encoded as a
 * long double file, decoded again and compared with the first result.
 */
#include "npy_check.hpp"

#include <cstring>
#include <memory>
#include <vector>

#include "notation_error.hpp"
#include "npy_format.hpp"
#include "value.hpp"

namespace npyfuzz {
namespace {

using notation::NpyBlocks;

// Owns the blocks whose raw pointers the callback hands to the decoder, so it has to outlive the
// decode that fills them.
struct Decoded {
  std::vector<std::size_t> dims;
  bool complex = false;
  int allocations = 0;
  // Exactly the bytes asked for, so that a write past them is the sanitizer's.
  std::unique_ptr<std::uint8_t[]> real;
  std::unique_ptr<std::uint8_t[]> imag;
  std::size_t bytes = 0;
};

// Decodes `size` bytes held in a block of exactly that size.
void decode(const std::uint8_t *data, std::size_t size, Decoded &out) {
  notation::MemoryBudget budget(kMemoryLimit);
  notation::decodeNpy(data, size, budget, [&](const std::vector<std::size_t> &dims, bool complex) {
    ++out.allocations;
    out.dims = dims;
    out.complex = complex;
    // Ten bytes a value and part: dimensions {3, 2} give 6 elements and 60 bytes.
    out.bytes = 10 * notation::elementCount(dims);
    out.real = std::make_unique<std::uint8_t[]>(out.bytes);
    if (complex) {
      out.imag = std::make_unique<std::uint8_t[]>(out.bytes);
    }
    return NpyBlocks{out.real.get(), out.imag.get()};
  });
}

std::unique_ptr<std::uint8_t[]> copyOf(const std::uint8_t *data, std::size_t size) {
  auto copy = std::make_unique<std::uint8_t[]>(size);
  // An empty view may carry a null pointer, which memcpy must not be given even for zero bytes.
  if (size > 0) {
    std::memcpy(copy.get(), data, size);
  }
  return copy;
}

}  // namespace

std::string decodeAndCheck(std::string_view text, Outcome *outcome) {
  const auto *data = reinterpret_cast<const std::uint8_t *>(text.data());
  const std::unique_ptr<std::uint8_t[]> input = copyOf(data, text.size());
  Decoded first;
  try {
    decode(input.get(), text.size(), first);
  } catch (const notation::NotationError &error) {
    if (outcome != nullptr) {
      *outcome = "refused";
    }
    if (first.allocations != 0) {
      return "blocks were asked for before the refusal: " + error.reason() + "\n";
    }
    return error.reason().empty() ? "a refusal without a message\n" : "";
  } catch (const std::exception &error) {
    return std::string("an exception other than the notation's: ") + error.what() + "\n";
  }
  if (outcome != nullptr) {
    *outcome = first.complex ? "complex" : "real";
  }
  const notation::NpyHeader header = notation::parseNpyHeader(input.get(), text.size());
  if (first.allocations != 1 || header.dataOffset + header.dataBytes != text.size() ||
      10 * header.count != first.bytes || first.dims != notation::npyArrayDims(header)) {
    return "accepted bytes that are not one header and its data\n";
  }
  // Written back as long double and read again: the same values.
  const std::string head = notation::npyLongDoubleHeader(first.dims, first.complex);
  // A long double slot takes 16 bytes in the file but 10 in memory: 6 real values fill 96 bytes
  // here and 60 in `real`.
  const std::size_t slots = header.count * (first.complex ? 32 : 16);
  std::vector<std::uint8_t> file(head.begin(), head.end());
  file.resize(head.size() + slots);
  notation::encodeNpyValues(first.real.get(), first.imag.get(), header.count,
                            file.data() + head.size());
  Decoded second;
  try {
    decode(file.data(), file.size(), second);
  } catch (const notation::NotationError &error) {
    return "our own file of the values was refused: " + error.reason() + "\n";
  }
  // Dimensions come first: equal ones mean equal block sizes, so memcmp stays inside the second
  // blocks. Comparing bytes also tells NaN payloads and signed zeros apart.
  if (second.dims != first.dims || second.complex != first.complex ||
      (first.bytes > 0 &&
       (std::memcmp(second.real.get(), first.real.get(), first.bytes) != 0 ||
        (first.complex && std::memcmp(second.imag.get(), first.imag.get(), first.bytes) != 0)))) {
    return "the values written back read as other values\n";
  }
  return "";
}

}  // namespace npyfuzz
