#include "npy_file.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "notation_error.hpp"
#include "value.hpp"

namespace notation {
namespace {

[[noreturn]] void refuse(const std::string &path, const std::string &problem) {
  throw NotationError(path + ": " + problem);
}

struct FileCloser {
  void operator()(std::FILE *file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Values are written in runs of this many, each run's slots built at once.
constexpr std::size_t kRunValues = 4096;

}  // namespace

void readNpyFile(const std::string &path, MemoryBudget &budget, const NpyAllocate &allocate) {
  const File file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    refuse(path, std::string("cannot be opened (") + std::strerror(errno) + ")");
  }
  struct stat status {};
  if (fstat(fileno(file.get()), &status) != 0 || !S_ISREG(status.st_mode)) {
    refuse(path, "is not a regular file");
  }
  const auto size = static_cast<std::uint64_t>(status.st_size);
  // The file is held whole while it is decoded: it counts against the budget
  // as one array of its bytes, before anything is read.
  try {
    budget.charge({static_cast<std::size_t>(size)}, 1);
  } catch (const NotationError &) {
    refuse(path, "a file of " + std::to_string(size) +
                     " bytes, more than the memory there is to read it into");
  }
  std::vector<std::uint8_t> bytes = allocating({static_cast<std::size_t>(size)}, 1,
                                               [&] { return std::vector<std::uint8_t>(size); });
  // Never more than the size found: a file that grows meanwhile is read as it was.
  if (size > 0 && std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
    refuse(path, "could not be read whole");
  }
  try {
    decodeNpy(bytes.data(), bytes.size(), budget, allocate);
  } catch (const NotationError &error) {
    refuse(path, error.reason());
  }
}

void writeNpyFile(const std::string &path, const std::vector<std::size_t> &dims,
                  const std::uint8_t *real, const std::uint8_t *imag) {
  const File file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    refuse(path, std::string("cannot be written (") + std::strerror(errno) + ")");
  }
  // A storage array of one value may list just [10, 1]: the file holds 1x1.
  const std::string header = npyLongDoubleHeader(matlabDims(dims), imag != nullptr);
  bool written = std::fwrite(header.data(), 1, header.size(), file.get()) == header.size();
  const std::size_t count = checkedElementCount(dims).value_or(0);
  const std::size_t stride = imag != nullptr ? 32 : 16;
  std::vector<std::uint8_t> slots(kRunValues * stride);
  for (std::size_t first = 0; written && first < count; first += kRunValues) {
    const std::size_t run = std::min(kRunValues, count - first);
    encodeNpyValues(real + 10 * first, imag != nullptr ? imag + 10 * first : nullptr, run,
                    slots.data());
    written = std::fwrite(slots.data(), 1, run * stride, file.get()) == run * stride;
  }
  if (!written || std::fflush(file.get()) != 0) {
    refuse(path, std::string("could not be written whole (") + std::strerror(errno) + ")");
  }
}

}  // namespace notation
