// SHA-256 (FIPS 180-4), fed in pieces of any size. Used to fingerprint result
// bytes, so the digests need no outside tool.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace xvdigest {

class Sha256 {
 public:
  Sha256();
  void update(const void *data, std::size_t size);
  // Pads and returns the digest; the object is then spent.
  std::array<std::uint8_t, 32> finish();
  // finish() as 64 lower-case hex digits.
  std::string finishHex();

 private:
  void compress(const std::uint8_t *block);
  std::array<std::uint32_t, 8> state_;
  std::array<std::uint8_t, 64> buffer_{};
  std::size_t buffered_ = 0;
  std::uint64_t length_ = 0;  // bytes so far
};

}  // namespace xvdigest
