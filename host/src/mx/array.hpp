// The array model behind every mxArray handle.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "block_store.hpp"
#include "matrix.h"
#include "mex_interface.hpp"
#include "mexhost_embed.hpp"

namespace mexhost::detail {

// One data block. A host block is owned and released with the array; a block
// handed in by someone else (a bridge into an interpreter) is only borrowed.
struct Block {
  void *data = nullptr;
  std::size_t bytes = 0;
  bool owned = false;
};

// What an array is: the one list the embedding interface shows.
using Kind = embed::Kind;

}  // namespace mexhost::detail

struct mxArray_tag {
  using Block = mexhost::detail::Block;
  using Kind = mexhost::detail::Kind;
  using Owner = mexhost::detail::Owner;

  mxClassID classId = mxUNKNOWN_CLASS;
  Kind kind = Kind::Dense;
  std::vector<mwSize> dims;
  Block real;
  Block imag;
  // Sparse arrays: row indices and column starts, nzmax stored values.
  Block ir;
  Block jc;
  mwSize nzmax = 0;
  // Structs and objects: element e's field f is children[e * fieldNames.size() + f].
  // Cells: element e is children[e]. Null means unset.
  std::vector<std::string> fieldNames;
  std::vector<mxArray_tag *> children;
  // The class of an object, or the function a handle names.
  std::string name;
  // Structs and objects an embedder has no single value for: a field read
  // raises this message instead (empty: fields read as usual).
  std::string fieldReadRefusal;

  Owner owner = Owner::Caller;
  std::size_t poolSlot = 0;

  std::size_t elementCount() const;
  bool isComplex() const { return imag.data != nullptr; }
  bool hasFields() const { return kind == Kind::Struct || kind == Kind::Object; }

  // A new array of `kind` and `classId`, in the current call's pool when there is one.
  static mxArray_tag *make(Kind kind, mxClassID classId, std::vector<mwSize> dims);
  // A new array that `fill` completes; if `fill` fails (out of memory), the
  // array goes with it, in a call or outside one.
  template <typename Fill>
  static mxArray_tag *build(Kind kind, mxClassID classId, std::vector<mwSize> dims, Fill fill) {
    mxArray_tag *array = make(kind, classId, std::move(dims));
    try {
      fill(*array);
    } catch (...) {
      destroy(array);
      throw;
    }
    return array;
  }
  // A dense array with zeroed blocks of element count x element size bytes.
  static mxArray_tag *makeDense(mxClassID classId, std::vector<mwSize> dims, bool complex);
  MEXHOST_FOR_MEX static mxArray_tag *duplicate(const mxArray_tag &source);
  static void destroy(mxArray_tag *array);

  // Attach a block (null detaches); the block held before is released.
  static void attach(Block &slot, void *data);
  // Store a child in children[index], taking ownership; the child held before is destroyed.
  void adoptChild(std::size_t index, mxArray_tag *child);
};

namespace mexhost::detail {

using Array = mxArray_tag;

// A zeroed host block of `bytes`, for an array to own.
Block ownedBlock(std::size_t bytes);
// count x size, or out of memory when that passes the address space: no
// block or list that large can be made.
std::size_t sizeProduct(std::size_t count, std::size_t size);
// The element count of a dimension list, checked the same way.
std::size_t checkedElementCount(const std::vector<mwSize> &dims);
// Dimension lists as the host keeps them: at least two entries.
std::vector<mwSize> dimensionList(mwSize ndim, const mwSize *dims);
std::size_t liveArrayCount();
std::size_t persistentArrayCount();
// Take an array out of the pool; it lives until destroyed.
MEXHOST_FOR_MEX void makePersistent(Array &array);

}  // namespace mexhost::detail
