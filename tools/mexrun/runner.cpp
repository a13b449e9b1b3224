/*
 * Carries out one command line from its words to an exit status. run parses the options, reads
 * every operand into an array, finds and loads the plug-in, calls it, then shows the result and
 * saves it if asked. Problems found before the call are gathered as UsageError and reported in one
 * place. Results and the plug-in's printed text go to out, while errors and bench timings go to
 * err. The arrays belong to run and must outlive every call, since the plug-in is given plain
 * pointers to them.
 */
#include "runner.hpp"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <new>
#include <ostream>
#include <utility>

#include "display.hpp"
#include "functions.hpp"
#include "host_array.hpp"
#include "mexhost.hpp"
#include "notation_error.hpp"
#include "npy_file.hpp"

namespace mexrun {
namespace {

// Nine digits at most keep the value at or below 999999999, so stoi cannot overflow an int. Only
// digits pass, so signs, spaces and fractions are refused.
int countArgument(const std::string &option, const std::string &word, int least) {
  if (word.empty() || word.size() > 9 ||
      word.find_first_not_of("0123456789") != std::string::npos) {
    throw UsageError(option + " needs a whole number, not '" + word + "'");
  }
  const int value = std::stoi(word);
  if (value < least) {
    throw UsageError(option + " needs a number of at least " + std::to_string(least));
  }
  return value;
}

// Callers put their own prefix in front, so the host's is dropped to avoid two in a row. Text in
// the middle of a message is left alone.
std::string withoutHostPrefix(std::string message) {
  const std::string prefix = "mexhost: ";
  if (message.compare(0, prefix.size(), prefix) == 0) {
    message.erase(0, prefix.size());
  }
  return message;
}

// Sorts its own copy of the times. The list must not be empty, which holds because --bench accepts
// no number below 1. Four times give index (4 - 1) / 2 = 1 and five give index 2.
std::string benchLine(int calls, std::vector<double> seconds) {
  std::sort(seconds.begin(), seconds.end());
  // The lower middle value for an even count.
  const double median = seconds[(seconds.size() - 1) / 2];
  char line[160];
  std::snprintf(line, sizeof line, "bench: %d calls, min %.6e s, median %.6e s per call\n", calls,
                seconds.front(), median);
  return line;
}

// --save: the extended result as a .npy file; 2 when it is not one or cannot be written.
int save(const mxArray *result, const std::string &path, std::ostream &err) {
  const mxArray *storage = notation::extendedStorage(result);
  if (storage == nullptr) {
    err << "mexrun: --save: the result is of class " << mxGetClassName(result)
        << ", not extended\n";
    return 2;
  }
  // The first storage dimension counts the bytes of one value, so the file's shape starts at the
  // second: 10 by 2 by 3 storage is written as 2 by 3.
  const mwSize *dims = mxGetDimensions(storage);
  try {
    notation::writeNpyFile(path, {dims + 1, dims + mxGetNumberOfDimensions(storage)},
                           static_cast<const std::uint8_t *>(mxGetData(storage)),
                           static_cast<const std::uint8_t *>(mxGetImagData(storage)));
  } catch (const notation::NotationError &error) {
    err << "mexrun: --save " << error.reason() << "\n";
    return 2;
  }
  return 0;
}

}  // namespace

// Reads options up to the first word that is not one. When an option is repeated, the last one
// wins.
Options parseOptions(const std::vector<std::string> &words) {
  Options options;
  std::size_t at = 0;
  for (; at < words.size(); ++at) {
    const std::string &word = words[at];
    if (word == "--help" || word == "-h") {
      options.help = true;
      // Returns before a plug-in is required, so plugin may be empty when help is set and the
      // caller must test help first.
      return options;
    }
    if (word == "--hex") {
      options.hex = true;
    } else if (word == "--save") {
      // An empty name is refused because an empty save field means that nothing is to be saved.
      if (at + 1 >= words.size() || words[at + 1].empty()) {
        throw UsageError("--save needs a file name");
      }
      // The next word is taken whatever it looks like, even if it begins with '-'.
      options.save = words[++at];
    } else if (word == "--nargout" || word == "--bench") {
      if (at + 1 >= words.size()) {
        throw UsageError(word + " needs a number");
      }
      // Zero outputs is a valid request, but a series needs at least one timed call.
      const int value = countArgument(word, words[++at], word == "--bench" ? 1 : 0);
      (word == "--bench" ? options.bench : options.nargout) = value;
    } else if (word.size() > 1 && word[0] == '-') {
      throw UsageError("unknown option '" + word + "' (see mexrun --help)");
    } else {
      // Stopping here keeps operands such as -2i or -Inf, which follow the plug-in's name, from
      // being taken for options. A lone '-' also ends up here.
      break;
    }
  }
  if (at >= words.size()) {
    throw UsageError("no plug-in named (see mexrun --help)");
  }
  options.plugin = words[at];
  options.operands.assign(words.begin() + static_cast<std::ptrdiff_t>(at) + 1, words.end());
  return options;
}

std::string pluginPath(const std::string &word, const std::string &mexDirectory) {
  if (word.find('/') != std::string::npos) {
    return word;
  }
  return mexDirectory + "/" + word + ".mexa64";
}

std::string defaultMexDirectory() {
  std::vector<char> buffer(4096);
  // readlink does not end the text with a null character, so the string below is built from the
  // returned length.
  const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (length <= 0) {
    // Without the executable's path, the lookup is relative to the current directory.
    return "../mex";
  }
  std::string self(buffer.data(), static_cast<std::size_t>(length));
  // For /opt/bin/mexrun this gives /opt/bin/../mex.
  return self.substr(0, self.rfind('/')) + "/../mex";
}

std::string usageText() {
  return R"(usage: mexrun [--nargout N] [--hex] [--bench N] [--save FILE.npy] PLUGIN [ARG ...]

Calls a MEX plug-in through our own host and shows its result.

PLUGIN   a name (kelpin) looked up as ../mex/NAME.mexa64 beside mexrun,
         or a path to a plug-in library (any word with a '/')
ARG      one operand a word, in MATLAB notation (quote it for the shell):
           [1 2; 3 4]  [1 -2] (two elements)  [1 - 2i] (one)  3+4i  -2i  -0
           1.5e3  0x1.8p3  Inf  -Inf  NaN  -NaN  'text'  true  false
)" + notation::functionList(11) +
         R"(         The only arithmetic is the complex literal a+bi.

--nargout N  outputs requested (default 1); a result set anyway is shown
--hex        show `extended D1x...xDk real|complex`, then per value (column-major)
             # and 20 hex digits, and for complex results the imaginary part
--bench N    one warm-up call, then N timed calls; prints on stderr
             `bench: N calls, min X s, median Y s per call`
--save FILE  also writes the extended result to FILE as numpy's long double
             (<f16, <c32 when complex; Fortran order), bit for bit

Output: the result as `ans`, laid out as Octave shows a double matrix (`ans = v`
for one value, rows and columns, a page per 2-D slice), each value the shortest
decimal that reads back to its 80 bits (a + bi when complex), each column as wide
as its widest entry with decimal points aligned, in groups of columns that fit 80
characters; the quiet NaN without payload as NaN with the sign set (the default
NaN) and -NaN with it clear, other NaNs, pseudo-denormals and unnormals as # and
20 hex digits. A result that is not an extended object shows as `class CLASS
D1x...xDk`. Errors raised by the plug-in, and "Out of memory." when a call cannot
get its memory, go to stderr as `PLUGIN: MESSAGE` (exit 1); usage errors as
`mexrun: ...` (exit 2).
)";
}

