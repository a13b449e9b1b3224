// The notation's own model of an operand before it becomes a host array. Every
// number, whatever its class, is held as the x87 80-bit value it stands for:
// doubles, singles and all integer classes up to 64 bits fit exactly, and
// extended values keep their exact bit pattern (signalling NaNs, unnormals).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "extended_bits.hpp"
#include "memory_budget.hpp"
#include "mex.h"

namespace notation {

enum class ValueClass {
  Double,
  Single,
  Int8,
  Uint8,
  Int16,
  Uint16,
  Int32,
  Uint32,
  Int64,
  Uint64,
  Logical,
  Char,
  Extended,  // becomes an extended object
  Cell,
  Struct,
  FunctionHandle,
  Object,
};

struct Value {
  ValueClass valueClass = ValueClass::Double;
  std::vector<std::size_t> dims{0, 0};
  std::vector<Ext80> real;
  std::vector<Ext80> imag;  // as many as real when complex, else empty
  bool complex = false;
  bool sparse = false;
  // Cell: the elements. Struct and Object: the one field's value, if set.
  std::vector<Value> children;
  // Struct: the field name (empty: no field). Object: the class name.
  // FunctionHandle: the function name.
  std::string name;
};

// "double", "int8", ... as MATLAB's class() names them; "extended" for Extended.
const char *className(ValueClass valueClass);
// The host's class of a numeric, logical or char value.
mxClassID hostClassId(ValueClass valueClass);
bool isNumericClass(ValueClass valueClass);  // numeric, logical, char or extended
bool isIntegerClass(ValueClass valueClass);

// SIZE_MAX when the product does not fit in 64 bits (no vector holds that many).
std::size_t elementCount(const std::vector<std::size_t> &dims);
// MATLAB's shape rules: at least two entries, trailing ones past the second dropped.
std::vector<std::size_t> matlabDims(std::vector<std::size_t> dims);

// A 1x1 array of `valueClass` holding `bits`.
Value scalar(ValueClass valueClass, const Ext80 &bits);
// A numeric array of `valueClass` with every element `fill`.
Value filledArray(ValueClass valueClass, const std::vector<std::size_t> &dims, double fill);

// Converts as MATLAB does: single rounds to nearest, integer classes round half
// away from zero and saturate (NaN gives 0), logical refuses NaN and complex
// values. To Extended the values are widened exactly. Throws NotationError.
Value convertTo(Value value, ValueClass target);

// Horizontal concatenation of each row, then vertical of the rows, with
// MATLAB's choice of result class (extended wins over every plain class). The
// result is charged to `budget`.
Value concatenate(std::vector<std::vector<Value>> rows, MemoryBudget &budget);

}  // namespace notation
