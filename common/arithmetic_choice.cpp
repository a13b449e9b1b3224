#include "arithmetic_choice.hpp"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "default_paths.hpp"
#include "messages.hpp"
#include "simd/simd_targets.hpp"

namespace {

struct Choice {
  Arithmetic arithmetic;
  const char *problem;  // the message every call raises, or null
  bool defaulted;       // XV_ARITHMETIC unset or empty
};

// What a call raises for an arithmetic this build has no kernels of.
constexpr const char *kUnavailable[kArithmetics] = {kNoX87Arithmetic, nullptr, nullptr};

// A test-only setting: XV_SIMD_TARGET names the one SIMD target the kernels
// dispatch to (AVX2, SSE4, ...), so that the tests of whole calls can run each
// target inside a loaded plug-in. Highway keeps the choice per process, so it
// holds for every plug-in loaded there; unset, the choice is left as it is.
const char *forceNamedTarget() {
  const char *name = std::getenv("XV_SIMD_TARGET");
  if (name == nullptr || *name == '\0') return nullptr;
  const std::int64_t target = runnableSimdTarget(name);
  if (target == 0) return kUnknownSimdTarget;
  forceSimdTarget(target);
  return nullptr;
}

Choice readChoice() {
  const char *value = std::getenv("XV_ARITHMETIC");
  if (value == nullptr || *value == '\0') {
    return {XV_HAVE_X87 ? Arithmetic::x87 : Arithmetic::software, nullptr, true};
  }
  for (Arithmetic arithmetic : kAllArithmetics) {
    if (std::strcmp(value, kArithmeticNames[indexOf(arithmetic)]) == 0) {
      if (!hasKernels(arithmetic)) return {arithmetic, kUnavailable[indexOf(arithmetic)], false};
      return {arithmetic, arithmetic == Arithmetic::simd ? forceNamedTarget() : nullptr, false};
    }
  }
  return {Arithmetic::software, kUnknownArithmetic, false};
}

const Choice &checkedChoice() {
  // Each loaded plug-in has its own copy of this library, so the variable is
  // read on the first call of every load and kept until the plug-in unloads.
  static const Choice choice = readChoice();
  if (choice.problem != nullptr) {
    raiseError(choice.problem);
  }
  return choice;
}

}  // namespace

Arithmetic chosenArithmetic() {
  return checkedChoice().arithmetic;
}

Arithmetic chosenArithmetic(const char *kernelCase) {
  const Choice &choice = checkedChoice();
  // The target is asked on every call (tests force one per call), without a
  // dispatched call of its own: the tests see the path by whether one ran.
  if (choice.defaulted && hasSimdDefault(kernelCase) &&
      simdByDefault(kernelCase, simdTargetName(selectedSimdTarget()))) {
    return Arithmetic::simd;
  }
  return choice.arithmetic;
}
