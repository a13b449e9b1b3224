// Whole calls through our host: the loader's call driver, the gateway, the
// intake and the kernel, with the result made and released every iteration.
// Operands are built once; the input check is off, so only the call is timed.
#include <benchmark/benchmark.h>

#include <cstring>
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

void registerCall(const PluginInfo &call, bool widened, Count vectors) {
  benchmark::RegisterBenchmark(
      benchName("call", call.name, widened ? "double" : "extended", vectors).c_str(),
      [=](benchmark::State &state) {
        const auto columns = static_cast<mwSize>(vectors);
        std::vector<mexhost::ArrayPtr> owned;
        owned.push_back(widened ? doubleOperand(3, columns) : extendedOperand(3, columns, false));
        if (call.operands == 2) {
          const mwSize rows = secondRows(call);
          owned.push_back(widened ? doubleOperand(rows, columns)
                                  : extendedOperand(rows, columns, false));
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

void registerCalls() {
  const Count sizes[] = {1, kSizes[0], kSizes[1]};
  for (const PluginInfo &call : kPlugins) {
    for (bool widened : {false, true}) {
      // The one-operand plug-ins take extended objects only.
      if (widened && call.operands == 1) {
        continue;
      }
      for (Count vectors : sizes) {
        registerCall(call, widened, vectors);
      }
    }
  }
}

}  // namespace xvbench
