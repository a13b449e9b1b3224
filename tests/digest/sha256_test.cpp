// The published FIPS 180-4 examples, fed whole and in pieces that straddle the
// 64-byte block and the 56-byte padding boundary.
#include "sha256.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// `piece` must be above zero or the loop would not advance. An empty message makes no update call,
// so its digest comes from finishing alone.
std::string digestOf(const std::string &message, std::size_t piece) {
  xvdigest::Sha256 hash;
  for (std::size_t at = 0; at < message.size(); at += piece) {
    hash.update(message.data() + at, std::min(piece, message.size() - at));
  }
  return hash.finishHex();
}

TEST(Sha256, StandardVectors) {
  struct Case {
    std::string message;
    const char *digest;
  };
  // The 56-byte message leaves no room for the 0x80 byte and 8-byte length (56 + 9 = 65), so
  // padding spills into a second block. The million bytes fill exactly 15625 blocks, leaving
  // padding a block of its own.
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmn"
       "opqrsmnopqrstnopqrstu",
       "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const Case &c : cases) {
    // 55 is the longest tail whose padding still fits one block; 1000000 feeds each message whole.
    for (std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{55}, std::size_t{64},
                              std::size_t{65}, std::size_t{1000000}}) {
      EXPECT_EQ(digestOf(c.message, piece), c.digest)
          << c.message.size() << " bytes in pieces of " << piece;
    }
  }
}

}  // namespace
