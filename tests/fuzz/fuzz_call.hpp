// One fuzz case: bytes decoded into a call of one plug-in (call_decoder.cpp),
// what the call must come to (call_predictor.cpp), the call made through the
// host (call_runner.cpp), and the contract every call must keep checked
// (result_checker.cpp). Shared by the libFuzzer target and the corpus replay test.
//
// Input layout (every byte but plugin is taken modulo its range, missing bytes
// read as 0):
//   call      plugin nlhs nrhs argument... memory
//                                               plugin the row of kPlugins (a byte past
//                                               the last row is no call, so that a new
//                                               row changes no earlier input's call),
//                                               nlhs % 3, nrhs % 4
//   memory    budget                            0: no limit; b > 0: the call may hold
//                                               (b - 1)^2 bytes of host blocks, so that
//                                               each allocation in it can be refused
//   argument  kind flags shape payload          kind % 19 (ArgKind), flags bit 0 complex,
//                                               flags >> 1 the variant of kind 17 and 18
//   shape     count entry...                    count % 15 + 2 entries, each entry % 8; an
//                                               entry that would take the element count past
//                                               the cap reads 1. For storage arrays the shape
//                                               is the list after the leading 10 and has
//                                               count % 15 + 1 entries.
//   payload   pattern [pattern]                 real bytes, then imaginary bytes if complex;
//   pattern   length byte...                    the bytes repeated to fill the block
// A malformed object (kind 17) of variant 1 or 2 takes one more byte before its
// shape: the wrong class or the wrong first dimension.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mexhost.hpp"

namespace xvfuzz {

enum class ArgKind : std::uint8_t {
  // 0 to 9 follow kNumericClasses.
  logical = 10,
  character = 11,
  cell = 12,
  structure = 13,
  functionHandle = 14,
  sparse = 15,
  extended = 16,
  malformedExtended = 17,
  otherObject = 18,
};
inline constexpr int kKindCount = 19;

inline constexpr mxClassID kNumericClasses[] = {
    mxDOUBLE_CLASS, mxSINGLE_CLASS, mxINT8_CLASS,   mxUINT8_CLASS, mxINT16_CLASS,
    mxUINT16_CLASS, mxINT32_CLASS,  mxUINT32_CLASS, mxINT64_CLASS, mxUINT64_CLASS,
};

// The ways an argument can look like an extended object and not be one.
enum class Malformed : std::uint8_t {
  fieldUnset = 0,
  fieldWrongClass = 1,
  firstDimensionNot10 = 2,
  structNotObject = 3,
  oneByTwoObject = 4,
  otherFieldFirst = 5,
  nestedObject = 6,
  emptyObject = 7,
};
inline constexpr int kMalformedCount = 8;

// The class every plug-in takes and returns.
inline constexpr const char kExtended[] = "extended";

// The element count of an array of these dimensions.
inline std::size_t product(const std::vector<mwSize> &dims) {
  std::size_t n = 1;
  for (mwSize d : dims) {
    n *= d;
  }
  return n;
}

// Values per argument stay small so that a call takes microseconds.
inline constexpr std::size_t kMaxElements = 1024;
inline constexpr std::size_t kMaxContainerElements = 64;

struct Argument {
  ArgKind kind;
  int variant;  // Malformed for kind 17, the class name's index for kind 18
  bool complex;
  mexhost::ArrayPtr array;
};

struct Call {
  std::size_t plugin;  // row of kPlugins
  int nlhs;
  std::vector<Argument> arguments;
  std::optional<std::size_t> memoryBudget;  // bytes of host blocks the call may take
};

// The call the bytes encode; none when the first byte is past the catalog's rows.
std::optional<Call> decodeCall(const std::uint8_t *data, std::size_t size);

// The plug-ins, loaded once. Tracks which have built their persistent template
// since they were loaded, so the leak check knows the one array it may keep.
class Plugins {
 public:
  Plugins();
  mexhost::Plugin &at(std::size_t row) { return *loaded_[row]; }
  bool templateBuilt(std::size_t row) const { return templateBuilt_[row]; }
  void markTemplateBuilt(std::size_t row) { templateBuilt_[row] = true; }

 private:
  std::vector<std::unique_ptr<mexhost::Plugin>> loaded_;
  std::vector<bool> templateBuilt_;
};

// What one call came to, for the replay test's account of the corpus.
struct Outcome {
  std::string plugin;
  std::string kind;  // "banner", "empty", "values" or the message raised
};

// Makes the call and checks it. Returns the broken rules, one a line (empty
// when the call kept the contract).
std::string runAndCheck(Plugins &plugins, const Call &call, Outcome *outcome = nullptr);

// The checks of one returned call, apart from the call itself, so the replay
// test can feed them results that break the contract.
struct Expectation {
  std::string banner;      // printed by a call without arguments and at most one output
  bool frameOnly = false;  // the frame decides the call (output count, no or wrong arguments)
  std::string frameError;  // the message the frame raises, empty for the banner
  // Past the frame, what a model of intake and shape rules says the call gives:
  // the message it raises, or the result's storage dimensions and complexity.
  bool predicted = false;
  std::string error;
  std::vector<mwSize> dims;
  bool complex = false;
  // Under a memory budget a call past the frame may end with "Out of memory."
  // instead; the frame allocates nothing and is never refused.
  bool memoryLimited = false;
};
Expectation expectationOf(const Call &call);
std::string checkResult(const Expectation &expected, const mexhost::CallResult &result);

// Class, shape and every byte of an array and of what it holds.
std::string snapshot(const mxArray *array);

// A short description of a call, for reports.
std::string describe(const Call &call);

}  // namespace xvfuzz
