/*
 * Converts and joins arrays whose numbers are all held as x87 80-bit values, whatever class they
 * carry. One table gives each class its name, host id and integer range, and convertOne rounds a
 * number to what a class can hold while leaving it in 80-bit form. concatenate collects the
 * elements, picks the joined class, settles the shape, charges the budget and allocates. Only then
 * does it move each element through convertTo into its place, so class and shape errors come
 * before the charge.
 */
#include "value.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "extended_conversion.hpp"
#include "memory_budget.hpp"
#include "notation_error.hpp"

namespace notation {
namespace {

// The two limits differ in signedness so that one row type can hold both INT64_MIN and UINT64_MAX.
struct ClassInfo {
  ValueClass valueClass;
  const char *name;
  mxClassID id;
  std::int64_t lowest;  // integer classes: the saturation range
  std::uint64_t highest;
};

// Extended and Object share mxUNKNOWN_CLASS, so the host id alone cannot tell them apart.
const ClassInfo kClasses[] = {
    {ValueClass::Double, "double", mxDOUBLE_CLASS, 0, 0},
    {ValueClass::Single, "single", mxSINGLE_CLASS, 0, 0},
    {ValueClass::Int8, "int8", mxINT8_CLASS, -128, 127},
    {ValueClass::Uint8, "uint8", mxUINT8_CLASS, 0, 255},
    {ValueClass::Int16, "int16", mxINT16_CLASS, -32768, 32767},
    {ValueClass::Uint16, "uint16", mxUINT16_CLASS, 0, 65535},
    {ValueClass::Int32, "int32", mxINT32_CLASS, INT32_MIN, INT32_MAX},
    {ValueClass::Uint32, "uint32", mxUINT32_CLASS, 0, UINT32_MAX},
    {ValueClass::Int64, "int64", mxINT64_CLASS, INT64_MIN, INT64_MAX},
    {ValueClass::Uint64, "uint64", mxUINT64_CLASS, 0, UINT64_MAX},
    {ValueClass::Logical, "logical", mxLOGICAL_CLASS, 0, 1},
    {ValueClass::Char, "char", mxCHAR_CLASS, 0, 65535},
    {ValueClass::Extended, "extended", mxUNKNOWN_CLASS, 0, 0},
    {ValueClass::Cell, "cell", mxCELL_CLASS, 0, 0},
    {ValueClass::Struct, "struct", mxSTRUCT_CLASS, 0, 0},
    {ValueClass::FunctionHandle, "function_handle", mxFUNCTION_CLASS, 0, 0},
    {ValueClass::Object, "object", mxUNKNOWN_CLASS, 0, 0},
};

// Searches by value, so the order of the rows is free. A class without a row would be taken for
// double, so a new enumerator needs a row of its own.
const ClassInfo &info(ValueClass valueClass) {
  for (const ClassInfo &entry : kClasses) {
    if (entry.valueClass == valueClass) {
      return entry;
    }
  }
  return kClasses[0];
}

// The result is again an 80-bit value, but one the target class can represent: the trip through
// double or single drops the extra significand bits. Integer classes and char share the default
// path and take their limits from the table, so 300 becomes 127 for int8.
Ext80 convertOne(const Ext80 &value, ValueClass target) {
  switch (target) {
    case ValueClass::Double:
      return extendedFromDouble(extendedToDouble(value));
    case ValueClass::Single:
      return extendedFromSingle(extendedToSingle(value));
    case ValueClass::Logical:
      if (isUnordered(value)) {
        throw NotationError("NaN cannot be converted to logical");
      }
      // Logical tests for zero instead of rounding into 0..1: 0.25 must give 1, while rounding
      // would give 0.
      return extendedFromDouble(isZero(value) ? 0 : 1);
    case ValueClass::Extended:
      return value;
    default:
      break;
  }
  const ClassInfo &range = info(target);
  return roundIntoRange(value, range.lowest, range.highest);
}

// Values whose bit pattern must survive unchanged: extended to extended.
Ext80 convertBits(const Ext80 &bits, ValueClass from, ValueClass target) {
  // Any class passes unchanged into Extended, because the model already holds its values widened.
  // An unchanged class needs no second rounding.
  if (from == target || target == ValueClass::Extended) {
    return bits;
  }
  return convertOne(bits, target);
}

}  // namespace

const char *className(ValueClass valueClass) {
  return info(valueClass).name;
}

mxClassID hostClassId(ValueClass valueClass) {
  return info(valueClass).id;
}

// Relies on the enumerators' order: Double up to Extended must stay together, ahead of Cell.
bool isNumericClass(ValueClass valueClass) {
  return valueClass <= ValueClass::Extended;
}

// Int8 to Uint64 must stay contiguous in the enumeration for this range test.
bool isIntegerClass(ValueClass valueClass) {
  return valueClass >= ValueClass::Int8 && valueClass <= ValueClass::Uint64;
}

std::size_t elementCount(const std::vector<std::size_t> &dims) {
  return checkedElementCount(dims).value_or(SIZE_MAX);
}

// {3} becomes {3, 1} and {2, 3, 1, 1} becomes {2, 3}, while {4, 1} keeps its trailing 1. An inner
// 1, as in {2, 1, 3}, stays too.
std::vector<std::size_t> matlabDims(std::vector<std::size_t> dims) {
  while (dims.size() < 2) {
    dims.push_back(1);
  }
  while (dims.size() > 2 && dims.back() == 1) {
    dims.pop_back();
  }
  return dims;
}

// The bits are stored as given, without convertOne, so the caller passes a value the class can
// represent.
Value scalar(ValueClass valueClass, const Ext80 &bits) {
  Value value;
  value.valueClass = valueClass;
  value.dims = {1, 1};
  value.real = {bits};
  return value;
}

Value filledArray(ValueClass valueClass, const std::vector<std::size_t> &dims, double fill) {
  Value value;
  value.valueClass = valueClass;
  value.dims = dims;
  // The fill is converted once and then copied, so it follows convertOne's rules: 300 fills an
  // int8 array with 127, and NaN for logical throws.
  value.real.assign(elementCount(dims), convertOne(extendedFromDouble(fill), valueClass));
  return value;
}

namespace {

void checkConvertible(const Value &value, ValueClass target) {
  if (!isNumericClass(value.valueClass)) {
    throw NotationError(std::string("cannot convert ") + className(value.valueClass) + " to " +
                        className(target));
  }
  // This can also stop a concatenation: char outranks double in joinedClass, so a complex double
  // beside a char element is refused here.
  if (value.complex && (target == ValueClass::Logical || target == ValueClass::Char)) {
    throw NotationError(std::string("complex values cannot be converted to ") + className(target));
  }
  if (value.sparse && target != ValueClass::Double && target != ValueClass::Logical) {
    throw NotationError("sparse arrays convert only to double or logical");
  }
}

}  // namespace

Value convertTo(Value value, ValueClass target) {
  checkConvertible(value, target);
  // The source class is saved before it is overwritten, since convertBits needs both. For a real
  // value the imaginary loop runs over an empty vector.
  const ValueClass from = value.valueClass;
  value.valueClass = target;
  for (Ext80 &bits : value.real) {
    bits = convertBits(bits, from, target);
  }
  for (Ext80 &bits : value.imag) {
    bits = convertBits(bits, from, target);
  }
  return value;
}

namespace {

using BracketRows = std::vector<std::vector<Value>>;

// Every element of the brackets, each a two-dimensional numeric array.
std::vector<const Value *> bracketElements(const BracketRows &rows) {
  // The pointers refer into `rows`, so they hold only while its vectors are left alone. The check
  // for two dimensions lets later code read dims[0] and dims[1] directly.
  std::vector<const Value *> all;
  for (const auto &row : rows) {
    for (const Value &element : row) {
      if (!isNumericClass(element.valueClass) || element.sparse) {
        throw NotationError(std::string("cannot put ") + className(element.valueClass) +
                            (element.sparse ? " (sparse)" : "") + " values in brackets");
      }
      if (element.dims.size() != 2) {
        throw NotationError("brackets take two-dimensional arrays only");
      }
      all.push_back(&element);
    }
  }
  return all;
}

// The class the elements join in: extended > integer > single > char > double >
// logical, the first element of the highest rank deciding among integers.
ValueClass joinedClass(const std::vector<const Value *> &all) {
  ValueClass target = ValueClass::Logical;
  int rank = 0;
  for (const Value *element : all) {
    const ValueClass c = element->valueClass;
    const int r = c == ValueClass::Extended ? 5
                  : isIntegerClass(c)       ? 4
                  : c == ValueClass::Single ? 3
                  : c == ValueClass::Char   ? 2
                  : c == ValueClass::Double ? 1
                                            : 0;
    // The strict comparison keeps the earlier element on a tie: int8 followed by int16 joins as
    // int8, and the reverse order as int16. Logical remains only when no element ranks above it.
    if (r > rank) {
      rank = r;
      target = c;
    }
  }
  return target;
}

// Only 0x0 counts as []. A 1x0 element still takes part, and its height must agree with its row.
bool isEmptyMatrix(const Value &element) {
  return element.dims[0] == 0 && element.dims[1] == 0;
}

// Each row's height and the columns every row with an element has, checked
// before any value is copied; [] elements take no part. Empty `heights` when
// no row has an element.
struct BracketShape {
  std::vector<std::size_t> heights;  // one per row, 0 for a row of [] only
  std::size_t columns = 0;
  std::size_t rows() const {
    std::size_t total = 0;
    for (std::size_t height : heights) {
      total += height;
    }
    return total;
  }
};

BracketShape bracketShape(const BracketRows &rows, ValueClass target) {
  BracketShape shape;
  shape.heights.assign(rows.size(), 0);
  std::vector<std::size_t> widths;  // of the rows with an element
  for (std::size_t r = 0; r < rows.size(); ++r) {
    std::size_t width = 0;
    // A flag is needed because a width of 0 does not mean an empty row: a lone 1x0 element gives
    // height 1 and width 0, and that width must still match the other rows.
    bool first = true;
    for (const Value &element : rows[r]) {
      if (isEmptyMatrix(element)) {
        continue;
      }
      checkConvertible(element, target);
      if (first) {
        shape.heights[r] = element.dims[0];
        first = false;
      } else if (element.dims[0] != shape.heights[r]) {
        throw NotationError("elements of a bracket row must have the same number of rows");
      }
      width += element.dims[1];
    }
    // A row of [] only adds no width, so it cannot clash with the others. Its height stays 0 and
    // it takes no space in the result.
    if (!first) {
      widths.push_back(width);
    }
  }
  if (widths.empty()) {
    shape.heights.clear();
    return shape;
  }
  shape.columns = widths[0];
  for (std::size_t width : widths) {
    if (width != shape.columns) {
      throw NotationError("bracket rows must have the same number of columns");
    }
  }
  return shape;
}

// Each row's elements side by side, the rows one above the other, each
// converted to the result's class; a real element in a complex result gets
// zero imaginary parts.
void placeElements(BracketRows &rows, const BracketShape &shape, Value &result) {
  const Ext80 zero = convertOne(extendedFromDouble(0), result.valueClass);
  const std::size_t totalRows = result.dims[0];
  std::size_t rowOffset = 0;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    std::size_t columnOffset = 0;
    for (Value &element : rows[r]) {
      if (isEmptyMatrix(element)) {
        continue;
      }
      // The element is moved from here, so its size is read from `converted` afterwards. The
      // caller's rows are used up by this function.
      const Value converted = convertTo(std::move(element), result.valueClass);
      for (std::size_t column = 0; column < converted.dims[1]; ++column) {
        for (std::size_t i = 0; i < converted.dims[0]; ++i) {
          const std::size_t from = i + converted.dims[0] * column;
          // Storage is column by column. In a 2x2 result, a scalar placed second in the second row
          // has rowOffset 1 and columnOffset 1, so it goes to 1 + 0 + 2 * (1 + 0) = 3, the last
          // element.
          const std::size_t to = rowOffset + i + totalRows * (columnOffset + column);
          result.real[to] = converted.real[from];
          if (result.complex) {
            result.imag[to] = converted.complex ? converted.imag[from] : zero;
          }
        }
      }
      columnOffset += converted.dims[1];
    }
    rowOffset += shape.heights[r];
  }
}

}  // namespace

