/*
 * Builds the arrays and objects the tests pass to plug-ins, calls the plug-ins through a cache,
 * and takes their results apart again. Values travel as raw ten-byte blocks: makeStorage packs
 * them into int8 arrays with a leading dimension of 10, makeObject wraps such an array in an
 * object, and readExtended undoes both while checking the layout. Arrays are held by owning
 * pointers, and ownership passes inward as each is wrapped. Wrong operand counts throw, whereas
 * malformed results are recorded as test failures.
 */
#include "test_support.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>

namespace xvtest {

namespace {

std::vector<Ext80> valuesOf(const void *block, std::size_t bytes) {
  // The division drops an incomplete value at the end, so the copy below never reads past bytes.
  std::vector<Ext80> values(bytes / 10);
  // An empty vector may have a null data pointer, which memcpy must not be given even for zero
  // bytes.
  if (!values.empty()) {
    std::memcpy(values.data(), block, values.size() * 10);
  }
  return values;
}

void fill(void *block, const std::vector<Ext80> &values) {
  if (!values.empty()) {
    std::memcpy(block, values.data(), values.size() * 10);
  }
}

}  // namespace

static_assert(sizeof(Ext80) == 10, "values are packed at a ten-byte stride");

std::string mexPath(const std::string &name) {
  return std::string(XV_MEX_DIR) + "/" + name + ".mexa64";
}

// The map holds pointers, so a returned reference stays valid while further plug-ins are added.
// Indexing creates an empty entry for a new name, and an entry that is still null is loaded on the
// next request.
mexhost::Plugin &plugin(const std::string &name) {
  static std::map<std::string, std::unique_ptr<mexhost::Plugin>> loaded;
  std::unique_ptr<mexhost::Plugin> &entry = loaded[name];
  if (!entry) {
    entry = mexhost::Plugin::load(mexPath(name));
  }
  return *entry;
}

mexhost::CallResult call(const std::string &name, int nlhs,
                         const std::vector<const mxArray *> &inputs) {
  return plugin(name).call(nlhs, inputs);
}

mexhost::ArrayPtr makeStorage(const std::vector<mwSize> &logicalDims,
                              const std::vector<Ext80> &real, const std::vector<Ext80> *imaginary) {
  // Logical dimensions {2, 3} become int8 storage [10, 2, 3]: 60 elements, hence 6 values.
  std::vector<mwSize> dims{10};
  dims.insert(dims.end(), logicalDims.begin(), logicalDims.end());
  mexhost::ArrayPtr storage(mxCreateNumericArray(dims.size(), dims.data(), mxINT8_CLASS,
                                                 imaginary != nullptr ? mxCOMPLEX : mxREAL));
  const std::size_t count = mxGetNumberOfElements(storage.get()) / 10;
  // Checked before either copy, since fill trusts the vector's length. The array already has an
  // owner, so the throw frees it.
  if (real.size() != count || (imaginary != nullptr && imaginary->size() != count)) {
    throw std::invalid_argument("makeStorage: " + std::to_string(count) +
                                " values needed for these dimensions");
  }
  fill(mxGetData(storage.get()), real);
  if (imaginary != nullptr) {
    fill(mxGetImagData(storage.get()), *imaginary);
  }
  return storage;
}

mexhost::ArrayPtr makeObject(const char *className, mexhost::ArrayPtr value) {
  mxArray *structure = mxCreateStructMatrix(1, 1, 1, kFieldNames);
  // Once released, the value belongs to the structure's field; freeing it separately would free it
  // twice.
  mxSetFieldByNumber(structure, 0, 0, value.release());
  return mexhost::ArrayPtr(mexhost::createObject(className, structure));
}

mexhost::ArrayPtr makeExtended(mexhost::ArrayPtr storage) {
  return makeObject("extended", std::move(storage));
}

mexhost::ArrayPtr makeExtended(const std::vector<mwSize> &logicalDims,
                               const std::vector<Ext80> &real,
                               const std::vector<Ext80> *imaginary) {
  return makeExtended(makeStorage(logicalDims, real, imaginary));
}

// Copies from untyped memory, so the caller must supply blocks of the full size. Logical and char
// arrays are created real, so imaginary must be null for them.
mexhost::ArrayPtr makeNumeric(mxClassID classId, const std::vector<mwSize> &dims, const void *real,
                              const void *imaginary) {
  mxArray *array = nullptr;
  if (classId == mxLOGICAL_CLASS) {
    array = mxCreateLogicalArray(dims.size(), dims.data());
  } else if (classId == mxCHAR_CLASS) {
    array = mxCreateCharArray(dims.size(), dims.data());
  } else {
    array = mxCreateNumericArray(dims.size(), dims.data(), classId,
                                 imaginary != nullptr ? mxCOMPLEX : mxREAL);
  }
  mexhost::ArrayPtr owned(array);
  const std::size_t bytes = mxGetNumberOfElements(array) * mxGetElementSize(array);
  // An empty array has nothing to copy, and its source pointers may then be null.
  if (bytes != 0) {
    std::memcpy(mxGetData(array), real, bytes);
    if (imaginary != nullptr) {
      std::memcpy(mxGetImagData(array), imaginary, bytes);
    }
  }
  return owned;
}

mexhost::ArrayPtr makeDouble(const std::vector<mwSize> &dims, std::vector<double> real,
                             std::vector<double> imaginary) {
  std::size_t count = 1;
  for (mwSize extent : dims) {
    count *= extent;
  }
  // An empty imaginary vector means a real array, so it is exempt from the count. One extent of 0
  // makes the count 0, and real must then be empty.
  if (real.size() != count || (!imaginary.empty() && imaginary.size() != count)) {
    throw std::invalid_argument("makeDouble: " + std::to_string(count) +
                                " values needed for these dimensions");
  }
  return makeNumeric(mxDOUBLE_CLASS, dims, real.data(),
                     imaginary.empty() ? nullptr : imaginary.data());
}

// Problems that would make later reads meaningless return at once with what was gathered so far;
// the rest are noted and reading goes on. Callers therefore always get an Extended, possibly
// empty, with the failure already recorded.
Extended readExtended(const mxArray *result) {
  Extended value;
  if (result == nullptr) {
    ADD_FAILURE() << "no result";
    return value;
  }
  if (!mxIsClass(result, "extended")) {
    ADD_FAILURE() << "result of class " << mxGetClassName(result) << ", not extended";
    return value;
  }
  EXPECT_EQ(mxGetNumberOfFields(result), 1);
  EXPECT_EQ(mxGetNumberOfElements(result), 1u);
  const mxArray *storage = mxGetFieldByNumber(result, 0, 0);
  if (storage == nullptr || mxGetClassID(storage) != mxINT8_CLASS) {
    ADD_FAILURE() << "field 0 of the result does not hold an int8 array";
    return value;
  }
  const mwSize *dims = mxGetDimensions(storage);
  value.storageDims.assign(dims, dims + mxGetNumberOfDimensions(storage));
  EXPECT_EQ(value.storageDims[0], 10u) << "storage without its leading 10";
  // Elements are int8, so this count is also the block's size in bytes. The comparison below is
  // with an engaged optional, so a pointer for which no block size is known fails as well.
  const std::size_t count = mxGetNumberOfElements(storage);
  // Values are read only from blocks of the right size, so a bad result cannot overrun.
  if (mexhost::blockSize(mxGetData(storage)) != std::optional<std::size_t>(count)) {
    ADD_FAILURE() << "real block is not " << count << " bytes";
    return value;
  }
  value.real = valuesOf(mxGetData(storage), count);
  // For real storage imaginary stays unset, which lets a test tell a real result from a complex
  // one with zero parts.
  if (mxIsComplex(storage)) {
    if (mexhost::blockSize(mxGetImagData(storage)) != std::optional<std::size_t>(count)) {
      ADD_FAILURE() << "imaginary block is not " << count << " bytes";
      return value;
    }
    value.imaginary = valuesOf(mxGetImagData(storage), count);
  }
  return value;
}

bool sameCounts(const mexhost::LiveCounts &a, const mexhost::LiveCounts &b) {
  return a.arrays == b.arrays && a.blocks == b.blocks && a.persistent == b.persistent &&
         a.bytes == b.bytes;
}

std::string describe(const mexhost::LiveCounts &counts) {
  return std::to_string(counts.arrays) + " arrays, " + std::to_string(counts.blocks) +
         " blocks of " + std::to_string(counts.bytes) + " bytes, " +
         std::to_string(counts.persistent) + " persistent";
}

std::vector<Ext80> normalValues(std::size_t count, std::uint8_t seed) {
  std::vector<Ext80> values(count);
  for (std::size_t k = 0; k < count; ++k) {
    // Wraps modulo 256. As 37 is odd, the byte repeats only after 256 values, which keeps the
    // significands of shorter runs distinct.
    const auto low = static_cast<std::uint8_t>(seed + 37 * k);
    // Bytes run from least to most significant. The 0x80 in the eighth sets the integer bit, and
    // the last two give exponent field 0x3FFF with the sign set for odd k. With seed 1 and k = 1,
    // low is 0x26 and the top significand byte 0xA6, so the value is about -1.3.
    values[k] = {low,  0x5A,
                 0,    0,
                 0,    0,
                 low,  static_cast<std::uint8_t>(0x80 | low),
                 0xFF, static_cast<std::uint8_t>(k % 2 == 0 ? 0x3F : 0xBF)};
  }
  return values;
}

}  // namespace xvtest
