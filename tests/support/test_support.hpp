// Operands, results and plug-ins for the tests: extended objects built from raw
// ten-byte values, plain arrays, and a per-process cache of loaded plug-ins.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "extended_bits.hpp"
#include "mexhost.hpp"

namespace xvtest {

using notation::Ext80;

// The field list of an extended object, in the form mxCreateStructMatrix takes.
inline const char *kFieldNames[] = {"extended"};

// <build>/mex/NAME.mexa64
std::string mexPath(const std::string &name);
// The plug-in NAME, loaded on first use and kept for the rest of the process.
mexhost::Plugin &plugin(const std::string &name);
mexhost::CallResult call(const std::string &name, int nlhs,
                         const std::vector<const mxArray *> &inputs);

// int8 storage [10, logicalDims...] holding these values; `imaginary`, when
// given, must have as many values as `real`.
mexhost::ArrayPtr makeStorage(const std::vector<mwSize> &logicalDims,
                              const std::vector<Ext80> &real,
                              const std::vector<Ext80> *imaginary = nullptr);
// An object of class "extended" whose one field holds `storage`.
mexhost::ArrayPtr makeExtended(mexhost::ArrayPtr storage);
mexhost::ArrayPtr makeExtended(const std::vector<mwSize> &logicalDims,
                               const std::vector<Ext80> &real,
                               const std::vector<Ext80> *imaginary = nullptr);
// An object of `className` with the one field "extended" holding `value`.
mexhost::ArrayPtr makeObject(const char *className, mexhost::ArrayPtr value);

// A plain array of `classId` (numeric, logical or char); `real` and `imaginary`
// (null for a real array) hold element count x element size bytes each.
mexhost::ArrayPtr makeNumeric(mxClassID classId, const std::vector<mwSize> &dims, const void *real,
                              const void *imaginary);
mexhost::ArrayPtr makeDouble(const std::vector<mwSize> &dims, std::vector<double> real,
                             std::vector<double> imaginary = {});

// `count` normal values of magnitude 1 to 2 and both signs, apart in their
// significands (which `seed` varies): operands every SIMD kernel keeps on its
// lanes.
std::vector<Ext80> normalValues(std::size_t count, std::uint8_t seed);

struct Extended {
  std::vector<mwSize> storageDims;
  std::vector<Ext80> real;
  std::optional<std::vector<Ext80>> imaginary;
};
// Reads a result, adding a test failure for anything that is not a well-formed
// extended object: class "extended", one field holding int8 storage with a
// leading 10, a real block of exactly the storage count in bytes, and an
// imaginary block of that size exactly when the storage is complex.
Extended readExtended(const mxArray *result);

// While it lives, host blocks may take `budget` bytes beyond those live when it
// was made; the host has no limit again once it goes.
class MemoryBudget {
 public:
  explicit MemoryBudget(std::size_t budget) {
    mexhost::setMemoryLimit(mexhost::liveCounts().bytes + budget);
  }
  ~MemoryBudget() { mexhost::setMemoryLimit(std::nullopt); }
  MemoryBudget(const MemoryBudget &) = delete;
  MemoryBudget &operator=(const MemoryBudget &) = delete;
};

// Arrays, blocks, persistent arrays and bytes all equal.
bool sameCounts(const mexhost::LiveCounts &a, const mexhost::LiveCounts &b);
std::string describe(const mexhost::LiveCounts &counts);

}  // namespace xvtest
