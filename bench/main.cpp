// Runs every suite and prints one table: each row's time per vector and its
// ratio to the bound built from the yardsticks of the same run. The raw results
// go wherever --benchmark_out says.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench_blocks.hpp"

namespace xvbench {
namespace {

// What is kept of one benchmark name across its repetitions: minima, latest values and medians,
// depending on the counter.
struct Result {
  double nsPerIteration = 0;
  std::map<std::string, double> counters;
  // The per-repetition values of the counters folded as medians.
  std::map<std::string, std::vector<double>> medians;
  // Once set by a failing repetition it stays, even if others succeed. The row then prints the
  // error, and lookups for bounds treat it as not run.
  std::string error;
};

// "kernel/addEach/block/1000" gives four parts, with the group first and the size last.
std::vector<std::string> split(const std::string &name) {
  std::vector<std::string> parts;
  std::stringstream stream(name);
  for (std::string part; std::getline(stream, part, '/');) {
    parts.push_back(part);
  }
  return parts;
}

std::string cpuModel() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  for (std::string line; std::getline(cpuinfo, line);) {
    if (line.rfind("model name", 0) == 0) {
      // Skips the colon and the space after it. If the file cannot be opened the loop does not run
      // and the fallback is returned.
      return line.substr(line.find(':') + 2);
    }
  }
  return "unknown";
}

// Folds the repetitions of every benchmark together, each counter in its own
// way (the fastest of the fastest, the median of the medians), and prints the
// table once all have run. Aggregates are ignored: they are means and medians
// of values that are already minima.
class TableReporter : public benchmark::BenchmarkReporter {
 public:
  // Returning true lets the benchmarks go ahead; the machine line is printed with the table
  // instead.
  bool ReportContext(const Context &) override { return true; }

  void ReportRuns(const std::vector<Run> &runs) override {
    for (const Run &run : runs) {
      if (run.run_type == Run::RT_Aggregate) {
        continue;
      }
      // The function name alone equals what benchName built. The full run name also carries
      // suffixes such as the manual-time marker, which would break both the lookups and the
      // four-part split.
      const std::string &name = run.run_name.function_name;
      auto found = results_.find(name);
      if (found == results_.end()) {
        // The map sorts by name, so first-seen order is kept separately for printing.
        order_.push_back(name);
        found = results_.emplace(name, Result{}).first;
      }
      Result &result = found->second;
      if (run.error_occurred) {
        result.error = run.error_message;
        continue;
      }
      // The accumulated time is in seconds over all iterations of the repetition, hence the
      // division.
      const double ns = run.real_accumulated_time * 1e9 / static_cast<double>(run.iterations);
      const bool first = result.counters.empty();
      result.nsPerIteration = first ? ns : std::min(result.nsPerIteration, ns);
      for (const auto &[key, counter] : run.counters) {
        if (key == "medianNs" || key == "ratio") {
          continue;
        }
        // Timings take the minimum over repetitions. Other counters, such as units, loads and
        // stores, simply take the latest value.
        const bool minimum =
            key == "fastestNs" || key == "boundNs" || key == "fldtNs" || key == "fstptNs";
        auto held = result.counters.find(key);
        if (held == result.counters.end() || !minimum) {
          result.counters[key] = counter.value;
        } else {
          held->second = std::min(held->second, counter.value);
        }
      }
      // The median is worked out again after each repetition from all values so far, so the
      // counter is always current. Ratios 1.10, 1.30 and 1.05 end at 1.10; after the first two it
      // was 1.30, the upper middle.
      for (const char *key : {"medianNs", "ratio"}) {
        auto value = run.counters.find(key);
        if (value != run.counters.end()) {
          std::vector<double> &seen = result.medians[key];
          seen.push_back(value->second.value);
          std::vector<double> sorted = seen;
          const auto middle = sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2);
          std::nth_element(sorted.begin(), middle, sorted.end());
          result.counters[key] = *middle;
        }
      }
      // Progress overwrites a single line on stderr, and only on a terminal, so the table on
      // stdout stays free of control codes.
      if (isatty(2)) {
        std::fprintf(stderr, "\r\033[K%s", name.c_str());
      }
    }
  }

