// Whole calls through our host: the loader's call driver, the gateway, the
// intake and the kernel, with the result made and released every iteration.
// Operands are built once; the input check is off, so only the call is timed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench_blocks.hpp"
#include "catalog.hpp"
#include "mexhost.hpp"

namespace xvbench {
namespace {

mexhost::Plugin &plugin(const std::string &name) {
  static std::map<std::string, std::unique_ptr<mexhost::Plugin>> loaded;
  auto &slot = loaded[name];
  if (!slot) {
    slot = mexhost::Plugin::load(std::string(XV_MEX_DIR) + "/" + name + ".mexa64");
  }
  return *slot;
}

// An extended object of logical shape rows-by-columns, its values taken from
// the shared blocks (imaginary parts too when complex).
mexhost::ArrayPtr extendedOperand(mwSize rows, mwSize columns, bool isComplex) {
  const mwSize dims[] = {static_cast<mwSize>(kValueBytes), rows, columns};
  mxArray *storage = mxCreateNumericArray(3, dims, mxINT8_CLASS, isComplex ? mxCOMPLEX : mxREAL);
  const std::size_t bytes = static_cast<std::size_t>(kValueBytes) * rows * columns;
  std::memcpy(mxGetData(storage), block(Block::firstReal), bytes);
  if (isComplex) {
    std::memcpy(mxGetImagData(storage), block(Block::firstImag), bytes);
  }
  const char *field[] = {"extended"};
  mxArray *structure = mxCreateStructMatrix(1, 1, 1, field);
  mxSetFieldByNumber(structure, 0, 0, storage);
  return mexhost::ArrayPtr(mexhost::createObject("extended", structure));
}

// A plain double array, widened by the plug-in on every call.
mexhost::ArrayPtr doubleOperand(mwSize rows, mwSize columns) {
  mxArray *array = mxCreateDoubleMatrix(rows, columns, mxREAL);
  double *values = mxGetPr(array);
  for (mwSize i = 0; i < rows * columns; ++i) {
    values[i] = 1.0 + static_cast<double>(i % 97) / 128.0;
  }
  return mexhost::ArrayPtr(array);
}

// Rows of a second operand: 3 for vectors, 1 for tagsel's scalars.
mwSize secondRows(const PluginInfo &info) {
  return std::strcmp(info.name, "tagsel") == 0 ? 1 : 3;
}

// What a call row's operands are: plain doubles (widened in every call) or
// extended objects, each real or complex.
struct Operands {
  const char *label;
  bool widened;
  bool firstComplex;
  bool secondComplex;
};

// Two-operand variants are named as the kernels' are; a measure's operand is
// real or complex.
const Operands kPairVariants[] = {{"real", false, false, false},
                                  {"firstComplex", false, true, false},
                                  {"secondComplex", false, false, true},
                                  {"bothComplex", false, true, true}};
const Operands kMeasureVariants[] = {{"real", false, false, false},
                                     {"complex", false, true, false}};

// The kernel family each plug-in runs on two operands of the same shape, or on
// its one operand.
const struct {
  const char *plugin;
  const char *kernel;
} kCallKernels[] = {{"kelpin", "crossEach"},      {"perrik", "dotEach"},
                    {"tagsel", "scaleEach"},      {"quomar", "addEach"},
                    {"lirnet", "measureLengths"}, {"gorlen", "measureSquaredNorms"}};

void registerCall(const PluginInfo &call, const Operands &kind, Count vectors) {
  benchmark::RegisterBenchmark(
      benchName("call", call.name, kind.label, vectors).c_str(),
      [=](benchmark::State &state) {
        const auto columns = static_cast<mwSize>(vectors);
        std::vector<mexhost::ArrayPtr> owned;
        owned.push_back(kind.widened ? doubleOperand(3, columns)
                                     : extendedOperand(3, columns, kind.firstComplex));
        if (call.operands == 2) {
          const mwSize rows = secondRows(call);
          owned.push_back(kind.widened ? doubleOperand(rows, columns)
                                       : extendedOperand(rows, columns, kind.secondComplex));
        }
        std::vector<const mxArray *> inputs;
        for (const auto &operand : owned) {
          inputs.push_back(operand.get());
        }
        mexhost::Plugin &target = plugin(call.name);
        mexhost::CallOptions options;
        options.checkInputs = false;
        const mexhost::CallResult first = target.call(1, inputs, options);
        if (first.error || !first.output) {
          state.SkipWithError(first.error ? first.error->c_str() : "no output");
          return;
        }
        // Bytes per call: every operand block read and the result blocks written.
        Count bytes = 0;
        for (const mxArray *input : inputs) {
          const auto blocks = static_cast<Count>(mxIsComplex(input) ? 2 : 1);
          bytes +=
              blocks * static_cast<Count>(mxGetNumberOfElements(input) * mxGetElementSize(input));
        }
        const mxArray *storage = mxGetFieldByNumber(first.output.get(), 0, 0);
        bytes += static_cast<Count>(mxIsComplex(storage) ? 2 : 1) *
                 static_cast<Count>(mxGetNumberOfElements(storage));
        measure(
            state, vectors, 0, {},
            [&] {
              mexhost::CallResult result = target.call(1, inputs, options);
              benchmark::DoNotOptimize(result.output.get());
            },
            bytes);
      })
      ->UseManualTime();
}

}  // namespace

std::vector<std::string> callKernelRows(const std::string &plugin, const std::string &variant) {
  const bool known = std::any_of(std::begin(kPairVariants), std::end(kPairVariants),
                                 [&](const Operands &v) { return variant == v.label; }) ||
                     std::any_of(std::begin(kMeasureVariants), std::end(kMeasureVariants),
                                 [&](const Operands &v) { return variant == v.label; });
  for (const auto &row : kCallKernels) {
    if (!known || plugin != row.plugin) {
      continue;
    }
    const std::string kernel = benchName("kernel", row.kernel, variant, kLargest);
    if (plugin != "quomar") {
      return {kernel};
    }
    // The sum runs once per block: an imaginary block of one operand alone is
    // copied, two are added.
    const std::string add = benchName("kernel", "addEach", "block", kLargest);
    if (variant == "real") {
      return {add};
    }
    if (variant == "bothComplex") {
      return {add, add};
    }
    return {add, benchName("kernel", "copyVectors", "block", kLargest)};
  }
  return {};
}

void registerCalls() {
  const Operands extended{"extended", false, false, false};
  const Operands widened{"double", true, false, false};
  const Count sizes[] = {1, kSizes[0], kSizes[1]};
  for (const PluginInfo &call : kPlugins) {
    // Extended operands below the largest size, every variant at it; the
    // one-operand plug-ins take extended objects only.
    for (Count vectors : {sizes[0], sizes[1]}) {
      registerCall(call, extended, vectors);
    }
    const std::vector<Operands> variants =
        call.operands == 2
            ? std::vector<Operands>(std::begin(kPairVariants), std::end(kPairVariants))
            : std::vector<Operands>(std::begin(kMeasureVariants), std::end(kMeasureVariants));
    for (const Operands &variant : variants) {
      registerCall(call, variant, kLargest);
    }
    if (call.operands == 2) {
      for (Count vectors : sizes) {
        registerCall(call, widened, vectors);
      }
    }
  }
}

}  // namespace xvbench
