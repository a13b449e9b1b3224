// Bit-exact vector files: one case a line,
//   PLUGIN(OPERAND, ...) -> EXPECTED  # why
// operands and EXPECTED in the runner's operand notation (EXPECTED an extended
// value), or `-> error: MESSAGE` for a call that must raise MESSAGE. Cases sit
// under the section headers `# special values`, `# exact` and `# regressions`;
// other lines starting with '#' are comments.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace xvvectors {

class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct VectorCase {
  int line = 0;
  std::string section;
  std::string call;      // PLUGIN(OPERAND, ...) as written
  std::string expected;  // an operand expression, empty when an error is expected
  std::string message;   // the error expected, empty when a value is expected
  std::string why;
};

inline const char *const kSections[] = {"special values", "exact", "regressions"};

// Splits one case line; throws FormatError naming what is missing.
VectorCase parseCaseLine(std::string_view text);
// Every case of a file's text; throws FormatError with the line number.
std::vector<VectorCase> parseVectorText(std::string_view text);
std::vector<VectorCase> readVectorFile(const std::string &path);

// Every vector file, looked up when called, sorted by name: each plug-in's own
// (plugins/*/*.vec), the ones about no single plug-in (tests/vectors/*.vec) and,
// with classKernels, the class kernels' (matlab/helpers/*.vec, which only the
// in-process driver can run: their calls name kernels, not commands) under
// `sourceDir`; or, when XV_VECTOR_DIRS is set, the *.vec files of the folders
// it lists (separated by ':'). Two files of one name throw FormatError.
std::vector<std::filesystem::path> findVectorFiles(const std::filesystem::path &sourceDir,
                                                   bool classKernels = false);

}  // namespace xvvectors
