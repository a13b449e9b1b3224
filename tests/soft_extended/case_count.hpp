// Cases per class in the CI tests: a few thousand in an optimised build, a
// tenth under the sanitizers; XV_SOFT_CASES overrides both.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>

namespace softtest {

inline std::uint64_t caseCount(std::uint64_t optimised) {
  if (const char *text = std::getenv("XV_SOFT_CASES")) return std::stoull(text);
#if defined(__SANITIZE_ADDRESS__)
  return optimised / 10;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return optimised / 10;
#endif
#endif
  return optimised;
}

}  // namespace softtest
