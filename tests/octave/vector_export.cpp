// vector_export [FILE.vec...]: every case of the vector files (without FILE,
// every one findVectorFiles finds; `vector_export --list` names those) with its operands
// and expected value built by the runner's own notation, written as plain
// tokens that tests/octave/support/read_vector_cases.m turns into Octave values,
// so the Octave path is held to the same expectations as the runner:
//   case FILE:LINE PLUGIN
//   operand VALUE            (one line per operand)
//   value VALUE | error MESSAGE
// VALUE, in prefix form (dimensions as a count and the list; bytes as hex,
// `.` for none, `-` for a missing imaginary block; children in storage order,
// `unset` for an empty slot):
//   dense CLASS DIMS REAL IMAG | sparse CLASS ROWS COLUMNS IR JC REAL IMAG |
//   cell DIMS CHILD... | struct DIMS NFIELDS NAME... CHILD... |
//   object CLASS DIMS NFIELDS NAME... CHILD... | handle NAME
#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "evaluator.hpp"
#include "extended_bits.hpp"
#include "host_array.hpp"
#include "mexhost.hpp"
#include "parser.hpp"
#include "vector_file.hpp"

namespace {

std::string hexBytes(const void *data, std::size_t bytes) {
  if (data == nullptr) {
    return "-";
  }
  if (bytes == 0) {
    return ".";
  }
  return notation::hexDigits(static_cast<const std::uint8_t *>(data), bytes);
}

void writeDims(std::ostream &out, const mxArray *array) {
  const mwSize n = mxGetNumberOfDimensions(array);
  out << ' ' << n;
  for (mwSize i = 0; i < n; ++i) {
    out << ' ' << mxGetDimensions(array)[i];
  }
}

void writeValue(std::ostream &out, const mxArray *array);

void writeChild(std::ostream &out, const mxArray *child) {
  if (child == nullptr) {
    out << " unset";
  } else {
    writeValue(out, child);
  }
}

void writeFields(std::ostream &out, const mxArray *array) {
  writeDims(out, array);
  const int fields = mxGetNumberOfFields(array);
  out << ' ' << fields;
  for (int f = 0; f < fields; ++f) {
    out << ' ' << mxGetFieldNameByNumber(array, f);
  }
  for (std::size_t e = 0; e < mxGetNumberOfElements(array); ++e) {
    for (int f = 0; f < fields; ++f) {
      writeChild(out, mxGetFieldByNumber(array, e, f));
    }
  }
}

void writeValue(std::ostream &out, const mxArray *array) {
  if (mxGetClassID(array) == mxFUNCTION_CLASS) {
    out << " handle " << mexhost::embed::nameOf(array);
  } else if (mxIsCell(array)) {
    out << " cell";
    writeDims(out, array);
    for (std::size_t i = 0; i < mxGetNumberOfElements(array); ++i) {
      writeChild(out, mxGetCell(array, i));
    }
  } else if (mxIsStruct(array)) {
    out << " struct";
    writeFields(out, array);
  } else if (mexhost::embed::kindOf(array) == mexhost::embed::Kind::Object) {
    out << " object " << mxGetClassName(array);
    writeFields(out, array);
  } else if (mxIsSparse(array)) {
    const std::size_t columns = mxGetN(array);
    const std::size_t stored = mxGetJc(array)[columns];
    const std::size_t size = mxGetElementSize(array);
    out << " sparse " << mxGetClassName(array) << ' ' << mxGetM(array) << ' ' << columns << ' '
        << hexBytes(mxGetIr(array), stored * sizeof(mwIndex)) << ' '
        << hexBytes(mxGetJc(array), (columns + 1) * sizeof(mwIndex)) << ' '
        << hexBytes(mxGetData(array), stored * size) << ' '
        << hexBytes(mxGetImagData(array), stored * size);
  } else {
    const std::size_t bytes = mxGetNumberOfElements(array) * mxGetElementSize(array);
    out << " dense " << mxGetClassName(array);
    writeDims(out, array);
    out << ' ' << hexBytes(mxGetData(array), bytes) << ' ' << hexBytes(mxGetImagData(array), bytes);
  }
}

std::string baseName(const std::string &path) {
  return path.substr(path.find_last_of('/') + 1);
}

}  // namespace

int main(int argc, char **argv) {
  try {
    std::vector<std::string> files(argv + 1, argv + argc);
    const bool list = files.size() == 1 && files[0] == "--list";
    if (files.empty() || list) {
      files.clear();
      for (const std::filesystem::path &file : xvvectors::findVectorFiles(XV_SOURCE_DIR)) {
        files.push_back(file.string());
      }
    }
    for (const std::string &file : files) {
      if (list) {
        std::cout << baseName(file) << '\n';
        continue;
      }
      for (const xvvectors::VectorCase &vector : xvvectors::readVectorFile(file)) {
        const notation::Node call = notation::parseExpression(vector.call);
        std::ostringstream out;
        out << "case " << baseName(file) << ':' << vector.line << ' ' << call.text << '\n';
        for (const notation::Node &argument : call.arguments) {
          out << "operand";
          writeValue(out, notation::makeArray(notation::evaluate(argument)).get());
          out << '\n';
        }
        if (vector.message.empty()) {
          out << "value";
          writeValue(out, notation::makeArray(notation::evaluateOperand(vector.expected)).get());
          out << '\n';
        } else {
          out << "error " << vector.message << '\n';
        }
        std::cout << out.str();
      }
    }
  } catch (const std::exception &error) {
    std::cerr << "vector_export: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
