/*
 * Builds host arrays from a tree of Values. makeArray wraps makeEachArray so that a refused
 * allocation becomes the memory message, and makeEachArray goes back to makeArray for what a cell,
 * struct or object holds, so the message gives the dimensions of the innermost array being made.
 * That error passes the outer levels unchanged, since they catch other types. readOperand puts the
 * evaluator in front and gives a column to an error that has none.
 */
#include "host_array.hpp"

#include <cstdint>
#include <cstring>
#include <utility>

#include "class_elements.hpp"
#include "evaluator.hpp"
#include "extended_conversion.hpp"
#include "memory_budget.hpp"
#include "notation_error.hpp"

namespace notation {
namespace {

using mexhost::ArrayPtr;

// Each array is held as it is made, so a refused allocation part of the way
// through releases what was made before it.

// An object of class `className` on a 1x1 struct whose field "extended" holds
// `field` (or is unset when null).
ArrayPtr makeObject(const char *className, ArrayPtr field) {
  const char *name = "extended";
  ArrayPtr structure(mxCreateStructMatrix(1, 1, 1, &name));
  if (field) {
    mxSetFieldByNumber(structure.get(), 0, 0, field.release());
  }
  return ArrayPtr(mexhost::createObject(className, structure.release()));
}

// Puts the ten bytes of a value on a new first dimension: a 3x4 value becomes 10x3x4 int8 storage.
// A value with no dimensions is stored as 10x1, as a host array has at least two.
ArrayPtr makeExtendedObject(const Value &value) {
  std::vector<mwSize> storageDims{10};
  storageDims.insert(storageDims.end(), value.dims.begin(), value.dims.end());
  if (storageDims.size() < 2) {
    storageDims.push_back(1);
  }
  ArrayPtr storage(mxCreateNumericArray(storageDims.size(), storageDims.data(), mxINT8_CLASS,
                                        value.complex ? mxCOMPLEX : mxREAL));
  // An empty vector may give a null pointer from data(), which memcpy must not get even for zero
  // bytes.
  if (!value.real.empty()) {
    std::memcpy(mxGetData(storage.get()), value.real.data(), value.real.size() * sizeof(Ext80));
  }
  if (value.complex && !value.imag.empty()) {
    std::memcpy(mxGetImagData(storage.get()), value.imag.data(), value.imag.size() * sizeof(Ext80));
  }
  return makeObject("extended", std::move(storage));
}

// Two passes over the column-major values: the first sizes the sparse array, the second fills it.
// The first counts 80-bit nonzeros while the second drops what has become zero as a double, so the
// count is an upper bound and jc[columns] holds the number stored.
ArrayPtr makeSparse(const Value &value) {
  const std::size_t rows = value.dims[0];
  const std::size_t columns = value.dims[1];
  std::size_t stored = 0;
  for (std::size_t i = 0; i < value.real.size(); ++i) {
    if (!isZero(value.real[i]) || (value.complex && !isZero(value.imag[i]))) {
      ++stored;
    }
  }
  ArrayPtr array(mxCreateSparse(rows, columns, stored, value.complex ? mxCOMPLEX : mxREAL));
  double *pr = mxGetPr(array.get());
  double *pi = mxGetPi(array.get());
  mwIndex *ir = mxGetIr(array.get());
  mwIndex *jc = mxGetJc(array.get());
  std::size_t next = 0;
  for (std::size_t column = 0; column < columns; ++column) {
    // Where this column starts in pr and ir. A 3x2 value with nonzeros in rows 0 and 2 of its
    // first column and row 1 of its second gives jc 0, 2, 3 and ir 0, 2, 1.
    jc[column] = next;
    for (std::size_t row = 0; row < rows; ++row) {
      const std::size_t i = row + rows * column;
      const double re = extendedToDouble(value.real[i]);
      const double im = value.complex ? extendedToDouble(value.imag[i]) : 0.0;
      if (re != 0 || im != 0) {
        pr[next] = re;
        if (pi != nullptr) {
          pi[next] = im;
        }
        ir[next] = row;
        ++next;
      }
    }
  }
  jc[columns] = next;
  return array;
}

ArrayPtr makeEachArray(const Value &value) {
  switch (value.valueClass) {
    case ValueClass::Extended:
      return makeExtendedObject(value);
    case ValueClass::Cell: {
      ArrayPtr cell(mxCreateCellArray(value.dims.size(), value.dims.data()));
      for (std::size_t i = 0; i < value.children.size(); ++i) {
        // The cell owns the child once it is set, hence the release; if a later child fails, the
        // earlier ones go with the cell.
        mxSetCell(cell.get(), i, makeArray(value.children[i]).release());
      }
      return cell;
    }
    case ValueClass::Struct: {
      const char *field = value.name.c_str();
      // An empty name stands for a struct without fields, still 1x1, and then no child is looked
      // at.
      ArrayPtr structure(mxCreateStructMatrix(1, 1, value.name.empty() ? 0 : 1, &field));
      if (!value.name.empty()) {
        mxSetFieldByNumber(structure.get(), 0, 0, makeArray(value.children.at(0)).release());
      }
      return structure;
    }
    case ValueClass::Object:
      return makeObject(value.name.c_str(),
                        value.children.empty() ? nullptr : makeArray(value.children[0]));
    case ValueClass::FunctionHandle:
      return ArrayPtr(mexhost::createFunctionHandle(value.name.c_str()));
    default:
      break;
  }
  if (value.sparse) {
    return makeSparse(value);
  }
  const mxClassID id = hostClassId(value.valueClass);
  ArrayPtr array;
  if (value.valueClass == ValueClass::Logical) {
    array.reset(mxCreateLogicalArray(value.dims.size(), value.dims.data()));
  } else if (value.valueClass == ValueClass::Char) {
    array.reset(mxCreateCharArray(value.dims.size(), value.dims.data()));
  } else {
    array.reset(mxCreateNumericArray(value.dims.size(), value.dims.data(), id,
                                     value.complex ? mxCOMPLEX : mxREAL));
  }
  if (!value.real.empty()) {
    fillBlock(mxGetData(array.get()), value.valueClass, value.real);
    if (value.complex) {
      fillBlock(mxGetImagData(array.get()), value.valueClass, value.imag);
    }
  }
  return array;
}

}  // namespace

mexhost::ArrayPtr makeArray(const Value &value) {
  // Counts widened values whatever the class, so a refused 3x4 uint8 array is reported as 120
  // bytes.
  const std::uint64_t bytesPerElement = value.complex ? 2 * kWidenedBytes : kWidenedBytes;
  return allocating(value.dims, bytesPerElement, [&] { return makeEachArray(value); });
}

mexhost::ArrayPtr readOperand(std::string_view text, std::uint64_t memoryLimit, FileAccess files) {
  const Value value = evaluateOperand(text, memoryLimit, files);
  try {
    return makeArray(value);
  } catch (const NotationError &error) {
    // An error that already has its column goes on as it is; one without gets offset 0, which
    // reads as column 1.
    if (error.column()) {
      throw;
    }
    failAt(0, error.reason());
  }
}

}  // namespace notation
