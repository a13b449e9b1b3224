// numpy's .npy format on bytes in memory: the bounded header reader, the
// decoding of the element types we take into 80-bit values, and the writing of
// long double files. numpy's long double is, on x86-64 Linux, the x87 value in
// the low 10 bytes of a 16-byte slot, whatever the other 6 hold; `<f16` names
// no format, so IEEE binary128 files from other machines read as garbage that
// no byte tells apart.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "memory_budget.hpp"

namespace notation {

// The element types the reader takes. Complex types hold two parts a slot.
enum class NpyType {
  LongDouble,         // <f16
  ComplexLongDouble,  // <c32
  Double,             // <f8
  ComplexDouble,      // <c16
  Single,             // <f4
  ComplexSingle,      // <c8
  Int8,               // |i1
  Uint8,              // |u1
  Int16,              // <i2
  Uint16,             // <u2
  Int32,              // <i4
  Uint32,             // <u4
  Int64,              // <i8
  Uint64,             // <u8
};

// The header's longest text we read: what a version 1.0 file can hold. Every
// header of a type we take is far shorter.
constexpr std::size_t kNpyMaxHeaderBytes = 65535;
// numpy's own limit on the number of dimensions.
constexpr std::size_t kNpyMaxDims = 64;

struct NpyHeader {
  NpyType type = NpyType::Double;
  bool fortranOrder = false;
  std::vector<std::size_t> shape;  // as the file gives it; empty for a 0-d array
  std::size_t dataOffset = 0;      // where the elements start
  std::size_t count = 0;           // elements
  std::uint64_t dataBytes = 0;     // count times the slot size
};

bool isComplexType(NpyType type);
std::size_t slotBytes(NpyType type);

// Reads the header from the first `size` bytes of a file; throws
// NotationError naming the problem (never reading past `size`).
NpyHeader parseNpyHeader(const std::uint8_t *bytes, std::size_t size);

// The array's dimensions as the class holds them: at least two, trailing ones
// past the second dropped, so a 0-d array is 1x1 and a 1-d array of n
// elements a column n x 1.
std::vector<std::size_t> npyArrayDims(const NpyHeader &header);

// The count elements at `data`, in the file's order, as 10-byte values in
// column-major order of npyArrayDims into `real` (and `imag` for a complex
// type). Every element of the types taken widens exactly.
void decodeNpyValues(const NpyHeader &header, const std::uint8_t *data, std::uint8_t *real,
                     std::uint8_t *imag);

// Where decodeNpy puts the values: blocks of count times 10 bytes (imag null
// for a real array).
struct NpyBlocks {
  std::uint8_t *real = nullptr;
  std::uint8_t *imag = nullptr;
};
using NpyAllocate = std::function<NpyBlocks(const std::vector<std::size_t> &dims, bool complex)>;

// A whole file's bytes: checks the header, that the data fills the rest
// exactly and that the values fit the budget, then asks `allocate` for the
// blocks and decodes into them. Throws NotationError naming the problem.
void decodeNpy(const std::uint8_t *bytes, std::size_t size, MemoryBudget &budget,
               const NpyAllocate &allocate);

// The header of a Fortran-order `<f16` (or `<c32`) file of these dimensions,
// in version 1.0 padded with blanks to a multiple of 64 bytes.
std::string npyLongDoubleHeader(const std::vector<std::size_t> &dims, bool complex);

// `count` values (10 bytes each, column-major) as the file's slots: 16 bytes
// a part, the 6 above each value zero, real and imaginary parts interleaved
// when imag is not null. `slots` holds count times 16 (or 32) bytes.
void encodeNpyValues(const std::uint8_t *real, const std::uint8_t *imag, std::size_t count,
                     std::uint8_t *slots);

}  // namespace notation
