// xvdigest MEXDIR [--expect FILE | --add FILE]: calls every plug-in in MEXDIR
// on a fixed seeded input set (its row of tests/families/), checks each result
// bit for bit against the exact reference, and prints one line per plug-in:
// its name and the SHA-256 of all its result bytes; then one line per family
// of the class's kernels, built into this tool (class_digests.hpp). A digest
// is printed only for results that were all correct, so a recorded digest
// stands for correct bytes. With --expect, the digests must also equal those
// in FILE ("NAME HEX" lines, '#' comments). With --add, the same, except that
// a line FILE lacks is appended to FILE (a new line is made this way, never
// by hand).
#include <cstdint>
#include <cstring>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "case_generator.hpp"
#include "catalog.hpp"
#include "class_digests.hpp"
#include "digest_lines.hpp"
#include "family.hpp"
#include "sha256.hpp"
#include "test_support.hpp"
#include "value_source.hpp"

namespace {

using oracle::X80;
using xvdigest::Source;
using xvdigest::Values;
using Dims = std::vector<mwSize>;

struct Mismatch : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// An operand: the array handed to the plug-in and the extended values the
// plug-in must see in it once widened.
struct Operand {
  mexhost::ArrayPtr array;
  Dims storageDims;
  Values real;
  std::optional<Values> imaginary;
  std::size_t count() const { return real.size(); }
  const X80 *re(std::size_t at) const { return &real[at]; }
  const X80 *im(std::size_t at) const { return imaginary ? &(*imaginary)[at] : nullptr; }
};

struct Expected {
  Dims storageDims;
  Values real;
  std::optional<Values> imaginary;
};

std::vector<notation::Ext80> rawValues(const Values &values) {
  std::vector<notation::Ext80> raw;
  raw.reserve(values.size());
  for (const X80 &value : values) {
    raw.push_back(value.bytes);
  }
  return raw;
}

Dims withLeadingTen(const Dims &logical) {
  Dims dims{10};
  dims.insert(dims.end(), logical.begin(), logical.end());
  return dims;
}

std::size_t product(const Dims &dims) {
  std::size_t count = 1;
  for (mwSize extent : dims) {
    count *= extent;
  }
  return count;
}

Operand extendedOperand(const Dims &logical, Values real, std::optional<Values> imaginary) {
  Operand operand;
  const std::vector<notation::Ext80> re = rawValues(real);
  std::vector<notation::Ext80> im;
  if (imaginary) {
    im = rawValues(*imaginary);
  }
  operand.array = xvtest::makeExtended(logical, re, imaginary ? &im : nullptr);
  operand.storageDims = withLeadingTen(logical);
  operand.real = std::move(real);
  operand.imaginary = std::move(imaginary);
  return operand;
}

struct Variant {
  const char *name;
  bool firstComplex;
  bool secondComplex;
};

constexpr Variant kVariants[] = {{"real", false, false},
                                 {"first-complex", true, false},
                                 {"second-complex", false, true},
                                 {"both-complex", true, true}};

struct Call {
  std::string label;
  std::vector<Operand> operands;
  Expected expected;
};

// Shapes one result on the operand that gives it, the vector axis set to `axis`.
Dims resultDims(const Operand &shapeGiver, mwSize axis) {
  Dims dims = shapeGiver.storageDims;
  dims[1] = axis;
  return dims;
}

using PairFormula = std::function<void(const Operand &, std::size_t, const Operand &, std::size_t,
                                       Expected &, std::size_t)>;

// The result of a two-operand plug-in that forms `perResult` values per vector
// pair, walking the operands as the shape cases say.
Expected pairwise(const Operand &a, const Operand &b, mwSize axis, std::size_t aStride,
                  std::size_t bStride, std::size_t perResult, const PairFormula &formula) {
  const bool aSingle = a.count() == aStride;
  const bool bSingle = b.count() == bStride;
  const Operand &shape = aSingle ? b : a;
  Expected out;
  out.storageDims = resultDims(shape, axis);
  const std::size_t results = aSingle ? b.count() / bStride : a.count() / aStride;
  out.real.resize(results * perResult);
  if (a.imaginary || b.imaginary) {
    out.imaginary.emplace(results * perResult);
  }
  for (std::size_t j = 0; j < results; ++j) {
    formula(a, aSingle ? 0 : j * aStride, b, bSingle ? 0 : j * bStride, out, j * perResult);
  }
  return out;
}

X80 *imagAt(Expected &out, std::size_t at) {
  return out.imaginary ? &(*out.imaginary)[at] : nullptr;
}

// The result of a two-operand plug-in by its family's formula, the shape case
// the one its gateway takes (both operands single is firstFixed).
Expected pairExpected(const families::Family &family, const Operand &a, const Operand &b) {
  const bool aSingle = a.count() == 3;
  const bool bSingle = b.count() == family.secondWidth;
  const ShapeCase shape = aSingle   ? ShapeCase::firstFixed
                          : bSingle ? ShapeCase::secondFixed
                                    : ShapeCase::each;
  const std::size_t width = family.resultWidth;
  return pairwise(a, b, width, 3, family.secondWidth, width,
                  [&family, shape, width](const Operand &x, std::size_t i, const Operand &y,
                                          std::size_t k, Expected &out, std::size_t at) {
                    X80 ci[3];
                    family.pair(shape, x.re(i), x.im(i), y.re(k), y.im(k), &out.real[at], ci);
                    if (out.imaginary) std::copy(ci, ci + width, imagAt(out, at));
                  });
}

Expected measureExpected(const families::Family &family, const Operand &a) {
  Expected out;
  out.storageDims = resultDims(a, 1);
  for (std::size_t i = 0; i < a.count(); i += 3) {
    out.real.push_back(family.measure(a.re(i), a.im(i)));
  }
  return out;
}

// Operands that are plain arrays: every widenable class, so that the
// converters built into each plug-in are covered by the digest too.
struct PlainClass {
  const char *name;
  mxClassID id;
  std::size_t size;
  bool canBeComplex;
};

constexpr PlainClass kPlainClasses[] = {
    {"double", mxDOUBLE_CLASS, 8, true}, {"single", mxSINGLE_CLASS, 4, true},
    {"int8", mxINT8_CLASS, 1, true},     {"uint8", mxUINT8_CLASS, 1, true},
    {"int16", mxINT16_CLASS, 2, true},   {"uint16", mxUINT16_CLASS, 2, true},
    {"int32", mxINT32_CLASS, 4, true},   {"uint32", mxUINT32_CLASS, 4, true},
    {"char", mxCHAR_CLASS, 2, false},
};

// Element bit patterns: random ones, and every fourth from a short list of
// edges (zeros, extremes, denormals, infinities, quiet and signalling NaNs).
std::uint64_t plainBits(const PlainClass &cls, oracle::CaseGenerator &gen, std::size_t index) {
  static const std::uint64_t kDoubleEdges[] = {
      0x0000000000000000, 0x8000000000000000, 0x0000000000000001, 0x800FFFFFFFFFFFFF,
      0x7FEFFFFFFFFFFFFF, 0x7FF0000000000000, 0xFFF0000000000000, 0x7FF8000000000000,
      0xFFF8000000000001, 0x7FF0000000000001, 0x3FF0000000000000, 0xC3E0000000000000};
  static const std::uint64_t kSingleEdges[] = {0x00000000, 0x80000000, 0x00000001, 0x807FFFFF,
                                               0x7F7FFFFF, 0x7F800000, 0xFF800000, 0x7FC00000,
                                               0xFFC00001, 0x7F800001, 0x3F800000, 0x3DCCCCCD};
  static const std::uint64_t kIntegerEdges[] = {
      0, 1, ~0ULL, 0x80ULL, 0x7FULL, 0x8000ULL, 0x7FFFULL, 0x80000000ULL, 0x7FFFFFFFULL};
  const std::uint64_t bits = gen.bits();
  if (index % 4 != 0) {
    return bits;
  }
  if (cls.id == mxDOUBLE_CLASS) {
    return kDoubleEdges[bits % std::size(kDoubleEdges)];
  }
  if (cls.id == mxSINGLE_CLASS) {
    return kSingleEdges[bits % std::size(kSingleEdges)];
  }
  return kIntegerEdges[bits % std::size(kIntegerEdges)];
}

// What the plug-in must see for one element: the exact value of the element.
X80 widened(const PlainClass &cls, const unsigned char *at) {
  switch (cls.id) {
    case mxDOUBLE_CLASS: {
      double value;
      std::memcpy(&value, at, sizeof value);
      return oracle::fromDouble(value);
    }
    case mxSINGLE_CLASS: {
      float value;
      std::memcpy(&value, at, sizeof value);
      return oracle::fromFloat(value);
    }
    case mxINT8_CLASS:
      return oracle::fromInt64(static_cast<std::int8_t>(*at));
    case mxUINT8_CLASS:
      return oracle::fromInt64(*at);
    case mxINT16_CLASS: {
      std::int16_t value;
      std::memcpy(&value, at, sizeof value);
      return oracle::fromInt64(value);
    }
    case mxUINT16_CLASS:
    case mxCHAR_CLASS: {
      std::uint16_t value;
      std::memcpy(&value, at, sizeof value);
      return oracle::fromInt64(value);
    }
    case mxINT32_CLASS: {
      std::int32_t value;
      std::memcpy(&value, at, sizeof value);
      return oracle::fromInt64(value);
    }
    case mxUINT32_CLASS: {
      std::uint32_t value;
      std::memcpy(&value, at, sizeof value);
      return oracle::fromInt64(value);
    }
    default:
      throw std::logic_error("no widening for this class");
  }
}

Operand plainOperand(const PlainClass &cls, const Dims &dims, bool complex,
                     oracle::CaseGenerator &gen) {
  const std::size_t count = product(dims);
  std::vector<unsigned char> re(count * cls.size), im(complex ? count * cls.size : 0);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint64_t r = plainBits(cls, gen, i);
    std::memcpy(&re[i * cls.size], &r, cls.size);
    if (complex) {
      const std::uint64_t m = plainBits(cls, gen, i + 1);
      std::memcpy(&im[i * cls.size], &m, cls.size);
    }
  }
  Operand operand;
  operand.array = xvtest::makeNumeric(cls.id, dims, re.data(), complex ? im.data() : nullptr);
  operand.storageDims = withLeadingTen(dims);
  for (std::size_t i = 0; i < count; ++i) {
    operand.real.push_back(widened(cls, &re[i * cls.size]));
  }
  if (complex) {
    operand.imaginary.emplace();
    for (std::size_t i = 0; i < count; ++i) {
      operand.imaginary->push_back(widened(cls, &im[i * cls.size]));
    }
  }
  return operand;
}

