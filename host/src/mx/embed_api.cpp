// Arrays for a program that embeds the host: built from its own values, with
// borrowed blocks where the layouts agree, and read back without MEX types.
#include <cstring>

#include "array.hpp"
#include "call_context.hpp"
#include "class_table.hpp"
#include "mexhost_embed.hpp"

namespace mexhost {

using detail::Array;
using detail::Block;

void destroyArray(mxArray_tag *array) {
  Array::destroy(array);
}

namespace embed {

namespace {

static_assert(sizeof(std::size_t) == sizeof(mwSize), "dimension lists are shared as they are");
static_assert(static_cast<int>(ValueClass::Uint64) == mxUINT64_CLASS &&
                  static_cast<int>(ValueClass::Logical) == mxLOGICAL_CLASS,
              "value classes are host class ids");

// The plain cast rests on the static_assert above, which ties two of the values to the host ids;
// renumbering either enum breaks it.
mxClassID classId(ValueClass valueClass) {
  return static_cast<mxClassID>(valueClass);
}

Block &partOf(Array &array, Part part) {
  return part == Part::Real ? array.real : array.imag;
}

const Block &partOf(const Array &array, Part part) {
  return part == Part::Real ? array.real : array.imag;
}

// Cells hold element e at e; structs and objects field f of element e at e * fields + f.
std::size_t childSlot(const Array &array, std::size_t element, std::size_t field) {
  // With 3 fields, field 1 of element 2 is at 2 * 3 + 1 = 7. For a cell the field is ignored.
  return array.kind == detail::Kind::Cell ? element : element * array.fieldNames.size() + field;
}

}  // namespace

// The array borrows both blocks: they are marked as not owned, so the caller's memory has to
// outlive the array. The dimensions, by contrast, are passed through dimensionList.
ArrayPtr borrowDense(ValueClass valueClass, const std::vector<std::size_t> &dims, const void *real,
                     const void *imaginary) {
  ArrayPtr array(Array::make(detail::Kind::Dense, classId(valueClass),
                             detail::dimensionList(dims.size(), dims.data())));
  // Taken from the element count after the dimension list is built, so a 2 by 3 double array gets
  // 6 * 8 = 48 bytes. The same count serves both parts.
  const std::size_t bytes =
      array->elementCount() * detail::classTraits(classId(valueClass)).elementSize;
  // The host never writes an input's blocks; the input check reads all their bytes.
  array->real = Block{const_cast<void *>(real), bytes, false};
  // A real array leaves imag as Array::make set it.
  if (imaginary != nullptr) {
    array->imag = Block{const_cast<void *>(imaginary), bytes, false};
  }
  return array;
}

// Borrows up to four blocks under the same terms as borrowDense.
ArrayPtr borrowSparse(ValueClass valueClass, std::size_t rows, std::size_t columns,
                      std::size_t nzmax, const void *real, const void *imaginary,
                      const std::size_t *rowIndex, const std::size_t *columnStart) {
  ArrayPtr array(Array::make(detail::Kind::Sparse, classId(valueClass), {rows, columns}));
  // Sized by the room for stored elements, not by rows times columns.
  const std::size_t bytes = nzmax * detail::classTraits(classId(valueClass)).elementSize;
  array->nzmax = nzmax;
  array->real = Block{const_cast<void *>(real), bytes, false};
  if (imaginary != nullptr) {
    array->imag = Block{const_cast<void *>(imaginary), bytes, false};
  }
  array->ir = Block{const_cast<std::size_t *>(rowIndex), nzmax * sizeof(mwIndex), false};
  // Column c spans columnStart[c] up to columnStart[c + 1], so 3 columns need 4 entries.
  array->jc = Block{const_cast<std::size_t *>(columnStart), (columns + 1) * sizeof(mwIndex), false};
  return array;
}

// An empty class name makes a struct, any other an object. An object's class id is
// mxUNKNOWN_CLASS, so it is recognised by its kind, and its class name is read from the array's
// name.
ArrayPtr createStruct(const std::vector<std::size_t> &dims, const std::vector<std::string> &fields,
                      const std::string &className) {
  const bool object = !className.empty();
  ArrayPtr array(Array::make(object ? detail::Kind::Object : detail::Kind::Struct,
                             object ? mxUNKNOWN_CLASS : mxSTRUCT_CLASS,
                             detail::dimensionList(dims.size(), dims.data())));
  array->fieldNames = fields;
  // One slot for each field of each element: a 2 by 2 struct with 3 fields gets 12. They start as
  // null, which childOf returns until setChild fills them.
  array->children.assign(array->elementCount() * fields.size(), nullptr);
  array->name = className;
  return array;
}

ArrayPtr createCell(const std::vector<std::size_t> &dims) {
  ArrayPtr array(Array::make(detail::Kind::Cell, mxCELL_CLASS,
                             detail::dimensionList(dims.size(), dims.data())));
  array->children.assign(array->elementCount(), nullptr);
  return array;
}

ArrayPtr createFunctionHandle(const std::string &name) {
  ArrayPtr handle(Array::make(detail::Kind::FunctionHandle, mxFUNCTION_CLASS, {1, 1}));
  handle->name = name;
  return handle;
}

// While the message is not empty, mxGetFieldByNumber, and mxGetField through it, raise it instead
// of reading. childOf does not look at it, so the embedding program can still read the fields. An
// empty message lifts the refusal.
void refuseFieldReads(mxArray_tag *array, const std::string &message) {
  array->fieldReadRefusal = message;
}

// Takes ownership of the value. It is released from its ArrayPtr only after the slot check, so
// when this throws the ArrayPtr still holds the value and disposes of it.
void setChild(mxArray_tag *array, std::size_t element, std::size_t field, ArrayPtr value) {
  const std::size_t slot = childSlot(*array, element, field);
  if (slot >= array->children.size()) {
    throw std::out_of_range("mexhost: no such field or cell");
  }
  array->adoptChild(slot, value.release());
}

// Needs embed's Kind and detail::Kind to number their values alike.
Kind kindOf(const mxArray_tag *array) {
  return static_cast<Kind>(array->kind);
}

ValueClass valueClassOf(const mxArray_tag *array) {
  return static_cast<ValueClass>(array->classId);
}

const std::string &nameOf(const mxArray_tag *array) {
  return array->name;
}

// A reference to the array's own list, not a copy: it is valid only while the array lives, and
// mxSetDimensions changes what it shows.
const std::vector<std::size_t> &dimensionsOf(const mxArray_tag *array) {
  return array->dims;
}

const std::vector<std::string> &fieldsOf(const mxArray_tag *array) {
  return array->fieldNames;
}

// Null stands both for a slot past the end and for one that was never filled. The child still
// belongs to the array.
mxArray_tag *childOf(mxArray_tag *array, std::size_t element, std::size_t field) {
  const std::size_t slot = childSlot(*array, element, field);
  return slot < array->children.size() ? array->children[slot] : nullptr;
}

// The const_cast only shares the lookup above, which writes nothing; the result is const again.
const mxArray_tag *childOf(const mxArray_tag *array, std::size_t element, std::size_t field) {
  return childOf(const_cast<mxArray_tag *>(array), element, field);
}

void *dataOf(mxArray_tag *array, Part part) {
  return partOf(*array, part).data;
}

std::size_t bytesOf(const mxArray_tag *array, Part part) {
  return partOf(*array, part).bytes;
}

void setHeapBlocks(bool on) {
  detail::setHeapOnly(on);
}

// Passes an owned block to the caller. A borrowed or absent block gives null and leaves the array
// as it was.
void *releaseBlock(mxArray_tag *array, Part part) {
  Block &block = partOf(*array, part);
  if (!block.owned || block.data == nullptr) {
    return nullptr;
  }
  // This can return null too; the block then stays with the array, so it must not be cleared
  // before the result is known.
  void *released = detail::releaseToCaller(block.data);
  if (released != nullptr) {
    // Cleared so that the array keeps no link to memory the caller now holds.
    block = Block{};
  }
  return released;
}

}  // namespace embed

}  // namespace mexhost
