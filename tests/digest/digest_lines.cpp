/*
 * Loads the recorded digests into a map by name, then prints each computed one and compares or
 * appends it. With an empty mode no file is opened. A failed entry only marks the status, so the
 * rest are still reported.
 */
#include "digest_lines.hpp"

#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace xvdigest {

namespace {

std::map<std::string, std::string> readDigests(const std::string &path) {
  std::ifstream in(path);
  if (!in) {
    throw std::runtime_error("cannot read " + path);
  }
  std::map<std::string, std::string> digests;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string name, digest;
    // Blank lines fail the extraction, so name[0] is read only when a name exists.
    if (!(fields >> name) || name[0] == '#') {
      continue;
    }
    if (!(fields >> digest)) {
      throw std::runtime_error(path + ": no digest for " + name);
    }
    // A name listed twice keeps its last digest.
    digests[name] = digest;
  }
  return digests;
}

}  // namespace

int reportDigests(const std::vector<FamilyDigest> &digests, const std::string &mode,
                  const std::string &file) {
  std::map<std::string, std::string> expected;
  if (!mode.empty()) {
    expected = readDigests(file);
  }
  bool ok = true;
  for (const FamilyDigest &entry : digests) {
    const std::string &name = entry.name;
    if (!entry.digest) {
      ok = false;
      continue;
    }
    const std::string &digest = *entry.digest;
    std::cout << name << " " << digest << "\n";
    if (mode == "--add" && expected.count(name) == 0) {
      std::ofstream(file, std::ios::app) << name << " " << digest << "\n";
      continue;
    }
    // Indexing an unrecorded name inserts an empty string, so under --expect a non-empty digest
    // mismatches and "(none)" is printed.
    if (!mode.empty() && expected[name] != digest) {
      std::cerr << name << ": digest " << digest << " differs from the recorded "
                << (expected[name].empty() ? "(none)" : expected[name]) << "\n";
      ok = false;
    }
  }
  return ok ? 0 : 1;
}

}  // namespace xvdigest