std::vector<Call> twoOperandCalls(const families::Family &family) {
  const std::vector<families::DigestShapes> &cases = family.digestShapes();
  Source source(family.digestSeed);
  std::vector<Call> calls;
  for (const families::DigestShapes &shapes : cases) {
    for (const Variant &variant : kVariants) {
      const std::size_t na = product(shapes.first), nb = product(shapes.second);
      Values ar, br, ai, bi;
      source.fill(ar, na, br, nb);
      source.fill(ai, na, bi, nb);
      if (family.cancelCrossTerms && na == nb) {
        // ar1 * br2 close to ar2 * br1: the first component cancels.
        for (std::size_t v = 0; v + 3 <= na; v += 12) {
          source.generator().nearCancel(ar[v + 1], br[v + 2], ar[v + 2], br[v + 1]);
        }
      }
      Call call;
      call.label = std::string(shapes.name) + ", " + variant.name;
      call.operands.push_back(extendedOperand(
          shapes.first, ar, variant.firstComplex ? std::optional<Values>(ai) : std::nullopt));
      call.operands.push_back(extendedOperand(
          shapes.second, br, variant.secondComplex ? std::optional<Values>(bi) : std::nullopt));
      call.expected = pairExpected(family, call.operands[0], call.operands[1]);
      calls.push_back(std::move(call));
    }
  }
  // Both operands plain arrays of one class, the first complex where the class can be.
  const families::DigestShapes &each = cases.front();
  for (const PlainClass &cls : kPlainClasses) {
    Call call;
    call.label = std::string("plain ") + cls.name;
    call.operands.push_back(plainOperand(cls, each.first, cls.canBeComplex, source.generator()));
    call.operands.push_back(plainOperand(cls, each.second, false, source.generator()));
    call.expected = pairExpected(family, call.operands[0], call.operands[1]);
    calls.push_back(std::move(call));
  }
  return calls;
}

