/*
 * Holds the fixed table of class names, element sizes and numeric flags, which the creation code
 * uses to size data blocks and to refuse classes.
 */
#include "class_table.hpp"

#include <array>

namespace mexhost::detail {

namespace {

// Indexed by class id; the element sizes are those the MEX interface reports.
constexpr std::array<ClassTraits, 17> kClasses = {{
    {"unknown", 0, false},
    {"cell", sizeof(void *), false},
    {"struct", sizeof(void *), false},
    {"logical", sizeof(mxLogical), false},
    {"char", sizeof(mxChar), false},
    {"void", 0, false},
    {"double", 8, true},
    {"single", 4, true},
    {"int8", 1, true},
    {"uint8", 1, true},
    {"int16", 2, true},
    {"uint16", 2, true},
    {"int32", 4, true},
    {"uint32", 4, true},
    {"int64", 8, true},
    {"uint64", 8, true},
    {"function_handle", 0, false},
}};

}  // namespace

// Ids outside the table, 17 and up, get the "unknown" entry with element size 0.
const ClassTraits &classTraits(mxClassID id) {
  const auto index = static_cast<std::size_t>(id);
  return index < kClasses.size() ? kClasses[index] : kClasses[0];
}

// Cells and structs have none despite their non-zero element size: their elements are child
// arrays.
bool hasDataBlock(mxClassID id) {
  return id == mxLOGICAL_CLASS || id == mxCHAR_CLASS || classTraits(id).numeric;
}

}  // namespace mexhost::detail
