// The tools' digest lines ("NAME HEX") and the recorded file they are held to
// ("NAME HEX" lines, '#' comments).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace xvdigest {

struct FamilyDigest {
  std::string name;
  std::optional<std::string> digest;  // none after a wrong result, reported on stderr
};

// Prints the line of every digest. With mode "--expect" each must also equal
// the line of its name in `file`; with "--add" the same, except that a line
// the file lacks is appended to it. Returns the exit status: 0 when every
// digest was made (and matched), else 1. Throws when the file cannot be read.
int reportDigests(const std::vector<FamilyDigest> &digests, const std::string &mode,
                  const std::string &file);

}  // namespace xvdigest