// Returns 0, 1 or 2 as the exit status. The options, arrays and plug-in are declared before the
// first try because the call below still needs them.
int run(const std::vector<std::string> &words, const std::string &mexDirectory, std::ostream &out,
        std::ostream &err) {
  Options options;
  std::vector<mexhost::ArrayPtr> arrays;
  std::unique_ptr<mexhost::Plugin> plugin;
  try {
    options = parseOptions(words);
    if (options.help) {
      out << usageText();
      return 0;
    }
    // Operands are read before the plug-in is looked up, so a bad operand is reported first when
    // both are wrong.
    for (std::size_t i = 0; i < options.operands.size(); ++i) {
      try {
        arrays.push_back(notation::readOperand(options.operands[i], notation::physicalMemoryBytes(),
                                               notation::FileAccess::Read));
      } catch (const std::exception &error) {
        throw UsageError("operand " + std::to_string(i + 1) + " " +
                         notation::quoted(options.operands[i]) + ": " +
                         withoutHostPrefix(error.what()));
      }
    }
    const std::string path = pluginPath(options.plugin, mexDirectory);
    // Only bare names are tested for existence, to give a clearer message; a path goes straight to
    // load, which reports its own failure.
    if (options.plugin.find('/') == std::string::npos && access(path.c_str(), F_OK) != 0) {
      throw UsageError("unknown plug-in '" + options.plugin + "' (no " + path + ")");
    }
    try {
      plugin = mexhost::Plugin::load(path);
    } catch (const std::exception &error) {
      throw UsageError(withoutHostPrefix(error.what()));
    }
  } catch (const UsageError &error) {
    err << "mexrun: " << error.what() << "\n";
    return 2;
  }

  // These pointers are borrowed from arrays, which must not be changed or destroyed while calls
  // are made.
  std::vector<const mxArray *> inputs;
  for (const mexhost::ArrayPtr &array : arrays) {
    inputs.push_back(array.get());
  }
  mexhost::CallResult result;
  try {
    result = plugin->call(options.nargout, inputs);
    // The call above gives the result that is shown and also serves as the warm-up. If it raised
    // an error, no series is run.
    if (options.bench > 0 && !result.error) {
      mexhost::CallOptions timed;
      timed.checkInputs = false;
      std::vector<double> seconds;
      for (int i = 0; i < options.bench; ++i) {
        // The result is destroyed in its own block before the clock is read again, so freeing it
        // is part of the measured time.
        const auto start = std::chrono::steady_clock::now();
        { mexhost::CallResult discarded = plugin->call(options.nargout, inputs, timed); }
        const auto stop = std::chrono::steady_clock::now();
        seconds.push_back(std::chrono::duration<double>(stop - start).count());
      }
      err << benchLine(options.bench, std::move(seconds));
    }
  } catch (const std::exception &error) {
    // An exception from the host ends with 2, while an error raised by the plug-in arrives in
    // result.error and ends with 1.
    err << "mexrun: " << plugin->name() << ": " << withoutHostPrefix(error.what()) << "\n";
    return 2;
  }
  out << result.printed;
  if (result.error) {
    // Flushing first puts the text printed by the plug-in ahead of the error message when both
    // streams share a terminal.
    out.flush();
    err << plugin->name() << ": " << *result.error << "\n";
    return 1;
  }
  if (result.output) {
    // The display is built whole before it is written, so a refusal shows nothing of it.
    std::string shown;
    try {
      shown = notation::displayResult(result.output.get(), options.hex);
    } catch (const std::bad_alloc &) {
      err << "mexrun: not enough memory to show the result\n";
      return 2;
    }
    out << shown;
  }
  // Saving comes after showing, so a failed write changes the status to 2 but the result has
  // already been displayed.
  if (!options.save.empty()) {
    if (!result.output) {
      err << "mexrun: --save: the call gave no result to write\n";
      return 2;
    }
    return save(result.output.get(), options.save, err);
  }
  return 0;
}

}  // namespace mexrun