std::vector<Call> measureCalls(const families::Family &family) {
  Source source(family.digestSeed);
  std::vector<Call> calls;
  for (bool complex : {false, true}) {
    const Dims dims{3, 8, 12};
    Values re, im, unused;
    source.fill(re, product(dims), unused, 0);
    source.fill(im, product(dims), unused, 0);
    Call call;
    call.label = complex ? "complex" : "real";
    call.operands.push_back(
        extendedOperand(dims, re, complex ? std::optional<Values>(im) : std::nullopt));
    call.expected = measureExpected(family, call.operands[0]);
    calls.push_back(std::move(call));
  }
  return calls;
}

std::vector<Call> callsFor(const std::string &name) {
  const families::Family &family = families::familyOf(name.c_str());
  return family.pair != nullptr ? twoOperandCalls(family) : measureCalls(family);
}

Values blockValues(const void *block, std::size_t bytes) {
  Values values(bytes / 10);
  for (std::size_t i = 0; i < values.size(); ++i) {
    values[i] = oracle::fromBytes(static_cast<const unsigned char *>(block) + 10 * i);
  }
  return values;
}

void compareValues(const Values &actual, const Values &expected, const char *part) {
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (actual[i] != expected[i]) {
      std::ostringstream message;
      message << part << " value " << i << " is " << oracle::hex(actual[i]) << ", expected "
              << oracle::hex(expected[i]);
      throw Mismatch(message.str());
    }
  }
}

