#include "arithmetic_choice.hpp"

#include <cstdlib>
#include <cstring>

#include "messages.hpp"

namespace {

struct Choice {
  Arithmetic arithmetic;
  const char *problem;  // the message every call raises, or null
};

// What a call raises for an arithmetic this build has no kernels of.
constexpr const char *kUnavailable[kArithmetics] = {kNoX87Arithmetic, nullptr, kNoSimdArithmetic};

Choice readChoice() {
  const char *value = std::getenv("XV_ARITHMETIC");
  if (value == nullptr || *value == '\0') {
    return {XV_HAVE_X87 ? Arithmetic::x87 : Arithmetic::software, nullptr};
  }
  for (Arithmetic arithmetic : kAllArithmetics) {
    if (std::strcmp(value, kArithmeticNames[indexOf(arithmetic)]) == 0) {
      return {arithmetic, hasKernels(arithmetic) ? nullptr : kUnavailable[indexOf(arithmetic)]};
    }
  }
  return {Arithmetic::software, kUnknownArithmetic};
}

}  // namespace

Arithmetic chosenArithmetic() {
  // Each loaded plug-in has its own copy of this library, so the variable is
  // read on the first call of every load and kept until the plug-in unloads.
  static const Choice choice = readChoice();
  if (choice.problem != nullptr) {
    raiseError(choice.problem);
  }
  return choice.arithmetic;
}