Value concatenate(std::vector<std::vector<Value>> rows, MemoryBudget &budget) {
  const std::vector<const Value *> all = bracketElements(rows);
  const ValueClass target = joinedClass(all);
  const bool complex =
      std::any_of(all.begin(), all.end(), [](const Value *element) { return element->complex; });
  if (all.empty()) {
    return filledArray(ValueClass::Double, {0, 0}, 0);
  }
  const BracketShape shape = bracketShape(rows, target);
  // Elements exist but all are 0x0. The result is then 0x0 too, yet keeps the joined class: two
  // empty single arrays give an empty single.
  if (shape.heights.empty()) {
    return convertTo(filledArray(ValueClass::Double, {0, 0}, 0), target);
  }
  // The result is charged before any value is copied.
  Value result;
  result.valueClass = target;
  result.complex = complex;
  result.dims = {shape.rows(), shape.columns};
  const std::uint64_t bytesPerElement = complex ? 2 * kWidenedBytes : kWidenedBytes;
  budget.charge(result.dims, bytesPerElement);
  allocating(result.dims, bytesPerElement, [&] {
    result.real.resize(shape.rows() * shape.columns);
    if (complex) {
      result.imag.resize(shape.rows() * shape.columns);
    }
    return 0;
  });
  placeElements(rows, shape, result);
  return result;
}

}  // namespace notation
