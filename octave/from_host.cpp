#include "from_host.hpp"

#include <octave/oct.h>
#include <octave/oct-map.h>
#include <octave/ov-class.h>

#include <cstring>
#include <list>

#include "extended_storage.hpp"

namespace bridge {

namespace {

using mexhost::embed::Kind;
using mexhost::embed::Part;
using mexhost::embed::ValueClass;

static_assert(sizeof(octave_int8) == 1, "int8 storage is handed over byte for byte");

dim_vector dimensions(const std::vector<std::size_t> &list) {
  dim_vector dims;
  dims.resize(static_cast<int>(list.size()));
  for (std::size_t i = 0; i < list.size(); ++i) {
    dims(static_cast<int>(i)) = static_cast<octave_idx_type>(list[i]);
  }
  return dims;
}

// The block itself when the host lets go of it (Octave frees it with operator
// delete), else a copy.
int8NDArray int8Part(const std::string &command, mxArray_tag *array, Part part) {
  const dim_vector dims = dimensions(mexhost::embed::dimensionsOf(array));
  const auto bytes = static_cast<std::size_t>(dims.numel());
  if (mexhost::embed::bytesOf(array, part) < bytes) {
    error("%s: the result's storage is shorter than its dimensions", command.c_str());
  }
  if (bytes == mexhost::embed::bytesOf(array, part)) {
    if (void *block = mexhost::embed::releaseBlock(array, part)) {
      return int8NDArray(Array<octave_int8>(static_cast<octave_int8 *>(block), dims));
    }
  }
  int8NDArray copy(dims);
  if (bytes != 0) {
    std::memcpy(copy.fortran_vec(), mexhost::embed::dataOf(array, part), bytes);
  }
  return copy;
}

octave_value storageField(const std::string &command, mxArray_tag *storage) {
  if (mexhost::embed::dataOf(storage, Part::Imaginary) == nullptr) {
    return octave_value(int8NDArray(int8Part(command, storage, Part::Real)));
  }
  Cell parts(1, 2);
  parts(0) = octave_value(int8Part(command, storage, Part::Real));
  parts(1) = octave_value(int8Part(command, storage, Part::Imaginary));
  return octave_value(parts);
}

octave_map fieldsFromHost(const std::string &command, mxArray_tag *array, bool extended) {
  const std::vector<std::string> &names = mexhost::embed::fieldsOf(array);
  const dim_vector dims = dimensions(mexhost::embed::dimensionsOf(array));
  octave_map map(dims);
  for (std::size_t f = 0; f < names.size(); ++f) {
    Cell values(dims);
    for (octave_idx_type e = 0; e < values.numel(); ++e) {
      mxArray_tag *child = mexhost::embed::childOf(array, static_cast<std::size_t>(e), f);
      if (child == nullptr) {
        values(e) = Matrix();
      } else if (extended && f == 0 && mexhost::embed::kindOf(child) == Kind::Dense &&
                 mexhost::embed::valueClassOf(child) == ValueClass::Int8) {
        values(e) = storageField(command, child);
      } else {
        values(e) = fromHost(command, child);
      }
    }
    map.setfield(names[f], values);
  }
  return map;
}

}  // namespace

octave_value fromHost(const std::string &command, mxArray_tag *array) {
  switch (mexhost::embed::kindOf(array)) {
    case Kind::Object: {
      const std::string &name = mexhost::embed::nameOf(array);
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
      if (mexhost::embed::valueClassOf(array) == ValueClass::Int8 &&
          mexhost::embed::dataOf(array, Part::Imaginary) == nullptr) {
        return octave_value(int8Part(command, array, Part::Real));
      }
      break;
    default:
      break;
  }
  error("%s: its result has no form in Octave", command.c_str());
}

}  // namespace bridge