// Checks the result against the reference and feeds its bytes to the hash.
void checkAndHash(const mxArray *result, const Expected &expected, xvdigest::Sha256 &hash) {
  if (result == nullptr || !mxIsClass(result, "extended")) {
    throw Mismatch("result is not an extended object");
  }
  const mxArray *storage = mxGetFieldByNumber(result, 0, 0);
  if (storage == nullptr || mxGetClassID(storage) != mxINT8_CLASS) {
    throw Mismatch("result field 0 is not int8 storage");
  }
  const mwSize *dims = mxGetDimensions(storage);
  const Dims actualDims(dims, dims + mxGetNumberOfDimensions(storage));
  if (actualDims != expected.storageDims) {
    throw Mismatch("result has other storage dimensions");
  }
  const std::size_t bytes = mxGetNumberOfElements(storage);
  if (bytes != 10 * expected.real.size() ||
      mexhost::blockSize(mxGetData(storage)) != std::optional<std::size_t>(bytes)) {
    throw Mismatch("real block has the wrong size");
  }
  if (static_cast<bool>(mxIsComplex(storage)) != expected.imaginary.has_value()) {
    throw Mismatch(expected.imaginary ? "result is real, expected complex"
                                      : "result is complex, expected real");
  }
  compareValues(blockValues(mxGetData(storage), bytes), expected.real, "real");
  hash.update(mxGetData(storage), bytes);
  if (expected.imaginary) {
    if (mexhost::blockSize(mxGetImagData(storage)) != std::optional<std::size_t>(bytes)) {
      throw Mismatch("imaginary block has the wrong size");
    }
    compareValues(blockValues(mxGetImagData(storage), bytes), *expected.imaginary, "imaginary");
    hash.update(mxGetImagData(storage), bytes);
  }
}

// The digest of one plug-in, or nullopt after reporting what was wrong.
std::optional<std::string> digestOf(const std::string &mexDir, const std::string &name) {
  std::unique_ptr<mexhost::Plugin> plugin;
  try {
    plugin = mexhost::Plugin::load(mexDir + "/" + name + ".mexa64");
  } catch (const mexhost::LoadError &error) {
    std::cerr << name << ": " << error.what() << "\n";
    return std::nullopt;
  }
  xvdigest::Sha256 hash;
  for (const Call &call : callsFor(name)) {
    std::vector<const mxArray *> inputs;
    for (const Operand &operand : call.operands) {
      inputs.push_back(operand.array.get());
    }
    mexhost::CallResult result = plugin->call(1, inputs);
    try {
      if (result.error) {
        throw Mismatch("raised \"" + *result.error + "\"");
      }
      checkAndHash(result.output.get(), call.expected, hash);
    } catch (const Mismatch &mismatch) {
      std::cerr << name << " (" << call.label << "): " << mismatch.what() << "\n";
      return std::nullopt;
    }
  }
  return hash.finishHex();
}

}  // namespace

int main(int argc, char **argv) {
  const std::string mode = argc == 4 ? argv[2] : "";
  if (argc != 2 && !(argc == 4 && (mode == "--expect" || mode == "--add"))) {
    std::cerr << "usage: xvdigest MEXDIR [--expect DIGESTS | --add DIGESTS]\n";
    return 2;
  }
  try {
    std::vector<xvdigest::FamilyDigest> digests;
    for (const PluginInfo &info : kPlugins) {
      digests.push_back({info.name, digestOf(argv[1], info.name)});
    }
    for (xvdigest::FamilyDigest &family : xvdigest::classKernelDigests()) {
      digests.push_back(std::move(family));
    }
    return xvdigest::reportDigests(digests, mode, argc == 4 ? argv[3] : "");
  } catch (const std::exception &error) {
    std::cerr << "xvdigest: " << error.what() << "\n";
    return 2;
  }
}
