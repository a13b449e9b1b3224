/*
 * Turns an argument of a helper call into pointers to 10-byte extended values plus its dimensions,
 * and creates the storage that results are written to. takeOperand points straight into an
 * extended object's own storage, widens int64, uint64 and logical through storeInteger into blocks
 * of the call, and leaves the other classes to operandStorage. The pointers in an operand are
 * therefore borrowed and must not outlive the call. An empty operand has null blocks, so its count
 * decides whether they may be read.
 */
#include "class_operand.hpp"

#include <algorithm>
#include <cstring>

#include "class_messages.hpp"
#include "operand_intake.hpp"
#include "storage.hpp"

// Shifts the magnitude until bit 63 is set and lowers the exponent to match. For 5 the shift is
// 61, the exponent 16383 + 63 - 61 = 16385 (0x4001) and the significand 0xA000000000000000. Zero
// skips this, as the loop would never end, and stays all zero bytes apart from the sign.
void storeInteger(unsigned char *destination, bool negative, std::uint64_t magnitude) {
  unsigned char bytes[10] = {};
  if (magnitude != 0) {
    int shift = 0;
    while ((magnitude >> 63) == 0) {
      magnitude <<= 1;
      ++shift;
    }
    const unsigned exponent = 16383u + 63u - static_cast<unsigned>(shift);
    std::memcpy(bytes, &magnitude, 8);
    bytes[8] = static_cast<unsigned char>(exponent);
    bytes[9] = static_cast<unsigned char>(exponent >> 8);
  }
  if (negative) {
    bytes[9] = static_cast<unsigned char>(bytes[9] | 0x80);
  }
  std::memcpy(destination, bytes, 10);
}

void widenInt64Block(unsigned char *destination, const void *source, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    std::int64_t value;
    std::memcpy(&value, static_cast<const unsigned char *>(source) + 8 * i, 8);
    // Negating in unsigned arithmetic avoids signed overflow: INT64_MIN gives the magnitude 2^63,
    // which needs no shift.
    const auto bits = static_cast<std::uint64_t>(value);
    storeInteger(destination + 10 * i, value < 0, value < 0 ? ~bits + 1 : bits);
  }
}

void widenUint64Block(unsigned char *destination, const void *source, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    std::uint64_t value;
    std::memcpy(&value, static_cast<const unsigned char *>(source) + 8 * i, 8);
    storeInteger(destination + 10 * i, false, value);
  }
}

bool isText(const mxArray *argument, const char *name) {
  const std::size_t length = mxIsChar(argument) ? mxGetNumberOfElements(argument) : 0;
  const mxChar *text = length > 0 ? mxGetChars(argument) : nullptr;
  // The lengths are compared first, which keeps std::equal from reading past the end of `name`. An
  // argument that is not char counts as length 0.
  return std::strlen(name) == length && std::equal(text, text + length, name, [](mxChar c, char n) {
           return c == static_cast<unsigned char>(n);
         });
}

mxArray *createResultStorage(const std::vector<mwSize> &dims, bool complex) {
  std::vector<mwSize> list(dims.size() + 1);
  // The 10 bytes of a value form the first dimension, so a 2x3 result has storage of 10x2x3. With
  // no elements, no block is attached.
  list[0] = 10;
  Count count = 1;
  for (std::size_t k = 0; k < dims.size(); ++k) {
    list[k + 1] = dims[k];
    count *= static_cast<Count>(dims[k]);
  }
  mxArray *storage = createEmptyStorage();
  mxSetDimensions(storage, list.data(), static_cast<mwSize>(list.size()));
  if (count > 0) {
    attachRealBlock(storage, count * kValueBytes);
    if (complex) {
      attachImaginaryBlock(storage, count * kValueBytes);
    }
  }
  return storage;
}

namespace {

// A block of the host allocator, released with the call.
unsigned char *callBlock(Count count) {
  return static_cast<unsigned char *>(mxMalloc(static_cast<std::size_t>(count * kValueBytes)));
}

[[noreturn]] void refuseClass(const char *op, const mxArray *argument) {
  raiseClassError(op, kCannotUseClass, op, mxGetClassName(argument));
}

}  // namespace

ClassOperand takeOperand(const char *op, const mxArray *argument) {
  ClassOperand operand{};
  const mwSize k = mxGetNumberOfDimensions(argument);
  const mwSize *list = mxGetDimensions(argument);
  if (mxIsClass(argument, kExtendedName)) {
    const mxArray *storage = unwrapStorage(argument);
    const mwSize sk = mxGetNumberOfDimensions(storage);
    const mwSize *slist = mxGetDimensions(storage);
    // Drops the leading byte dimension: storage of 10x4 gives {4}, which is then padded to 4x1.
    operand.dims.assign(slist + 1, slist + sk);
    operand.re = realBlock(storage);
    operand.im = imaginaryBlock(storage);
  } else {
    operand.dims.assign(list, list + k);
  }
  while (operand.dims.size() < 2) {
    operand.dims.push_back(1);
  }
  while (operand.dims.size() > 2 && operand.dims.back() == 1) {
    operand.dims.pop_back();
  }
  operand.count = 1;
  for (mwSize d : operand.dims) {
    operand.count *= static_cast<Count>(d);
  }
  if (mxIsClass(argument, kExtendedName)) {
    if (operand.count == 0) {
      operand.re = operand.im = nullptr;
    }
    return operand;
  }
  const mxClassID id = mxGetClassID(argument);
  const bool complex = mxIsComplex(argument);
  if (id == mxINT64_CLASS || id == mxUINT64_CLASS || id == mxLOGICAL_CLASS) {
    // A sparse array stores only some of its elements, while the loops below read `count` of them.
    if (mxIsSparse(argument)) {
      refuseClass(op, argument);
    }
    if (operand.count == 0) {
      return operand;
    }
    unsigned char *re = callBlock(operand.count);
    const auto n = static_cast<std::size_t>(operand.count);
    if (id == mxLOGICAL_CLASS) {
      const mxLogical *bits = mxGetLogicals(argument);
      // Any nonzero logical byte becomes exactly 1.
      for (std::size_t i = 0; i < n; ++i) {
        storeInteger(re + 10 * i, false, bits[i] ? 1 : 0);
      }
    } else {
      const auto widen = id == mxINT64_CLASS ? widenInt64Block : widenUint64Block;
      widen(re, mxGetData(argument), n);
      if (complex) {
        unsigned char *im = callBlock(operand.count);
        widen(im, mxGetImagData(argument), n);
        operand.im = im;
      }
    }
    operand.re = re;
    return operand;
  }
  // Tested before the count, so an empty cell or struct is refused as well.
  if (wideningRow(id) == nullptr) {
    refuseClass(op, argument);
  }
  if (operand.count == 0) {
    return operand;
  }
  const mxArray *storage = operandStorage(argument);
  operand.re = realBlock(storage);
  operand.im = imaginaryBlock(storage);
  return operand;
}
