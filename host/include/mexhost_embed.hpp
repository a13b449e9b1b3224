// Our host for a program that embeds it: the call driver and the arrays it
// takes and gives, without the MEX types. An interpreter's own headers define
// mxArray, mwSize and mxChar differently, so a bridge includes this next to
// them and never mex.h. Handles are our host's arrays (struct mxArray_tag).
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#define MEXHOST_API_CXX __attribute__((visibility("default")))

struct mxArray_tag;

namespace mexhost {

// Destroys an array made outside a call, with everything it holds.
MEXHOST_API_CXX void destroyArray(mxArray_tag *array);
struct ArrayDeleter {
  void operator()(mxArray_tag *array) const { destroyArray(array); }
};
// Arrays made outside a call belong to whoever made them.
using ArrayPtr = std::unique_ptr<mxArray_tag, ArrayDeleter>;

// What a call ends with when the host cannot allocate, in MATLAB's words: a
// host block (mxMalloc, mxCalloc, mxCreate*, mxDuplicateArray) or any other
// allocation made during the call. The error goes the way of the plug-ins' own,
// and the call's pool is released.
inline constexpr const char kOutOfMemory[] = "Out of memory.";

class MEXHOST_API_CXX LoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct CallOptions {
  // Fail the call if any input's class, shape or bytes changed.
  bool checkInputs = true;
};

struct CallResult {
  ArrayPtr output;                   // the first output slot, if the plug-in set it
  std::vector<ArrayPtr> more;        // slots 2 to nlhs in order, each null if not set
  std::optional<std::string> error;  // the message raised, exactly
  std::string printed;               // everything mexPrintf printed during the call
};

// A plug-in's entry point, mexFunction.
using Gateway = void (*)(int nlhs, mxArray_tag *plhs[], int nrhs, const mxArray_tag *prhs[]);

class Plugin {
 public:
  // Loads the library at `path`; throws LoadError if it cannot be opened or
  // has no mexFunction.
  MEXHOST_API_CXX static std::unique_ptr<Plugin> load(const std::string &path);
  // A plug-in linked into the program itself, called `name`.
  MEXHOST_API_CXX static std::unique_ptr<Plugin> link(const std::string &name, Gateway gateway);
  // Unloads: runs the exit hook the plug-in registered, then closes the library.
  MEXHOST_API_CXX ~Plugin();
  Plugin(const Plugin &) = delete;
  Plugin &operator=(const Plugin &) = delete;

  // One call of the command with nlhs outputs requested. The inputs are read
  // only. An error raised inside, the host's "Out of memory." among them, ends
  // the call with everything it made released and comes back in the result.
  MEXHOST_API_CXX CallResult call(int nlhs, const std::vector<const mxArray_tag *> &inputs,
                                  const CallOptions &options = {});
  // The file's base name without its suffix ("kelpin"), or the linked name.
  MEXHOST_API_CXX const std::string &name() const;
  // The file loaded, or the linked name.
  MEXHOST_API_CXX const std::string &path() const;

  struct State;

 private:
  explicit Plugin(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

namespace embed {

// What an array is, and for plain arrays the class of their values, numbered
// as the host numbers class ids.
enum class Kind : unsigned char { Dense, Sparse, Cell, Struct, Object, FunctionHandle };
enum class ValueClass : unsigned char {
  Logical = 3,  // one byte a value, 0 or 1
  Char = 4,     // two bytes a value (UTF-16 code units)
  Double = 6,
  Single = 7,
  Int8 = 8,
  Uint8 = 9,
  Int16 = 10,
  Uint16 = 11,
  Int32 = 12,
  Uint32 = 13,
  Int64 = 14,
  Uint64 = 15,
};
enum class Part : unsigned char { Real, Imaginary };

// A plain array whose blocks are the caller's: borrowed, never copied or
// released. The caller keeps them alive and unchanged while the array lives.
// `imaginary` null makes a real array.
MEXHOST_API_CXX ArrayPtr borrowDense(ValueClass valueClass, const std::vector<std::size_t> &dims,
                                     const void *real, const void *imaginary);
// A compressed-column sparse array over the caller's blocks, borrowed as above:
// `nzmax` stored values, row indices (nzmax) and column starts (columns + 1).
MEXHOST_API_CXX ArrayPtr borrowSparse(ValueClass valueClass, std::size_t rows, std::size_t columns,
                                      std::size_t nzmax, const void *real, const void *imaginary,
                                      const std::size_t *rowIndex, const std::size_t *columnStart);
// A struct array, or with a class name an object, every field unset.
MEXHOST_API_CXX ArrayPtr createStruct(const std::vector<std::size_t> &dims,
                                      const std::vector<std::string> &fields,
                                      const std::string &className = {});
// From then on, a plug-in's read of any field of the struct or object `array`
// ends its call with `message`, raised as its own errors are: for a value the
// embedder cannot hand over as one, refused where the plug-in first reads it.
MEXHOST_API_CXX void refuseFieldReads(mxArray_tag *array, const std::string &message);
MEXHOST_API_CXX ArrayPtr createCell(const std::vector<std::size_t> &dims);
MEXHOST_API_CXX ArrayPtr createFunctionHandle(const std::string &name);
// Field `field` of element `element`, or cell `element`: the array takes `value`.
MEXHOST_API_CXX void setChild(mxArray_tag *array, std::size_t element, std::size_t field,
                              ArrayPtr value);

MEXHOST_API_CXX Kind kindOf(const mxArray_tag *array);
// Dense and sparse arrays only.
MEXHOST_API_CXX ValueClass valueClassOf(const mxArray_tag *array);
// An object's class, or the function a handle names.
MEXHOST_API_CXX const std::string &nameOf(const mxArray_tag *array);
MEXHOST_API_CXX const std::vector<std::size_t> &dimensionsOf(const mxArray_tag *array);
MEXHOST_API_CXX const std::vector<std::string> &fieldsOf(const mxArray_tag *array);
// Field `field` of element `element` (cells: field 0), null when unset.
MEXHOST_API_CXX const mxArray_tag *childOf(const mxArray_tag *array, std::size_t element,
                                           std::size_t field);
MEXHOST_API_CXX mxArray_tag *childOf(mxArray_tag *array, std::size_t element, std::size_t field);
// A dense array's block (null when absent) and its size in bytes.
MEXHOST_API_CXX void *dataOf(mxArray_tag *array, Part part);
MEXHOST_API_CXX std::size_t bytesOf(const mxArray_tag *array, Part part);
// Blocks outside guard-page mode all from operator new, large ones too, in
// place of the host's own mappings for large blocks: for an embedder that takes
// results over with releaseBlock, which would otherwise copy every block of a
// few megabytes or more. The embedder's allocator then reuses the memory.
MEXHOST_API_CXX void setHeapBlocks(bool on);
// Hands a dense array's block over to the caller, who frees it with
// ::operator delete: memory of exactly bytesOf() bytes from ::operator new. Null,
// and the array keeps the block, where the block store cannot (guard-page
// blocks, large blocks of 4 MiB and more, which are mappings of their own,
// empty and borrowed blocks): the caller copies those.
MEXHOST_API_CXX void *releaseBlock(mxArray_tag *array, Part part);

}  // namespace embed

}  // namespace mexhost
