/*
 * Converts and joins the notation's values. Numbers of each class are held as 80-bit patterns, so
 * a conversion goes out to long double, through the rounding and range rules of the target class
 * in convertOne, and back to bits. The class table supplies names, host ids and ranges.
 * concatenate builds on convertTo: it settles one class for the whole bracket first, then converts
 * the elements, joins them into rows and stacks the rows.
 */
#include "value.hpp"

#include <cmath>
#include <cstring>
#include <limits>

#include "notation_error.hpp"

namespace notation {
namespace {

// The limits are read only by the last part of convertOne, for integer classes and char; classes
// with a case of their own there, such as double and logical, never reach them.
struct ClassInfo {
  ValueClass valueClass;
  const char *name;
  mxClassID id;
  long double min;  // integer classes: the saturation range
  long double max;
};

// The int64 and uint64 limits, 2^63 - 1 and 2^64 - 1, need up to 64 significant bits, so they are
// exact only where long double carries that many.
constexpr long double kTwo63 = 9223372036854775808.0L;
constexpr long double kTwo64 = 18446744073709551616.0L;

const ClassInfo kClasses[] = {
    {ValueClass::Double, "double", mxDOUBLE_CLASS, 0, 0},
    {ValueClass::Single, "single", mxSINGLE_CLASS, 0, 0},
    {ValueClass::Int8, "int8", mxINT8_CLASS, -128, 127},
    {ValueClass::Uint8, "uint8", mxUINT8_CLASS, 0, 255},
    {ValueClass::Int16, "int16", mxINT16_CLASS, -32768, 32767},
    {ValueClass::Uint16, "uint16", mxUINT16_CLASS, 0, 65535},
    {ValueClass::Int32, "int32", mxINT32_CLASS, -2147483648.0L, 2147483647.0L},
    {ValueClass::Uint32, "uint32", mxUINT32_CLASS, 0, 4294967295.0L},
    {ValueClass::Int64, "int64", mxINT64_CLASS, -kTwo63, kTwo63 - 1},
    {ValueClass::Uint64, "uint64", mxUINT64_CLASS, 0, kTwo64 - 1},
    {ValueClass::Logical, "logical", mxLOGICAL_CLASS, 0, 1},
    {ValueClass::Char, "char", mxCHAR_CLASS, 0, 65535},
    {ValueClass::Extended, "extended", mxUNKNOWN_CLASS, 0, 0},
    {ValueClass::Cell, "cell", mxCELL_CLASS, 0, 0},
    {ValueClass::Struct, "struct", mxSTRUCT_CLASS, 0, 0},
    {ValueClass::FunctionHandle, "function_handle", mxFUNCTION_CLASS, 0, 0},
    {ValueClass::Object, "object", mxUNKNOWN_CLASS, 0, 0},
};

// Finds the row by its key, so the order of the table is free; a class without a row gets the
// first one, double.
const ClassInfo &info(ValueClass valueClass) {
  for (const ClassInfo &entry : kClasses) {
    if (entry.valueClass == valueClass) {
      return entry;
    }
  }
  return kClasses[0];
}

bool isNaN(long double value) {
  return value != value;
}

// Gives the nearest value the target class can hold, still as a long double. The casts for double
// and single are there to drop the extra precision. Integers and char round, then saturate: for
// int8, 300 becomes 127 and -200 becomes -128. NaN becomes 0 for them but is an error for logical.
long double convertOne(long double value, ValueClass target) {
  switch (target) {
    case ValueClass::Double:
      return static_cast<double>(value);
    case ValueClass::Single:
      return static_cast<float>(value);
    case ValueClass::Logical:
      if (isNaN(value)) {
        throw NotationError("NaN cannot be converted to logical");
      }
      return value != 0 ? 1 : 0;
    case ValueClass::Extended:
      return value;
    default:
      break;
  }
  const ClassInfo &range = info(target);
  if (isNaN(value)) {
    return 0;
  }
  // Halves go away from zero, 2.5 to 3 and -2.5 to -3. Rounding comes before the range test, so
  // 127.4 is 127 for int8 without being clamped.
  const long double rounded = std::round(value);
  if (rounded < range.min) {
    return range.min;
  }
  if (rounded > range.max) {
    return range.max;
  }
  return rounded;
}

// Values whose bit pattern must survive unchanged: extended to extended.
Ext80 convertBits(const Ext80 &bits, ValueClass from, ValueClass target) {
  // Skipping the trip through long double keeps details such as a NaN's payload. A value already
  // in the target class is not clamped again.
  if (from == target || target == ValueClass::Extended) {
    return bits;
  }
  return fromLongDouble(convertOne(toLongDouble(bits), target));
}

}  // namespace

const char *className(ValueClass valueClass) {
  return info(valueClass).name;
}

mxClassID hostClassId(ValueClass valueClass) {
  return info(valueClass).id;
}

bool isNumericClass(ValueClass valueClass) {
  // This test and the next compare positions in the enumeration, so a class added to ValueClass
  // must be declared on the right side of these bounds.
  return valueClass <= ValueClass::Extended;
}

bool isIntegerClass(ValueClass valueClass) {
  return valueClass >= ValueClass::Int8 && valueClass <= ValueClass::Uint64;
}

std::size_t elementCount(const std::vector<std::size_t> &dims) {
  std::size_t count = 1;
  for (std::size_t d : dims) {
    count *= d;
  }
  return count;
}

// Pads {3} to {3, 1} and cuts {2, 3, 1, 1} to {2, 3}, but keeps {2, 1} since two dimensions always
// remain.
std::vector<std::size_t> matlabDims(std::vector<std::size_t> dims) {
  while (dims.size() < 2) {
    dims.push_back(1);
  }
  while (dims.size() > 2 && dims.back() == 1) {
    dims.pop_back();
  }
  return dims;
}

Value scalar(ValueClass valueClass, const Ext80 &bits) {
  Value value;
  value.valueClass = valueClass;
  value.dims = {1, 1};
  value.real = {bits};
  return value;
}

Value filledArray(ValueClass valueClass, const std::vector<std::size_t> &dims, long double fill) {
  Value value;
  value.valueClass = valueClass;
  value.dims = dims;
  // The fill is converted once and then copied, so it follows the rules of the class: 300 fills an
  // int8 array with 127.
  value.real.assign(elementCount(dims), fromLongDouble(convertOne(fill, valueClass)));
  return value;
}

// The refusals come first, then the copy carries dimensions and flags over, and only the class and
// the element bits change. The imaginary loop does nothing when that part is empty.
Value convertTo(const Value &value, ValueClass target) {
  if (!isNumericClass(value.valueClass)) {
    throw NotationError(std::string("cannot convert ") + className(value.valueClass) + " to " +
                        className(target));
  }
  if (value.complex && (target == ValueClass::Logical || target == ValueClass::Char)) {
    throw NotationError(std::string("complex values cannot be converted to ") + className(target));
  }
  if (value.sparse && target != ValueClass::Double && target != ValueClass::Logical) {
    throw NotationError("sparse arrays convert only to double or logical");
  }
  Value result = value;
  result.valueClass = target;
  for (Ext80 &bits : result.real) {
    bits = convertBits(bits, value.valueClass, target);
  }
  for (Ext80 &bits : result.imag) {
    bits = convertBits(bits, value.valueClass, target);
  }
  return result;
}

Value concatenate(const std::vector<std::vector<Value>> &rows) {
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
      // These pointers reach into rows, which stays unchanged for the whole call.
      all.push_back(&element);
    }
  }
  ValueClass target = ValueClass::Logical;
  bool complex = false;
  int rank = 0;  // extended > integer > single > char > double > logical
  for (const Value *element : all) {
    complex = complex || element->complex;
    const ValueClass c = element->valueClass;
    const int r = c == ValueClass::Extended ? 5
                  : isIntegerClass(c)       ? 4
                  : c == ValueClass::Single ? 3
                  : c == ValueClass::Char   ? 2
                  : c == ValueClass::Double ? 1
                                            : 0;
    // Only a strictly higher rank replaces the class, so among equals the leftmost wins: int8
    // before int16 gives int8. Empty elements count too, so an empty int8 beside 2.7 gives int8 3.
    if (r > rank) {
      rank = r;
      target = c;
    }
  }
  if (all.empty()) {
    return filledArray(ValueClass::Double, {0, 0}, 0);
  }
  // Each row side by side, then the rows one above the other, all column-major.
  std::vector<Value> joinedRows;
  for (const auto &row : rows) {
    Value joined;
    joined.valueClass = target;
    joined.complex = complex;
    bool first = true;
    for (const Value &element : row) {
      // Only 0x0 is skipped; a 1x0 element still takes part in the row check below.
      if (element.dims[0] == 0 && element.dims[1] == 0) {
        continue;
      }
      // This throws when a complex element meets char, because char outranks double as the target.
      Value converted = convertTo(element, target);
      if (complex && !converted.complex) {
        // A real element gets zeros here so that real and imaginary parts stay the same length and
        // share one index.
        converted.imag.assign(converted.real.size(), fromLongDouble(convertOne(0, target)));
      }
      if (first) {
        joined.dims = converted.dims;
        first = false;
      } else if (converted.dims[0] != joined.dims[0]) {
        throw NotationError("elements of a bracket row must have the same number of rows");
      } else {
        joined.dims[1] += converted.dims[1];
      }
      // Appending is enough because columns are stored one after another and the heights agree: a
      // 2x1 of 1, 2 followed by a 2x2 of 3, 4, 5, 6 is the 2x3 of 1 to 6.
      joined.real.insert(joined.real.end(), converted.real.begin(), converted.real.end());
      joined.imag.insert(joined.imag.end(), converted.imag.begin(), converted.imag.end());
    }
    // A row of nothing but 0x0 elements is dropped, so it cannot fail the column check.
    if (!first) {
      joinedRows.push_back(std::move(joined));
    }
  }
  Value result;
  result.valueClass = target;
  result.complex = complex;
  if (joinedRows.empty()) {
    // With only 0x0 elements the result is 0x0 and real, but keeps the class chosen above.
    return convertTo(filledArray(ValueClass::Double, {0, 0}, 0), target);
  }
  const std::size_t columns = joinedRows[0].dims[1];
  std::size_t totalRows = 0;
  for (const Value &row : joinedRows) {
    if (row.dims[1] != columns) {
      throw NotationError("bracket rows must have the same number of columns");
    }
    totalRows += row.dims[0];
  }
  result.dims = {totalRows, columns};
  result.real.resize(totalRows * columns);
  if (complex) {
    result.imag.resize(totalRows * columns);
  }
  std::size_t rowOffset = 0;
  for (const Value &row : joinedRows) {
    for (std::size_t column = 0; column < columns; ++column) {
      for (std::size_t r = 0; r < row.dims[0]; ++r) {
        // Stacking cannot simply append, since each column of the result mixes rows from every
        // block. For 1, 2 above 3, 4, the 4 has rowOffset 1, r 0 and column 1: it is read from 0 +
        // 1 x 1 = 1 and written to 1 + 0 + 2 x 1 = 3.
        const std::size_t from = r + row.dims[0] * column;
        const std::size_t to = rowOffset + r + totalRows * column;
        result.real[to] = row.real[from];
        if (complex) {
          result.imag[to] = row.imag[from];
        }
      }
    }
    rowOffset += row.dims[0];
  }
  return result;
}

}  // namespace notation
