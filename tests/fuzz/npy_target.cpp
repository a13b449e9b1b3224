// libFuzzer entry for the .npy reader: each input is one file's bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "npy_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char *>(data), size);
  const std::string broken = npyfuzz::decodeAndCheck(bytes);
  if (!broken.empty()) {
    std::fprintf(stderr, "contract broken by a .npy input of %zu bytes:\n%s", size, broken.c_str());
    std::abort();
  }
  return 0;
}
