// The per-call context: the pool of everything made during one plug-in call,
// the text it printed, and the error that ends it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "array.hpp"
#include "mex_interface.hpp"
#include "out_of_memory.hpp"

namespace mexhost::detail {

// Thrown by the error call; only the call driver catches it. Deliberately not a
// std::exception, so no handler inside a plug-in can swallow it.
class MEXHOST_FOR_MEX CallError {
 public:
  explicit CallError(std::string message) : message_(std::move(message)) {}
  const std::string &message() const { return message_; }

 private:
  std::string message_;
};

// Inside a call ends it with `message`; outside one throws std::runtime_error.
[[noreturn]] MEXHOST_FOR_MEX void raise(const std::string &message);

using ExitHook = void (*)();

class CallContext {
 public:
  // The context of the call running now, or null between calls.
  static CallContext *current() { return active_; }
  MEXHOST_FOR_MEX static CallContext &instance();

  // Starts a call; `exitHook` is where mexAtExit records the plug-in's hook.
  MEXHOST_FOR_MEX void begin(ExitHook *exitHook);
  // Releases everything still in the pool and ends the call.
  MEXHOST_FOR_MEX void end();

  void adopt(Array &array);
  MEXHOST_FOR_MEX void forget(Array &array);
  void adopt(void *block, BlockRecord &record);
  MEXHOST_FOR_MEX void forget(BlockRecord &record);

  ExitHook *exitHook() const { return exitHook_; }
  std::string &printed() { return printed_; }

 private:
  MEXHOST_FOR_MEX static CallContext *active_;
  std::vector<Array *> arrays_;
  std::vector<void *> blocks_;
  ExitHook *exitHook_ = nullptr;
  std::string printed_;
};

// A host block for the current owner: the pool during a call, the caller outside one.
void *allocatePooled(std::size_t bytes, bool zeroed);
// Hand a pooled or persistent block over to an array.
void claimBlock(BlockRecord &record);

}  // namespace mexhost::detail
