/*
 * Finds vector files and turns their text into cases. readVectorFile loads a file and gives its
 * text to parseVectorText, which follows the section headers and passes each case line to
 * parseCaseLine to be split into call, outcome and reason. A FormatError gains context on its way
 * up, first the line number and then the path. findVectorFiles is separate from the parsing: it
 * collects paths from the folders vectorFolders chooses and refuses two files of one name.
 */
#include "vector_file.hpp"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace xvvectors {
namespace {

std::string trim(std::string_view text) {
  // Carriage returns count as blanks, so lines ending in CR LF parse like those ending in LF.
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) {
    return "";
  }
  const std::size_t last = text.find_last_not_of(" \t\r");
  return std::string(text.substr(first, last - first + 1));
}

// The first position of `what` outside quoted text ('...', '' inside it), from
// `from` on. A '#' counts only where whitespace follows it, which no raw value
// (# and twenty hex digits) has.
std::size_t findOutsideQuotes(std::string_view text, std::string_view what, std::size_t from = 0) {
  bool quoted = false;
  // The scan begins at 0 even when `from` is larger, because the quote state at `from` depends on
  // the quotes before it.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\'') {
      // A doubled '' flips the state twice and so leaves the text quoted.
      quoted = !quoted;
      continue;
    }
    if (quoted || i < from || text.compare(i, what.size(), what) != 0) {
      continue;
    }
    // A '#' that is the last character also passes as a separator; parseCaseLine then finds the
    // reason empty and refuses the line.
    if (what == "#" && i + 1 < text.size() && text[i + 1] != ' ' && text[i + 1] != '\t') {
      continue;
    }
    return i;
  }
  return std::string_view::npos;
}

}  // namespace

VectorCase parseCaseLine(std::string_view text) {
  VectorCase parsed;
  // The reason is cut off before the arrow is sought, so it may contain '->' itself. "f(1) ->
  // extended(2) # a -> b" gives the call "f(1)", the outcome "extended(2)" and the reason "a ->
  // b". Quotes must be balanced before the '#', in an error message too, or the separator counts
  // as quoted and the line is refused.
  const std::size_t hash = findOutsideQuotes(text, "#");
  if (hash == std::string_view::npos || trim(text.substr(hash + 1)).empty()) {
    throw FormatError("case without '# why'");
  }
  parsed.why = trim(text.substr(hash + 1));
  const std::string_view body = text.substr(0, hash);
  const std::size_t arrow = findOutsideQuotes(body, "->");
  if (arrow == std::string_view::npos) {
    throw FormatError("case without '->'");
  }
  parsed.call = trim(body.substr(0, arrow));
  const std::string outcome = trim(body.substr(arrow + 2));
  if (parsed.call.empty() || outcome.empty()) {
    throw FormatError("case without a call or an expected result");
  }
  const std::string_view errorTag = "error:";
  if (outcome.compare(0, errorTag.size(), errorTag) == 0) {
    // Just one of message and expected is filled, and a non-empty message is what tells the runner
    // to expect an error.
    parsed.message = trim(std::string_view(outcome).substr(errorTag.size()));
    if (parsed.message.empty()) {
      throw FormatError("'error:' without a message");
    }
  } else {
    parsed.expected = outcome;
  }
  return parsed;
}

std::vector<VectorCase> parseVectorText(std::string_view text) {
  std::vector<VectorCase> cases;
  std::string section;
  std::istringstream lines{std::string(text)};
  std::string raw;
  // The count advances in the loop header, so blank lines and comments that `continue` are still
  // numbered.
  for (int number = 1; std::getline(lines, raw); ++number) {
    const std::string line = trim(raw);
    if (line.empty()) {
      continue;
    }
    if (line[0] == '#') {
      for (const char *name : kSections) {
        // The trimmed text must equal a section name in full: "#   exact  " opens a section, while
        // "# exact values" is a comment and leaves the current section as it is.
        if (trim(std::string_view(line).substr(1)) == name) {
          section = name;
        }
      }
      continue;
    }
    try {
      if (section.empty()) {
        // Thrown inside the try, so that this error gets its line number like those from
        // parseCaseLine.
        throw FormatError("case before the first section header");
      }
      VectorCase parsed = parseCaseLine(line);
      parsed.line = number;
      parsed.section = section;
      cases.push_back(std::move(parsed));
    } catch (const FormatError &error) {
      throw FormatError("line " + std::to_string(number) + ": " + error.what());
    }
  }
  return cases;
}

std::vector<VectorCase> readVectorFile(const std::string &path) {
  std::ifstream in(path);
  if (!in) {
    throw FormatError("cannot read " + path);
  }
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  try {
    return parseVectorText(text);
  } catch (const FormatError &error) {
    throw FormatError(path + ", " + error.what());
  }
}

namespace {

std::vector<std::filesystem::path> vectorFolders(const std::filesystem::path &sourceDir,
                                                 bool classKernels) {
  namespace fs = std::filesystem;
  std::vector<fs::path> folders;
  const char *listed = std::getenv("XV_VECTOR_DIRS");
  // An empty variable counts as unset. Otherwise its list replaces the default folders entirely
  // and classKernels has no effect.
  if (listed != nullptr && *listed != '\0') {
    std::istringstream list(listed);
    for (std::string folder; std::getline(list, folder, ':');) {
      // Empty items are dropped, so "a::b" names two folders.
      if (!folder.empty()) {
        folders.emplace_back(folder);
      }
    }
    return folders;
  }
  for (const fs::directory_entry &entry : fs::directory_iterator(sourceDir / "plugins")) {
    if (entry.is_directory()) {
      folders.push_back(entry.path());
    }
  }
  if (classKernels) {
    folders.push_back(sourceDir / "matlab" / "helpers");
  }
  folders.push_back(sourceDir / "tests" / "vectors");
  return folders;
}

}  // namespace

std::vector<std::filesystem::path> findVectorFiles(const std::filesystem::path &sourceDir,
                                                   bool classKernels) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  for (const fs::path &folder : vectorFolders(sourceDir, classKernels)) {
    // Looks only at a folder's direct entries, not into subfolders. A folder that does not exist
    // makes the iterator throw a filesystem_error, not a FormatError.
    for (const fs::directory_entry &entry : fs::directory_iterator(folder)) {
      if (entry.path().extension() == ".vec") {
        files.push_back(entry.path());
      }
    }
  }
  // Directory order is unspecified, so sorting makes the result repeatable. It also puts equal
  // names next to each other, which adjacent_find needs to see them.
  std::sort(files.begin(), files.end(),
            [](const fs::path &a, const fs::path &b) { return a.filename() < b.filename(); });
  const auto twin = std::adjacent_find(
      files.begin(), files.end(),
      [](const fs::path &a, const fs::path &b) { return a.filename() == b.filename(); });
  if (twin != files.end()) {
    throw FormatError("two vector files named " + twin->filename().string() + ": " +
                      twin->string() + " and " + std::next(twin)->string());
  }
  return files;
}

}  // namespace xvvectors