  // The library calls this after the last benchmark. Bounds of call rows come from kernel rows, so
  // printing has to wait until all results are in.
  void Finalize() override {
    if (isatty(2)) {
      std::fprintf(stderr, "\r\033[K");
    }
    std::printf("machine: %s\n", cpuModel().c_str());
    printYardsticks();
    std::printf("\n%-20s %-14s %8s %9s %9s %9s %6s %6s %6s %6s\n", "kernel", "variant", "N",
                "ns/vector", "median", "bound", "ratio", "target", "loads", "stores");
    // Printing a row also records whether it missed its target, so this loop must come before the
    // summary that reads missed_.
    for (const std::string &name : order_) {
      const std::vector<std::string> parts = split(name);
      if (parts.size() == 4 && isTableGroup(parts[0])) {
        printRow(parts, results_[name]);
      }
    }
    std::printf(
        "\nns/vector: fastest iteration (per value for widen, per vector for call rows); median: "
        "median iteration.\nbound: loads x fldt + stores x fstpt from the fastest yardstick "
        "loops timed alternately with\nthe row; copies: memcpy of the bytes written; widening: "
        "memcpy of half the bytes read and written.\nratio: median over iterations of one call "
        "over its bound timed just after it. Whole calls with\n1-vector extended operands: "
        "median under 1000 ns. Whole calls at 10^6 vectors: bound the fastest\nkernels the call "
        "runs (the same variant), ratio the fastest call over it.\n");
    if (missed_.empty()) {
      std::printf("every target met\n");
    } else {
      std::printf("targets missed:");
      for (const std::string &name : missed_) {
        std::printf(" %s", name.c_str());
      }
      std::printf("\n");
    }
    printOtherArithmetics();
  }

 private:
  // ns per unit of one stand-alone yardstick, or 0 if it did not run.
  double yardstick(const char *what, Count size) const {
    // The size is part of the name and also the divisor: values for fldt and fstpt, bytes for
    // memcpy.
    auto found = results_.find(benchName("yardstick", what, "-", size));
    if (found == results_.end() || !found->second.error.empty()) {
      return 0;
    }
    return found->second.nsPerIteration / static_cast<double>(size);
  }

  // The fastest ns per vector of these rows added up; 0 if any did not run.
  double kernelNs(const std::vector<std::string> &rows) const {
    // A partial sum would make the bound too small, so one absent or failed row gives 0. An empty
    // list gives 0 too, which callers read as no bound.
    double sum = 0;
    for (const std::string &row : rows) {
      auto found = results_.find(row);
      if (found == results_.end() || !found->second.error.empty()) {
        return 0;
      }
      auto fastest = found->second.counters.find("fastestNs");
      if (fastest == found->second.counters.end()) {
        return 0;
      }
      sum += fastest->second;
    }
    return sum;
  }

  void printYardsticks() const {
    for (Count vectors : kSizes) {
      const Count bytes = vectors * kVectorBytes;
      // This is ns per byte, whose inverse is GB/s: 0.05 ns per byte prints as 20.0.
      const double copy = yardstick("memcpy", bytes);
      std::printf(
          "yardsticks, %lld vectors: fldt %.3f ns, fstpt %.3f ns per value; memcpy %.1f GB/s\n",
          static_cast<long long>(vectors), yardstick("fldt", 3 * vectors),
          yardstick("fstpt", 3 * vectors), copy > 0 ? 1 / copy : 0.0);
    }
  }

  // The groups of the main table; the yardsticks print above it, and the
  // kernels of the other arithmetics below it.
  static bool isTableGroup(const std::string &group) {
    return group == "kernel" || group == "widen" || group == "call";
  }

  // Gives 0 when the row did not run, failed or has no such counter.
  double fastestOf(const std::string &name) const {
    auto found = results_.find(name);
    if (found == results_.end() || !found->second.error.empty()) return 0;
    auto fastest = found->second.counters.find("fastestNs");
    return fastest == found->second.counters.end() ? 0 : fastest->second;
  }

  // Each kernel row of another arithmetic beside the x87 row of the same
  // kernel, variant and size: fastest iterations, and their ratio.
  void printOtherArithmetics() const {
    // A heading is printed whenever the group changes. Kernels are registered one arithmetic at a
    // time, so each group's rows are adjacent and get one heading.
    std::string group;
    for (const std::string &name : order_) {
      const std::vector<std::string> parts = split(name);
      if (parts.size() != 4 || parts[0] == "yardstick" || isTableGroup(parts[0])) continue;
      if (parts[0] != group) {
        group = parts[0];
        std::printf("\n%s path against the x87 path, ns per vector (fastest iteration)\n",
                    group.c_str());
        std::printf("%-20s %-14s %8s %9s %9s %6s\n", "kernel", "variant", "N", group.c_str(), "x87",
                    "ratio");
      }
      const double own = fastestOf(name);
      const double x87 = fastestOf(benchName("kernel", parts[1], parts[2], std::stoll(parts[3])));
      char ratio[16] = "";
      // Below 1 the other arithmetic is faster: 2 ns against 4 ns prints 0.50. The column stays
      // blank if either time is absent.
      if (own > 0 && x87 > 0) std::snprintf(ratio, sizeof ratio, "%.2f", own / x87);
      std::printf("%-20s %-14s %8s %9.3f %9.3f %6s\n", parts[1].c_str(), parts[2].c_str(),
                  parts[3].c_str(), own, x87, ratio);
    }
  }

