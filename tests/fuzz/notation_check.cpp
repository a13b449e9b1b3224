/*
 * Runs one text through the operand reader and both displays, and returns the broken rules as
 * text, empty when all hold. A text that is refused has its message checked for a usable column.
 * One that gives an extended object has its raw values copied out, rendered in hex and decimal,
 * wrapped in a new operand and evaluated again, and the two sets of values are compared. The
 * helpers append to one shared string, so a single run can report several failures.
 */
#include "notation_check.hpp"

#include <cstring>
#include <exception>
#include <sstream>

#include "display.hpp"
#include "evaluator.hpp"
#include "host_array.hpp"
#include "notation_error.hpp"

namespace notationfuzz {
namespace {

using notation::Ext80;

// A final newline adds no empty line, so the count is the same whether or not the text ends with
// one.
std::vector<std::string> linesOf(const std::string &text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

// The values of extended([t1; t2; ...]) as the reader makes them.
std::vector<Ext80> readBack(const std::vector<std::string> &texts, std::string &broken) {
  // The imaginary list of a real result is empty and compares equal without evaluating anything.
  if (texts.empty()) {
    return {};
  }
  std::string operand = "extended([";
  for (std::size_t i = 0; i < texts.size(); ++i) {
    operand += (i == 0 ? "" : "; ") + texts[i];
  }
  operand += "])";
  try {
    return notation::evaluateOperand(operand).real;
  } catch (const std::exception &error) {
    broken += "the display does not read back: " + std::string(error.what()) + "\n";
    // The empty list makes compare add a count mismatch after this message.
    return {};
  }
}

void compare(const std::vector<Ext80> &expected, const std::vector<Ext80> &got, const char *what,
             std::string &broken) {
  if (got.size() != expected.size()) {
    broken += std::string(what) + ": " + std::to_string(got.size()) + " values read back of " +
              std::to_string(expected.size()) + "\n";
    return;
  }
  for (std::size_t i = 0; i < got.size(); ++i) {
    if (got[i] != expected[i]) {
      broken += std::string(what) + " value " + std::to_string(i) + " reads back as " +
                notation::rawHex(got[i]) + ", not " + notation::rawHex(expected[i]) + "\n";
      // Stops at the first difference, so one list adds at most one line to the report.
      return;
    }
  }
}

std::vector<Ext80> valuesOf(const void *block, std::size_t count) {
  std::vector<Ext80> values(count);
  // memcpy must not be given a null pointer even for zero bytes, and an empty vector's data may be
  // null.
  if (count > 0) {
    std::memcpy(values.data(), block, count * sizeof(Ext80));
  }
  return values;
}

// The values of a well-formed extended object, as the display finds them.
bool extendedValues(const mxArray *array, std::vector<Ext80> &real, std::vector<Ext80> &imag) {
  const mxArray *storage = notation::extendedStorage(array);
  if (storage == nullptr) {
    return false;
  }
  // Ten storage elements make one value: a 10x2x3 storage has 60 elements and gives 6 values.
  const std::size_t count = mxGetNumberOfElements(storage) / 10;
  real = valuesOf(mxGetData(storage), count);
  if (mxIsComplex(storage)) {
    imag = valuesOf(mxGetImagData(storage), count);
  }
  return true;
}

}  // namespace

std::string checkRefusal(std::string_view text, const std::string &message) {
  for (char c : message) {
    // A byte above 0x7E fails whether char is signed (it is negative) or unsigned.
    if (c < 0x20 || c > 0x7E) {
      return "a refusal is not one line of plain text: " + message + "\n";
    }
  }
  const std::string marker = " at column ";
  // The last marker counts, so the same words earlier in the message do no harm.
  const std::size_t at = message.rfind(marker);
  const std::string digits = at == std::string::npos ? "" : message.substr(at + marker.size());
  // Nine digits at most keep stoul from throwing, since 999999999 fits even a 32-bit unsigned
  // long.
  if (digits.empty() || digits.size() > 9 ||
      digits.find_first_not_of("0123456789") != std::string::npos) {
    return "a refusal names no column: " + message + "\n";
  }
  const std::size_t column = std::stoul(digits);
  // A text of 3 characters allows columns 1 to 4, an empty text only column 1.
  if (column < 1 || column > text.size() + 1) {
    return "a refusal names column " + digits + " of a text of " + std::to_string(text.size()) +
           " characters: " + message + "\n";
  }
  return "";
}

std::string checkReadBack(const std::vector<Ext80> &real, const std::vector<Ext80> &imag,
                          const std::string &hexDisplay,
                          std::string (*decimal)(const notation::Ext80 &)) {
  std::string broken;
  const bool complex = !imag.empty();
  // --hex: a header, then "#HEX" or "#HEX #HEX" a value.
  const std::vector<std::string> hexLines = linesOf(hexDisplay);
  if (hexLines.size() != real.size() + 1) {
    return "the --hex display has " + std::to_string(hexLines.size()) + " lines for " +
           std::to_string(real.size()) + " values\n";
  }
  std::vector<std::string> realHex;
  std::vector<std::string> imagHex;
  for (std::size_t i = 1; i < hexLines.size(); ++i) {
    const std::string &line = hexLines[i];
    // A value is '#' and 20 digits, 21 characters; a complex line is 21 + 1 + 21 = 43, so the
    // imaginary part starts at index 22.
    if (line.size() != (complex ? 43u : 21u)) {
      return "the --hex display line '" + line + "' is not one value a line\n";
    }
    realHex.push_back(line.substr(0, 21));
    if (complex) {
      imagHex.push_back(line.substr(22));
    }
  }
  // Each part is read back as a real column of its own, so a failure names the part it came from.
  compare(real, readBack(realHex, broken), "--hex real", broken);
  compare(imag, readBack(imagHex, broken), "--hex imaginary", broken);

  std::vector<std::string> realText;
  std::vector<std::string> imagText;
  for (const Ext80 &value : real) {
    realText.push_back(decimal(value));
  }
  for (const Ext80 &value : imag) {
    imagText.push_back(decimal(value));
  }
  compare(real, readBack(realText, broken), "decimal real", broken);
  compare(imag, readBack(imagText, broken), "decimal imaginary", broken);
  return broken;
}

std::string readAndCheck(std::string_view text, Outcome *outcome) {
  // Stays "refused" when an exception comes before the value is classified, even one that breaks
  // the contract.
  Outcome kind = "refused";
  std::string broken;
  try {
    const mexhost::ArrayPtr array = notation::readOperand(text, kMemoryLimit);
    const std::string hex = notation::displayResult(array.get(), true);
    const std::string decimal = notation::displayResult(array.get(), false);
    std::vector<Ext80> real;
    std::vector<Ext80> imag;
    if (extendedValues(array.get(), real, imag)) {
      kind = "extended";
      broken = checkReadBack(real, imag, hex, notation::formatExtended);
    } else {
      kind = "other";
      // Without extended values the hex flag must make no difference, and the text must start with
      // "class ".
      if (hex.compare(0, 6, "class ") != 0 || decimal != hex) {
        broken = "a result that is not an extended object shows as '" + hex + "'\n";
      }
    }
  } catch (const notation::NotationError &error) {
    // Handlers are tried in order, so the notation's own error is picked out before the general
    // one.
    broken = checkRefusal(text, error.what());
  } catch (const std::exception &error) {
    broken = std::string("an exception other than the notation's escaped: ") + error.what() + "\n";
  } catch (...) {
    broken = "something other than an exception was thrown\n";
  }
  if (outcome != nullptr) {
    *outcome = kind;
  }
  return broken;
}

}  // namespace notationfuzz
