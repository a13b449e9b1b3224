/*
 * Converts a result of the host into an Octave value by walking it recursively. fromHost branches
 * on the kind of array: cells, structs and objects convert their children through it again, while
 * dense arrays go by value class to a typed conversion. Those conversions meet in realPart, which
 * either takes a block out of the host array or copies it. Since a block may be gone afterwards,
 * each part is converted once and the source array is then fit only to be destroyed. What cannot
 * be represented ends in an Octave error that names the command.
 */
#include "from_host.hpp"

#include <octave/oct-map.h>
#include <octave/oct.h>
#include <octave/ov-class.h>
#include <octave/ov-cx-mat.h>
#include <octave/ov-flt-cx-mat.h>

#include <cstdint>
#include <cstring>
#include <list>

#include "extended_storage.hpp"

namespace bridge {

namespace {

using mexhost::embed::Kind;
using mexhost::embed::Part;
using mexhost::embed::ValueClass;

// realPart casts and copies host blocks straight into arrays of these types, which is only valid
// while the element sizes match.
static_assert(sizeof(octave_int8) == 1 && sizeof(octave_uint64) == 8,
              "Octave's integers are the host's, byte for byte");

// Keeps the order and number of the host's dimensions: the list {10, 3, 2} becomes 10-by-3-by-2.
dim_vector dimensions(const std::vector<std::size_t> &list) {
  dim_vector dims;
  dims.resize(static_cast<int>(list.size()));
  for (std::size_t i = 0; i < list.size(); ++i) {
    dims(static_cast<int>(i)) = static_cast<octave_idx_type>(list[i]);
  }
  return dims;
}

// A real block as Octave's array A of T: the block itself when the host lets
// go of it (Octave frees it with operator delete), else a copy.
template <typename A, typename T = typename A::element_type>
A realPart(const std::string &command, mxArray_tag *array, Part part) {
  const dim_vector dims = dimensions(mexhost::embed::dimensionsOf(array));
  const std::size_t bytes = static_cast<std::size_t>(dims.numel()) * sizeof(T);
  const std::size_t held = mexhost::embed::bytesOf(array, part);
  // Checked before either path below, since both would otherwise let Octave read past the end of
  // the block.
  if (held < bytes) {
    error("%s: the result's data is shorter than its dimensions", command.c_str());
  }
  // Only a block of exactly the needed size is handed over; a longer one is copied up to the
  // length the dimensions ask for. A 10-by-3 int8 array needs 30 bytes. If releaseBlock gives
  // null, the host keeps the block and the copy below serves.
  if (held == bytes) {
    if (void *block = mexhost::embed::releaseBlock(array, part)) {
      return A(Array<T>(static_cast<T *>(block), dims));
    }
  }
  A copy(dims);
  // An empty array may have no data pointer at all, so memcpy is not called for it.
  if (bytes != 0) {
    std::memcpy(copy.fortran_vec(), mexhost::embed::dataOf(array, part), bytes);
  }
  return copy;
}

// Octave keeps complex values interleaved: always a copy. Made as Octave's
// complex() makes them, so that zero imaginary parts stay.
template <typename V, typename C, typename R>
octave_value merged(const std::string &command, mxArray_tag *array) {
  // Both parts take their dimensions from the same host array, so one index serves both in the
  // loop.
  const R real = realPart<R>(command, array, Part::Real);
  const R imaginary = realPart<R>(command, array, Part::Imaginary);
  C values(real.dims());
  for (octave_idx_type i = 0; i < values.numel(); ++i) {
    values(i) = typename C::element_type(real(i), imaginary(i));
  }
  // The octave_value takes ownership of the new object. Building it from the array C directly
  // would let Octave narrow an all-zero imaginary part away.
  return octave_value(new V(values));
}

// Refuses on the mere presence of an imaginary block, whatever it holds. The complex int8 storage
// of an extended object does not come this way; storageField splits it into two real arrays.
template <typename A>
octave_value integers(const std::string &command, mxArray_tag *array) {
  if (mexhost::embed::dataOf(array, Part::Imaginary) != nullptr) {
    error("%s: its result is a complex integer array, which Octave does not have", command.c_str());
  }
  return octave_value(realPart<A>(command, array, Part::Real));
}

// The host's characters are 16-bit units and Octave's are bytes. A unit of 0xE9 is kept as that
// byte, while 0x100 raises an error rather than losing its high part. The quote passed at the end
// makes it a single-quoted string.
octave_value text(const std::string &command, mxArray_tag *array) {
  const auto units = realPart<Array<std::uint16_t>>(command, array, Part::Real);
  charNDArray chars(units.dims());
  for (octave_idx_type i = 0; i < chars.numel(); ++i) {
    if (units(i) > 0xFF) {
      error("%s: its result holds characters beyond one byte", command.c_str());
    }
    chars(i) = static_cast<char>(static_cast<unsigned char>(units(i)));
  }
  return octave_value(chars, '\'');
}

octave_value denseFromHost(const std::string &command, mxArray_tag *array) {
  // An imaginary block makes the result complex even if all its values are zero.
  const bool complex = mexhost::embed::dataOf(array, Part::Imaginary) != nullptr;
  switch (mexhost::embed::valueClassOf(array)) {
    case ValueClass::Double:
      return complex ? merged<octave_complex_matrix, ComplexNDArray, NDArray>(command, array)
                     : octave_value(realPart<NDArray>(command, array, Part::Real));
    case ValueClass::Single:
      return complex ? merged<octave_float_complex_matrix, FloatComplexNDArray, FloatNDArray>(
                           command, array)
                     : octave_value(realPart<FloatNDArray>(command, array, Part::Real));
    case ValueClass::Logical:
      return octave_value(realPart<boolNDArray>(command, array, Part::Real));
    case ValueClass::Char:
      return text(command, array);
    case ValueClass::Int8:
      return integers<int8NDArray>(command, array);
    case ValueClass::Uint8:
      return integers<uint8NDArray>(command, array);
    case ValueClass::Int16:
      return integers<int16NDArray>(command, array);
    case ValueClass::Uint16:
      return integers<uint16NDArray>(command, array);
    case ValueClass::Int32:
      return integers<int32NDArray>(command, array);
    case ValueClass::Uint32:
      return integers<uint32NDArray>(command, array);
    case ValueClass::Int64:
      return integers<int64NDArray>(command, array);
    case ValueClass::Uint64:
      return integers<uint64NDArray>(command, array);
  }
  error("%s: its result is of a class Octave does not have", command.c_str());
}

// Produces the layout that isComplexStorage recognizes: a plain int8 array when real, else a
// 1-by-2 cell. The two parts have equal dimensions because both take them from the one storage
// array.
octave_value storageField(const std::string &command, mxArray_tag *storage) {
  if (mexhost::embed::dataOf(storage, Part::Imaginary) == nullptr) {
    return octave_value(realPart<int8NDArray>(command, storage, Part::Real));
  }
  Cell parts(1, 2);
  parts(0) = octave_value(realPart<int8NDArray>(command, storage, Part::Real));
  parts(1) = octave_value(realPart<int8NDArray>(command, storage, Part::Imaginary));
  return octave_value(parts);
}

// The keys keep the order of the names, which fieldsFromHost relies on when it addresses a field
// by its index.
octave_fields fieldList(const std::vector<std::string> &names) {
  string_vector keys(static_cast<octave_idx_type>(names.size()));
  for (std::size_t f = 0; f < names.size(); ++f) {
    keys(static_cast<octave_idx_type>(f)) = names[f];
  }
  return octave_fields(keys);
}

octave_map fieldsFromHost(const std::string &command, mxArray_tag *array, bool extended) {
  // Every result of the plug-ins has these fields: made once.
  static const octave_fields kExtendedFields = fieldList({kExtendedClass});
  const std::vector<std::string> &names = mexhost::embed::fieldsOf(array);
  const dim_vector dims = dimensions(mexhost::embed::dimensionsOf(array));
  // The shared key list fits only an extended object with exactly this one field; other layouts
  // get a list built from their own names.
  const bool oneField = extended && names.size() == 1 && names[0] == kExtendedClass;
  octave_map map(dims, oneField ? kExtendedFields : fieldList(names));
  for (std::size_t f = 0; f < names.size(); ++f) {
    // A reference into the map, so the assignments below fill the result itself.
    Cell &values = map.contents(static_cast<octave_idx_type>(f));
    for (octave_idx_type e = 0; e < values.numel(); ++e) {
      mxArray_tag *child = mexhost::embed::childOf(array, static_cast<std::size_t>(e), f);
      // An unset field becomes an empty 0-by-0 matrix, so that each element of the map holds a
      // value.
      if (child == nullptr) {
        values(e) = Matrix();
      } else if (extended && f == 0 && mexhost::embed::kindOf(child) == Kind::Dense &&
                 mexhost::embed::valueClassOf(child) == ValueClass::Int8) {
        // Sent through fromHost instead, a complex storage array would be refused as a complex
        // integer result.
        values(e) = storageField(command, child);
      } else {
        values(e) = fromHost(command, child);
      }
    }
  }
  return map;
}

}  // namespace

// Nested cells, structs and objects come back here through their children, so an unsupported kind
// at any depth fails the whole conversion.
octave_value fromHost(const std::string &command, mxArray_tag *array) {
  switch (mexhost::embed::kindOf(array)) {
    case Kind::Object: {
      const std::string &name = mexhost::embed::nameOf(array);
      // The class name is kept for any object, with an empty parent list; only the extended class
      // gets the special treatment of its storage field.
      return octave_value(new octave_class(fieldsFromHost(command, array, name == kExtendedClass),
                                           name, std::list<std::string>()));
    }
    case Kind::Struct:
      return octave_value(fieldsFromHost(command, array, false));
    case Kind::Cell: {
      Cell cells(dimensions(mexhost::embed::dimensionsOf(array)));
      for (octave_idx_type i = 0; i < cells.numel(); ++i) {
        mxArray_tag *child = mexhost::embed::childOf(array, static_cast<std::size_t>(i), 0);
        cells(i) = child == nullptr ? octave_value(Matrix()) : fromHost(command, child);
      }
      return octave_value(cells);
    }
    case Kind::Dense:
      return denseFromHost(command, array);
    // These kinds leave the switch for the error below.
    case Kind::Sparse:
    case Kind::FunctionHandle:
      break;
  }
  error("%s: its result is of a kind the bridge does not hand to Octave", command.c_str());
}

}  // namespace bridge
