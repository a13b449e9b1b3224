/*
 * Converts an Octave value into a host array by walking it recursively: structs, old-style objects
 * and cells become host containers whose children mostly come from toHost again, while leaves
 * point at memory owned elsewhere. What a leaf points into goes onto the caller's Keep first, so
 * the Keep has to outlive the arrays built with it. Real, logical and sparse index blocks are lent
 * as they lie; complex values and text are rewritten first. argumentToHost is the entry for a
 * command's arguments and passes on to toHost everything but arrays of several objects.
 */
#include "to_host.hpp"

#include <octave/oct-map.h>
#include <octave/oct.h>
#include <octave/ov-fcn-handle.h>

#include <complex>
#include <cstdint>

#include "extended_storage.hpp"
#include "message_ids.hpp"

namespace bridge {

namespace {

using mexhost::ArrayPtr;
using mexhost::embed::ValueClass;

static_assert(sizeof(bool) == 1, "logical values are borrowed as one byte each");
// borrowSparse reinterprets Octave's index pointers as std::size_t pointers, so with 32-bit Octave
// indices two neighbouring entries would be read as one.
static_assert(sizeof(octave_idx_type) == sizeof(std::size_t),
              "sparse indices are borrowed as the host's indices");

// Empty Octave arrays may have no data at all; the host's arrays always have a block.
const unsigned char kNoValues[1] = {0};

std::vector<std::size_t> dimensions(const dim_vector &dims) {
  std::vector<std::size_t> list(static_cast<std::size_t>(dims.ndims()));
  for (std::size_t i = 0; i < list.size(); ++i) {
    list[i] = static_cast<std::size_t>(dims(static_cast<int>(i)));
  }
  return list;
}

// The real block of a borrowed array goes through this. An imaginary block does so only when the
// value is complex, because a null imaginary pointer is what the calls here pass for a real array.
const void *orNoValues(const void *data) {
  return data != nullptr ? data : kNoValues;
}

// Holds `value` (sharing, not copying, Octave's data) until the call ends.
template <typename T>
const T &kept(T value, Keep &keep) {
  // The value gets its own heap object, so the returned reference and pointers taken from it stay
  // valid when `keep` grows and moves its entries.
  auto held = std::make_shared<const T>(std::move(value));
  keep.push_back(held);
  return *held;
}

template <typename A>
ArrayPtr borrowReal(ValueClass valueClass, A array, Keep &keep) {
  // Dimensions and data are both read from the kept object, since `array` has been moved from by
  // then.
  const A &held = kept(std::move(array), keep);
  return mexhost::embed::borrowDense(valueClass, dimensions(held.dims()), orNoValues(held.data()),
                                     nullptr);
}

// Octave keeps complex values interleaved, the host in two blocks.
template <typename T, typename A>
ArrayPtr splitComplex(ValueClass valueClass, const A &array, Keep &keep) {
  const auto n = static_cast<std::size_t>(array.numel());
  // The spare element keeps data() non-null when n is 0; the host does not count it, as the
  // dimensions come from `array`. For example, {1+2i, 3+4i} gives real {1, 3, 0} and imaginary {2,
  // 4, 0}.
  std::vector<T> real(n + 1);
  std::vector<T> imaginary(n + 1);
  const std::complex<T> *values = array.data();
  for (std::size_t i = 0; i < n; ++i) {
    real[i] = values[i].real();
    imaginary[i] = values[i].imag();
  }
  const std::vector<T> &re = kept(std::move(real), keep);
  const std::vector<T> &im = kept(std::move(imaginary), keep);
  return mexhost::embed::borrowDense(valueClass, dimensions(array.dims()), re.data(), im.data());
}

// Octave's text is one byte a character, the host's two.
ArrayPtr widenText(const charNDArray &text, Keep &keep) {
  const auto n = static_cast<std::size_t>(text.numel());
  std::vector<std::uint16_t> units(n + 1);
  for (std::size_t i = 0; i < n; ++i) {
    // Going through unsigned char prevents sign extension: where char is signed, byte 0xE9 would
    // otherwise become 0xFFE9 instead of 0x00E9. Bytes are not decoded, so a UTF-8 character of
    // two bytes becomes two units.
    units[i] = static_cast<unsigned char>(text.data()[i]);
  }
  const std::vector<std::uint16_t> &held = kept(std::move(units), keep);
  return mexhost::embed::borrowDense(ValueClass::Char, dimensions(text.dims()), held.data(),
                                     nullptr);
}

// Keeps only the index lists' owner; `real` and `imaginary` must point into something the caller
// has already put in `keep`. The length reported is nzmax, the allocated slots, so both blocks
// must be at least that long.
template <typename S>
ArrayPtr borrowSparse(ValueClass valueClass, S sparse, const void *real, const void *imaginary,
                      Keep &keep) {
  const S &held = kept(std::move(sparse), keep);
  return mexhost::embed::borrowSparse(valueClass, static_cast<std::size_t>(held.rows()),
                                      static_cast<std::size_t>(held.cols()),
                                      static_cast<std::size_t>(held.nzmax()), orNoValues(real),
                                      imaginary, reinterpret_cast<const std::size_t *>(held.ridx()),
                                      reinterpret_cast<const std::size_t *>(held.cidx()));
}

ArrayPtr sparseToHost(const octave_value &value, Keep &keep) {
  // Logical is tested first because the last case would turn the values into doubles.
  if (value.islogical()) {
    const SparseBoolMatrix &held = kept(value.sparse_bool_matrix_value(), keep);
    return borrowSparse(ValueClass::Logical, held, held.data(), nullptr, keep);
  }
  if (value.iscomplex()) {
    const SparseComplexMatrix &held = kept(value.sparse_complex_matrix_value(), keep);
    // Splits every allocated slot, not just the nonzeros in use, to match the nzmax that
    // borrowSparse reports.
    const auto n = static_cast<std::size_t>(held.nzmax());
    std::vector<double> real(n + 1);
    std::vector<double> imaginary(n + 1);
    for (std::size_t i = 0; i < n; ++i) {
      real[i] = held.data()[i].real();
      imaginary[i] = held.data()[i].imag();
    }
    const std::vector<double> &re = kept(std::move(real), keep);
    const std::vector<double> &im = kept(std::move(imaginary), keep);
    return borrowSparse(ValueClass::Double, held, re.data(), im.data(), keep);
  }
  const SparseMatrix &held = kept(value.sparse_matrix_value(), keep);
  return borrowSparse(ValueClass::Double, held, held.data(), nullptr, keep);
}

ArrayPtr numericToHost(const octave_value &value, Keep &keep) {
  if (value.is_double_type()) {
    return value.iscomplex() ? splitComplex<double>(ValueClass::Double,
                                                    kept(value.complex_array_value(), keep), keep)
                             : borrowReal(ValueClass::Double, value.array_value(), keep);
  }
  if (value.is_single_type()) {
    return value.iscomplex()
               ? splitComplex<float>(ValueClass::Single,
                                     kept(value.float_complex_array_value(), keep), keep)
               : borrowReal(ValueClass::Single, value.float_array_value(), keep);
  }
  if (value.is_int8_type()) {
    return borrowReal(ValueClass::Int8, value.int8_array_value(), keep);
  }
  if (value.is_uint8_type()) {
    return borrowReal(ValueClass::Uint8, value.uint8_array_value(), keep);
  }
  if (value.is_int16_type()) {
    return borrowReal(ValueClass::Int16, value.int16_array_value(), keep);
  }
  if (value.is_uint16_type()) {
    return borrowReal(ValueClass::Uint16, value.uint16_array_value(), keep);
  }
  if (value.is_int32_type()) {
    return borrowReal(ValueClass::Int32, value.int32_array_value(), keep);
  }
  if (value.is_uint32_type()) {
    return borrowReal(ValueClass::Uint32, value.uint32_array_value(), keep);
  }
  if (value.is_int64_type()) {
    return borrowReal(ValueClass::Int64, value.int64_array_value(), keep);
  }
  // Needs no test of its own, as toHost only comes here for numeric values and the other classes
  // are handled above. A further numeric class has to be tested before this line, or it would be
  // fetched as uint64.
  return borrowReal(ValueClass::Uint64, value.uint64_array_value(), keep);
}

// The order matters: a name's position here is the number used both for map.contents() and for the
// host's field.
std::vector<std::string> fieldNames(const octave_map &map) {
  const string_vector keys = map.keys();
  std::vector<std::string> names(static_cast<std::size_t>(keys.numel()));
  for (std::size_t f = 0; f < names.size(); ++f) {
    names[f] = keys(static_cast<octave_idx_type>(f));
  }
  return names;
}

// Struct arrays and objects alike: element e's field f is contents(f)(e). An
// extended object's one field is named without asking Octave for its keys,
// which a 1-vector call would otherwise spend a good part of its time on.
ArrayPtr fieldsToHost(const std::string &command, const octave_map &map,
                      const std::string &className, Keep &keep) {
  static const std::vector<std::string> kExtendedFields{kExtendedClass};
  const bool extended = className == kExtendedClass;
  // Both tests are needed for the shortcut: an object of this class with additional fields must
  // take its names from the map, or those fields would be dropped.
  const bool oneField = extended && map.nfields() == 1 && map.isfield(kExtendedClass);
  const std::vector<std::string> names = oneField ? kExtendedFields : fieldNames(map);
  ArrayPtr array = mexhost::embed::createStruct(dimensions(map.dims()), names, className);
  for (std::size_t f = 0; f < names.size(); ++f) {
    const Cell &values = map.contents(static_cast<octave_idx_type>(f));
    for (octave_idx_type e = 0; e < values.numel(); ++e) {
      const octave_value &value = values(e);
      ArrayPtr child;
      // A complex storage value is a cell holding the real and the imaginary bytes. The two are
      // joined into one complex int8 array, with the real part's dimensions describing both
      // blocks, rather than going over as a host cell.
      if (extended && f == 0 && isComplexStorage(value)) {
        const Cell parts = value.cell_value();
        const int8NDArray &real = kept(parts(0).int8_array_value(), keep);
        const int8NDArray &imaginary = kept(parts(1).int8_array_value(), keep);
        child = mexhost::embed::borrowDense(ValueClass::Int8, dimensions(real.dims()),
                                            orNoValues(real.data()), orNoValues(imaginary.data()));
      } else {
        child = toHost(command, value, keep);
      }
      mexhost::embed::setChild(array.get(), static_cast<std::size_t>(e), f, std::move(child));
    }
  }
  return array;
}

}  // namespace

ArrayPtr toHost(const std::string &command, const octave_value &value, Keep &keep) {
  // Classdef objects are left out here and fall through to the error at the end.
  if (value.isobject() && !value.is_classdef_object()) {
    return fieldsToHost(command, value.map_value(), value.class_name(), keep);
  }
  if (value.isstruct()) {
    return fieldsToHost(command, value.map_value(), std::string(), keep);
  }
  if (value.iscell()) {
    const Cell cells = value.cell_value();
    ArrayPtr array = mexhost::embed::createCell(dimensions(cells.dims()));
    for (octave_idx_type i = 0; i < cells.numel(); ++i) {
      mexhost::embed::setChild(array.get(), static_cast<std::size_t>(i), 0,
                               toHost(command, cells(i), keep));
    }
    return array;
  }
  if (value.is_function_handle()) {
    return mexhost::embed::createFunctionHandle(value.fcn_handle_value()->fcn_name());
  }
  // Has to precede the logical and numeric tests, which a sparse value can also pass and which
  // would fetch it as a full array.
  if (value.issparse()) {
    return sparseToHost(value, keep);
  }
  if (value.is_string()) {
    return widenText(value.char_array_value(), keep);
  }
  if (value.islogical()) {
    return borrowReal(ValueClass::Logical, value.bool_array_value(), keep);
  }
  if (value.isnumeric()) {
    return numericToHost(value, keep);
  }
  // Throws, so no return follows. An unsupported value deep inside a cell or field therefore ends
  // the whole conversion.
  error_with_id((command + ":" + kValueClassId).c_str(),
                "%s: a value of class %s cannot be passed to it", command.c_str(),
                value.class_name().c_str());
}

ArrayPtr argumentToHost(const std::string &command, const octave_value &value, int position,
                        Keep &keep, std::string &refusal) {
  // Cleared first, so that a string reused from an earlier argument cannot carry its message over
  // to this one.
  refusal.clear();
  // Empty object arrays take the ordinary route too; only two or more elements are refused.
  if (!value.isobject() || value.is_classdef_object() || value.numel() <= 1) {
    return toHost(command, value, keep);
  }
  const octave_map map = value.map_value();
  const std::string dims = map.dims().str('x');
  // For a 1x3 array of class foo as the second argument of kelpin this reads "kelpin: argument 2
  // is a 1x3 array of foo objects, not one foo array."
  refusal = command + ": argument " + std::to_string(position) + " is a " + dims + " array of " +
            value.class_name() + " objects, not one " + value.class_name() + " array.";
  // Size, field names and class are real but no child is set: the elements are never converted, so
  // an unsupported value inside them raises no error here.
  ArrayPtr array =
      mexhost::embed::createStruct(dimensions(map.dims()), fieldNames(map), value.class_name());
  mexhost::embed::refuseFieldReads(array.get(), refusal);
  return array;
}

}  // namespace bridge
