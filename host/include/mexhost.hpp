// What the runner and the tests need from our host beyond the MEX operations:
// building operands the MEX set cannot make, loading and calling plug-ins, and
// looking at the host's bookkeeping. Never included by a plug-in. The call
// driver and the arrays it takes are in mexhost_embed.hpp.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "mex.h"
#include "mexhost_embed.hpp"

namespace mexhost {

// An object of class `className` built on `structure`, a 1-by-1 (or larger)
// struct array: the structure itself becomes the object, so the handle returned
// is `structure` and its fields stay where they are.
MEXHOST_API_CXX mxArray *createObject(const char *className, mxArray *structure);
// A function handle to `name` (class id mxFUNCTION_CLASS, 1-by-1).
MEXHOST_API_CXX mxArray *createFunctionHandle(const char *name);

// Functions reachable through mexCallMATLAB. "class" is always there.
using HostFunction = std::function<int(int nlhs, mxArray *plhs[], int nrhs, mxArray *prhs[])>;
MEXHOST_API_CXX void registerFunction(const std::string &name, HostFunction function);
// How often mexCallMATLAB has been asked for `name` since the last reset.
MEXHOST_API_CXX std::size_t callCount(const std::string &name);
MEXHOST_API_CXX void resetCallCounts();

// Everything the host has allocated and not yet released, whoever owns it.
struct LiveCounts {
  std::size_t arrays = 0;      // mxArray objects, persistent ones included
  std::size_t blocks = 0;      // host blocks: mxMalloc blocks, attached or not, and data blocks
  std::size_t persistent = 0;  // arrays made persistent and not yet destroyed
  std::size_t bytes = 0;       // the sizes of those blocks, as asked for
};
MEXHOST_API_CXX LiveCounts liveCounts();
// Size in bytes of a live host block (a data block of an array, or an mxMalloc
// block); nullopt for anything else.
MEXHOST_API_CXX std::optional<std::size_t> blockSize(const void *block);

// With guard pages on, every block ends against an inaccessible page and carries
// a canary before its start, checked after every call: overruns made where no
// sanitizer looks (inline assembly) fault or fail the call. Also switched on by
// the environment variable MEXHOST_GUARD_PAGES=1.
MEXHOST_API_CXX void setGuardPages(bool on);
MEXHOST_API_CXX bool guardPages();

// A ceiling on LiveCounts::bytes: a host block that would take the live blocks
// past it is refused as if the machine had run out. Inside a call that ends the
// call with kOutOfMemory; outside one it throws std::bad_alloc. nullopt, the
// default, sets none.
MEXHOST_API_CXX void setMemoryLimit(std::optional<std::size_t> bytes);
MEXHOST_API_CXX std::optional<std::size_t> memoryLimit();

}  // namespace mexhost
