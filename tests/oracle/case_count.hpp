// How many cases a seeded comparison runs: the optimised build's count, a
// fraction of it under the address sanitizer, or what the named environment
// variable says.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>

namespace oracle {

inline std::uint64_t caseCount(std::uint64_t optimised, std::uint64_t sanitizedShare = 50,
                               const char *variable = "XV_ORACLE_CASES") {
  if (const char *text = std::getenv(variable)) return std::stoull(text);
#if defined(__SANITIZE_ADDRESS__)
  return optimised / sanitizedShare;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return optimised / sanitizedShare;
#endif
#endif
  (void)sanitizedShare;
  return optimised;
}

}  // namespace oracle
