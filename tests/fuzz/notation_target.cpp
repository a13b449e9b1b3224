// libFuzzer entry for the operand reader: each input is one operand text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "notation_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char *>(data), size);
  const std::string broken = notationfuzz::readAndCheck(text);
  if (!broken.empty()) {
    std::fprintf(stderr, "contract broken by the operand '%.*s':\n%s", static_cast<int>(size),
                 reinterpret_cast<const char *>(data), broken.c_str());
    std::abort();
  }
  return 0;
}
