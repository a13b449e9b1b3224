/*
 * Writes extended-precision numbers into a raw block as elements of a class chosen at run time.
 * The switch in fillBlock turns the class into a C++ type, fillData walks the values in order, and
 * elementOf converts each one. Nothing is rounded to the class or range-checked here, so the
 * values must fit it beforehand, and the block must have room for all of them.
 */
#include "class_elements.hpp"

#include <cstdint>
#include <type_traits>

#include "extended_conversion.hpp"

namespace notation {
namespace {

// Every value already holds a number of the class, so each conversion is
// exact: a single's value through the single store, whole numbers through the
// double store (exact up to 2^53) or, wider, through their magnitude.
template <typename T>
T elementOf(const Ext80 &value) {
  if constexpr (std::is_same_v<T, float>) {
    return extendedToSingle(value);
  } else if constexpr (std::is_same_v<T, double>) {
    return extendedToDouble(value);
  } else if constexpr (sizeof(T) < 8) {
    // Whole numbers of up to 32 bits fit a double exactly, so the cast loses nothing.
    return static_cast<T>(extendedToDouble(value));
  } else {
    const std::uint64_t magnitude = wholeMagnitude(value).value_or(0);
    // Negating in unsigned arithmetic wraps instead of overflowing, so a magnitude of 2^63 still
    // gives the lowest int64.
    return static_cast<T>(decodeExtended(value).negative ? 0 - magnitude : magnitude);
  }
}

template <typename T>
void fillData(void *block, const std::vector<Ext80> &values) {
  auto *out = static_cast<T *>(block);
  for (std::size_t i = 0; i < values.size(); ++i) {
    out[i] = elementOf<T>(values[i]);
  }
}

}  // namespace

void fillBlock(void *block, ValueClass valueClass, const std::vector<Ext80> &values) {
  switch (valueClass) {
    case ValueClass::Double:
      return fillData<double>(block, values);
    case ValueClass::Single:
      return fillData<float>(block, values);
    case ValueClass::Int8:
      return fillData<std::int8_t>(block, values);
    case ValueClass::Uint8:
      return fillData<std::uint8_t>(block, values);
    case ValueClass::Int16:
      return fillData<std::int16_t>(block, values);
    case ValueClass::Uint16:
      return fillData<std::uint16_t>(block, values);
    case ValueClass::Int32:
      return fillData<std::int32_t>(block, values);
    case ValueClass::Uint32:
      return fillData<std::uint32_t>(block, values);
    case ValueClass::Int64:
      return fillData<std::int64_t>(block, values);
    case ValueClass::Uint64:
      return fillData<std::uint64_t>(block, values);
    case ValueClass::Logical:
      return fillData<mxLogical>(block, values);
    case ValueClass::Char:
      return fillData<mxChar>(block, values);
    // A class without plain elements leaves the block untouched.
    default:
      break;
  }
}

}  // namespace notation
