#include "input_fingerprint.hpp"

#include <cstddef>
#include <cstring>
#include <string>

#include "mx/array.hpp"

namespace mexhost::detail {

namespace {

// Four lanes, each folding its words through a step that is a bijection of the
// lane for a fixed word (xor, an odd multiplier, a shift-xor): a lane that
// differs after one word stays different to the end, and the four keep the
// loop at memory speed.
class Folder {
 public:
  void word(std::uint64_t w) { fold(lanes_[0], w); }

  void bytes(const void *data, std::size_t count) {
    const auto *at = static_cast<const unsigned char *>(data);
    std::size_t i = 0;
    for (; i + 32 <= count; i += 32) {
      for (std::size_t lane = 0; lane < 4; ++lane) {
        fold(lanes_[lane], load(at + i + 8 * lane));
      }
    }
    for (; i + 8 <= count; i += 8) {
      fold(lanes_[1], load(at + i));
    }
    // The last few bytes, zero-padded; the count below tells the padding apart.
    std::uint64_t last = 0;
    std::memcpy(&last, at + i, count - i);
    fold(lanes_[2], last);
    fold(lanes_[3], count);
  }

  Fingerprint result() const { return lanes_; }

 private:
  static std::uint64_t load(const unsigned char *at) {
    std::uint64_t w;
    std::memcpy(&w, at, sizeof w);
    return w;
  }
  static void fold(std::uint64_t &lane, std::uint64_t w) {
    lane = (lane ^ w) * 0x9E3779B97F4A7C15u;
    lane ^= lane >> 29;
  }

  Fingerprint lanes_ = {0x243F6A8885A308D3u, 0x13198A2E03707344u, 0xA4093822299F31D0u,
                        0x082EFA98EC4E6C89u};
};

void text(Folder &out, const std::string &value) {
  out.bytes(value.data(), value.size());
}

void block(Folder &out, const Block &held) {
  out.word(held.data != nullptr);
  if (held.data != nullptr) {
    out.bytes(held.data, held.bytes);
  }
}

void record(Folder &out, const Array *array) {
  out.word(array != nullptr);
  if (array == nullptr) {
    return;
  }
  out.word(static_cast<std::uint64_t>(array->kind));
  out.word(static_cast<std::uint64_t>(array->classId));
  text(out, array->name);
  out.word(array->dims.size());
  for (mwSize extent : array->dims) {
    out.word(extent);
  }
  block(out, array->real);
  block(out, array->imag);
  block(out, array->ir);
  block(out, array->jc);
  out.word(array->nzmax);
  out.word(array->fieldNames.size());
  for (const std::string &field : array->fieldNames) {
    text(out, field);
  }
  out.word(array->children.size());
  for (const Array *child : array->children) {
    record(out, child);
  }
}

}  // namespace

Fingerprint fingerprint(const mxArray *array) {
  Folder out;
  record(out, array);
  return out.result();
}

}  // namespace mexhost::detail