  // Prints one line of the main table and judges it. A row with an error is printed without being
  // judged, so it does not appear among the missed targets.
  void printRow(const std::vector<std::string> &parts, const Result &result) {
    const std::string &group = parts[0];
    const Count size = std::stoll(parts[3]);
    if (!result.error.empty()) {
      std::printf("%-20s %-14s %8s  error: %s\n", parts[1].c_str(), parts[2].c_str(),
                  parts[3].c_str(), result.error.c_str());
      return;
    }
    // Absent counters read as -1 because 0 can be a real value. The tests below rely on this: > 0
    // for a bound or memcpy size, >= 0 for loads.
    auto counter = [&](const char *key) {
      auto found = result.counters.find(key);
      return found == result.counters.end() ? -1.0 : found->second;
    };
    const double fastest = counter("fastestNs");
    const double median = counter("medianNs");
    double bound = counter("boundNs");
    // Widening sizes count values, three to a vector, so its large case starts at 3000000 where
    // the others start at 1000000.
    const bool large = group == "widen" ? size >= 3 * kLargest : size >= kLargest;
    double target = 0;
    if (group == "kernel" && large) {
      // Copies are allowed 1.2 times their memcpy, kernels with two complex operands 1.5 times
      // their loads and stores, and other kernels 1.1 times. Smaller sizes are printed without a
      // target.
      target = counter("memcpyBytes") > 0 ? 1.2 : parts[2] == "bothComplex" ? 1.5 : 1.1;
    } else if (group == "widen" && large && parts[1] == "widenDouble") {
      target = 2.0;
    }
    double ratioValue = counter("ratio");
    // A whole call at the largest size is held to the kernels it runs: their
    // fastest times in this run, against the call's fastest.
    if (group == "call" && size == kLargest) {
      // For quomar on two complex operands the list is addEach twice. At 3 ns each the bound is 6
      // ns, and a call at 6.6 ns has ratio 1.10, within 1.15. Variants without kernel rows, such
      // as "double", give 0 and keep no target.
      const double kernels = kernelNs(callKernelRows(parts[1], parts[2]));
      if (kernels > 0) {
        bound = kernels;
        ratioValue = fastest / kernels;
        target = 1.15;
      }
    }
    char ratio[16] = "";
    char boundText[16] = "";
    char targetText[16] = "";
    // Without a bound, as in the smaller whole-call rows, both columns stay blank.
    if (bound > 0) {
      std::snprintf(ratio, sizeof ratio, "%.2f", ratioValue);
      std::snprintf(boundText, sizeof boundText, "%.3f", bound);
    }
    // Rows without a target count as met and are never listed as missed.
    bool met = true;
    if (target > 0) {
      met = ratioValue <= target;
      std::snprintf(targetText, sizeof targetText, "%.2f", target);
    } else if (group == "call" && parts[2] == "extended" && size == 1) {
      // With a single vector, ns per vector is the time of the whole call, so this limits the
      // fixed cost of a call to a microsecond.
      met = median < 1000;
      std::snprintf(targetText, sizeof targetText, "<1us");
    }
    if (!met) {
      missed_.push_back(parts[1] + "/" + parts[2] + "/" + parts[3]);
    }
    char loads[16] = "";
    char stores[16] = "";
    // Rows held to memcpy do not set these counters, so their columns stay blank.
    if (counter("loads") >= 0) {
      std::snprintf(loads, sizeof loads, "%.3g", counter("loads"));
      std::snprintf(stores, sizeof stores, "%.3g", counter("stores"));
    }
    std::printf("%-20s %-14s %8s %9.3f %9.3f %9s %6s %5s%s %6s %6s\n", parts[1].c_str(),
                parts[2].c_str(), parts[3].c_str(), fastest, median, boundText, ratio, targetText,
                met ? " " : "!", loads, stores);
  }

  // Every name here has an entry in results_, added at the same moment.
  std::vector<std::string> order_;
  std::map<std::string, Result> results_;
  std::vector<std::string> missed_;
};

}  // namespace
}  // namespace xvbench

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  // Initialize has already removed the library's own flags, so anything left over is a mistake and
  // stops the program before a long run.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  // Benchmarks run in the order registered, which is also the order of the table's rows.
  xvbench::registerYardsticks();
  xvbench::registerKernels();
  xvbench::registerWidening();
  xvbench::registerCalls();
  xvbench::TableReporter table;
  // Passing the reporter replaces the library's console output with the table. The exit status is
  // 0 even when targets are missed; only the printed summary tells.
  benchmark::RunSpecifiedBenchmarks(&table);
  benchmark::Shutdown();
  return 0;
}
