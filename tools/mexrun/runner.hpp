// The command line: options, plug-in lookup, one call (or a timed series) and
// what goes to stdout and stderr. Exit status 0 on success, 1 when the plug-in
// raised an error, 2 for a usage error.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace mexrun {

struct Options {
  int nargout = 1;
  bool hex = false;
  int bench = 0;  // timed calls; 0: none
  bool help = false;
  std::string save;  // --save FILE.npy: where the result is also written
  std::string plugin;
  std::vector<std::string> operands;
};

class UsageError : public std::exception {
 public:
  explicit UsageError(std::string message) : message_(std::move(message)) {}
  const char *what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

// Options come before PLUGIN; every word after it is one operand.
Options parseOptions(const std::vector<std::string> &words);

// A word with a '/' is a path; otherwise <mexDirectory>/NAME.mexa64.
std::string pluginPath(const std::string &word, const std::string &mexDirectory);

// Where NAME.mexa64 files are looked up: ../mex beside the running executable.
std::string defaultMexDirectory();

std::string usageText();

int run(const std::vector<std::string> &words, const std::string &mexDirectory, std::ostream &out,
        std::ostream &err);

}  // namespace mexrun
