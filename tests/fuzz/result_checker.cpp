// The checker: a returned call held to its expectation, and the snapshots that
// show whether an argument changed.
#include <cstring>
#include <optional>
#include <sstream>
#include <string>

#include "fuzz_call.hpp"
#include "messages.hpp"

namespace xvfuzz {
namespace {

// A null block is written as a word, even for zero bytes, which keeps it apart from an allocated
// block that is empty.
void appendBytes(std::ostringstream &out, const void *block, std::size_t bytes) {
  if (block == nullptr) {
    out << "null";
    return;
  }
  out.write(static_cast<const char *>(block), static_cast<std::streamsize>(bytes));
}

// Writes class, dimensions and contents between braces, calling itself for cells and fields so
// that nested arrays are covered. An unset cell or field leaves its own mark, so setting it later
// changes the text. A function handle is recorded by class and dimensions alone.
void snapshotInto(std::ostringstream &out, const mxArray *array) {
  if (array == nullptr) {
    out << "{unset}";
    return;
  }
  out << '{' << mxGetClassName(array) << ':' << mxGetClassID(array) << " dims";
  const mwSize ndim = mxGetNumberOfDimensions(array);
  for (mwSize i = 0; i < ndim; ++i) {
    out << ' ' << mxGetDimensions(array)[i];
  }
  const std::size_t n = mxGetNumberOfElements(array);
  const mxClassID id = mxGetClassID(array);
  if (id == mxCELL_CLASS) {
    for (std::size_t i = 0; i < n; ++i) {
      snapshotInto(out, mxGetCell(array, i));
    }
  } else if (id == mxFUNCTION_CLASS) {
  } else if (mxGetNumberOfFields(array) > 0 || id == mxSTRUCT_CLASS) {
    // Objects come here through their field count, since their class ID is not that of a struct.
    const int fields = mxGetNumberOfFields(array);
    for (int f = 0; f < fields; ++f) {
      out << " field " << mxGetFieldNameByNumber(array, f);
      for (std::size_t i = 0; i < n; ++i) {
        snapshotInto(out, mxGetFieldByNumber(array, i, f));
      }
    }
  } else {
    const std::size_t size = mxGetElementSize(array);
    std::size_t values = n;
    // A sparse array stores only some of its n elements, and the last of its columns + 1 column
    // offsets says how many. A 1000x1000 array with 3 stored values has n = 1000000, so reading n
    // values would run far past the block. The index arrays are recorded too, as a value can move
    // without its bytes changing.
    if (mxIsSparse(array)) {
      const std::size_t columns = mxGetN(array);
      values = mxGetJc(array)[columns];
      appendBytes(out, mxGetJc(array), (columns + 1) * sizeof(mwIndex));
      appendBytes(out, mxGetIr(array), values * sizeof(mwIndex));
    }
    out << (mxIsComplex(array) ? " complex " : " real ");
    appendBytes(out, mxGetData(array), values * size);
    if (mxIsComplex(array)) {
      appendBytes(out, mxGetImagData(array), values * size);
    }
  }
  out << '}';
}

// For messages: {10, 3, 4} becomes "[10, 3, 4]", and an empty list "[]".
std::string dimsText(const std::vector<mwSize> &dims) {
  std::ostringstream out;
  out << '[';
  for (std::size_t i = 0; i < dims.size(); ++i) {
    out << (i == 0 ? "" : ", ") << dims[i];
  }
  out << ']';
  return out.str();
}

// An extended object holding a storage array whose blocks are exactly as large
// as its storage count; empty results are the storage [10, 0, 0].
void checkExtendedResult(const mxArray *output, std::ostringstream &broken) {
  // The checks up to the storage dimensions return at the first failure, because each later one
  // reads what the earlier one established.
  if (!mxIsClass(output, kExtended) || std::strcmp(mxGetClassName(output), kExtended) != 0) {
    broken << "output is of class " << mxGetClassName(output) << ", not extended\n";
    return;
  }
  if (mxGetNumberOfElements(output) != 1) {
    broken << "output object has " << mxGetNumberOfElements(output) << " elements\n";
    return;
  }
  const mxArray *storage = mxGetFieldByNumber(output, 0, 0);
  if (storage == nullptr) {
    broken << "output object's field 0 is unset\n";
    return;
  }
  if (mxGetClassID(storage) != mxINT8_CLASS) {
    broken << "output storage is of class " << mxGetClassName(storage) << "\n";
    return;
  }
  const mwSize ndim = mxGetNumberOfDimensions(storage);
  const mwSize *dims = mxGetDimensions(storage);
  // The first dimension is the ten bytes of one value, so [10, 3, 4] stores 3x4 values.
  if (ndim < 2 || dims[0] != 10) {
    broken << "output storage's first dimension is " << (ndim > 0 ? dims[0] : 0) << "\n";
    return;
  }
  const std::vector<mwSize> list(dims, dims + ndim);
  const std::size_t count = mxGetNumberOfElements(storage);
  if (product(list) != count) {
    broken << "output storage count " << count << " is not the product of its dimensions\n";
  }
  // Having no elements is not enough: [10, 3, 0] also counts 0 but is reported. The blocks of an
  // empty result are not measured.
  if (count == 0) {
    if (list != std::vector<mwSize>{10, 0, 0} || mxIsComplex(storage)) {
      broken << "an output without values is not the real storage [10, 0, 0]\n";
    }
    return;
  }
  const void *real = mxGetData(storage);
  const void *imaginary = mxGetImagData(storage);
  // The storage is int8, so its element count is also its size in bytes. A block that is too large
  // fails as well as one too small, and one of unknown size is reported as 0 bytes.
  const std::optional<std::size_t> realSize = mexhost::blockSize(real);
  if (!realSize || *realSize != count) {
    broken << "output real block holds " << (realSize ? *realSize : 0) << " bytes, count is "
           << count << "\n";
  }
  if (mxIsComplex(storage) != (imaginary != nullptr)) {
    broken << "output complexity disagrees with its imaginary block\n";
  }
  // Goes by the block and not the complex flag, so a block the flag denies is still measured.
  if (imaginary != nullptr) {
    const std::optional<std::size_t> imaginarySize = mexhost::blockSize(imaginary);
    if (!imaginarySize || *imaginarySize != count) {
      broken << "output imaginary block holds " << (imaginarySize ? *imaginarySize : 0)
             << " bytes, count is " << count << "\n";
    }
  }
}

}  // namespace

// Collects one line for each broken rule and returns "" when there is none. The order matters:
// calls that end in the frame are settled first, then running out of memory, then the prediction,
// and last the form of the output.
std::string checkResult(const Expectation &expected, const mexhost::CallResult &result) {
  std::ostringstream broken;
  // No error becomes the empty string, the same value an expectation uses for "no error", so the
  // two compare directly.
  const std::string error = result.error ? *result.error : std::string();
  if (result.error && result.output != nullptr) {
    broken << "the call raised \"" << error << "\" and still set an output\n";
  }
  // Decided before memory limits are considered, so a limit never excuses a banner or a frame
  // error that did not come.
  if (expected.frameOnly) {
    if (error != expected.frameError) {
      broken << "the frame should have "
             << (expected.frameError.empty() ? "printed the banner"
                                             : "raised \"" + expected.frameError + "\"")
             << ", the call " << (result.error ? "raised \"" + error + "\"" : "returned") << "\n";
    }
    const std::string printed = expected.frameError.empty() ? expected.banner : "";
    if (result.printed != printed) {
      broken << "printed \"" << result.printed << "\", expected \"" << printed << "\"\n";
    }
    if (!result.error && result.output != nullptr) {
      broken << "the banner call set an output\n";
    }
    return broken.str();
  }
  if (!result.printed.empty()) {
    broken << "a call with arguments printed \"" << result.printed << "\"\n";
  }
  // Comes before the comparison with the prediction, since under a limit this error may replace
  // whatever was predicted. An output or printed text beside it has already been noted above.
  if (error == mexhost::kOutOfMemory) {
    if (!expected.memoryLimited) {
      broken << "ran out of memory without a limit\n";
    }
    return broken.str();
  }
  if (expected.predicted && error != expected.error) {
    broken << (result.error ? "raised \"" + error + "\"" : std::string("returned")) << ", expected "
           << (expected.error.empty() ? std::string("a result") : "\"" + expected.error + "\"")
           << "\n";
  }
  // Applies without a prediction too: a frame message such as kTooManyOutputs is wrong once the
  // call is past the frame.
  if (result.error) {
    if (error != kIncompatibleDimensions && error != kWrongDataType) {
      broken << "raised \"" << error << "\", which no call past the frame may raise\n";
    }
    return broken.str();
  }
  if (result.output == nullptr) {
    broken << "no error and no output\n";
    return broken.str();
  }
  checkExtendedResult(result.output.get(), broken);
  // The form of the output was checked above; this compares its shape and complexity with the
  // prediction.
  if (expected.predicted && expected.error.empty()) {
    const mxArray *storage = mxGetFieldByNumber(result.output.get(), 0, 0);
    // An unset field was already reported, and that report did not end this function.
    if (storage != nullptr) {
      const mwSize *dims = mxGetDimensions(storage);
      const std::vector<mwSize> list(dims, dims + mxGetNumberOfDimensions(storage));
      if (list != expected.dims || mxIsComplex(storage) != expected.complex) {
        broken << "result storage " << dimsText(list) << (mxIsComplex(storage) ? " complex" : "")
               << ", expected " << dimsText(expected.dims) << (expected.complex ? " complex" : "")
               << "\n";
      }
    }
  }
  return broken.str();
}

// The text holds raw bytes, zeros included, so compare it as a std::string and not as a C string.
std::string snapshot(const mxArray *array) {
  std::ostringstream out;
  snapshotInto(out, array);
  return out.str();
}

}  // namespace xvfuzz
