// The CI case classes run long: soft_extended_soak [--cases N] [--seed S]
// [--threads T] [--model] [--ops NAME,...]. N cases per operation (default
// 10^8) of every operation or of those named (add, div, floor, ...), shared
// evenly among the classes that apply to it and among the threads; each
// thread of each class draws from its own seed, printed with its result, so
// any disagreement can be replayed. Against the unit where there is one,
// otherwise (or with --model) the MPFR model. Exits 1 on any disagreement.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "case_classes.hpp"
#include "soft_check.hpp"

namespace {

using namespace softtest;

std::uint64_t classSeed(std::uint64_t seed, Operation op, CaseClass c, unsigned thread) {
  return seed ^ (static_cast<std::uint64_t>(op) << 40) ^ (static_cast<std::uint64_t>(c) << 32) ^
         (static_cast<std::uint64_t>(thread) << 20);
}

}  // namespace

int main(int argc, char **argv) {
  std::uint64_t cases = 100000000;
  std::uint64_t seed = 0x50A4;
  unsigned threads = 4;
  Reference ref = XV_HAVE_X87 ? Reference::unit : Reference::model;
  std::string ops;  // empty: all
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--cases") == 0 && hasValue) {
      cases = std::stoull(argv[++i]);
    } else if (std::strcmp(argv[i], "--seed") == 0 && hasValue) {
      seed = std::stoull(argv[++i], nullptr, 0);
    } else if (std::strcmp(argv[i], "--threads") == 0 && hasValue) {
      threads = static_cast<unsigned>(std::stoul(argv[++i]));
    } else if (std::strcmp(argv[i], "--model") == 0) {
      ref = Reference::model;
    } else if (std::strcmp(argv[i], "--ops") == 0 && hasValue) {
      ops = std::string(",") + argv[++i] + ",";
    } else {
      std::fprintf(stderr,
                   "usage: %s [--cases N] [--seed S] [--threads T] [--model] [--ops NAME,...]\n",
                   argv[0]);
      return 2;
    }
  }
  if (threads == 0) threads = 1;
  std::printf("soak: %llu cases per operation, seed 0x%llx, %u threads, against the %s\n",
              static_cast<unsigned long long>(cases), static_cast<unsigned long long>(seed),
              threads, ref == Reference::unit ? "unit" : "model");
  std::uint64_t failures = 0;
  for (Operation op : kOperations) {
    if (!ops.empty() && ops.find(std::string(",") + nameOf(op) + ",") == std::string::npos)
      continue;
    std::vector<CaseClass> classes;
    for (CaseClass c : kClasses) {
      if (applies(c, op)) classes.push_back(c);
    }
    const std::uint64_t perThread = cases / classes.size() / threads + 1;
    std::uint64_t opCases = 0, opMismatches = 0;
    for (CaseClass c : classes) {
      std::vector<Tally> tallies(threads);
      std::vector<std::thread> workers;
      for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
          tallies[t] =
              checkClass<softext::X87Rules>(ref, op, c, classSeed(seed, op, c, t), perThread);
        });
      }
      for (std::thread &w : workers) w.join();
      std::uint64_t n = 0, bad = 0;
      for (unsigned t = 0; t < threads; ++t) {
        n += tallies[t].cases;
        bad += tallies[t].mismatches;
        if (tallies[t].mismatches != 0) {
          std::printf("  thread %u seed 0x%llx:\n%s", t,
                      static_cast<unsigned long long>(classSeed(seed, op, c, t)),
                      tallies[t].shown.c_str());
        }
      }
      std::printf("  %-5s %-22s %12llu cases %llu mismatches\n", nameOf(op), nameOf(c),
                  static_cast<unsigned long long>(n), static_cast<unsigned long long>(bad));
      std::fflush(stdout);
      opCases += n;
      opMismatches += bad;
    }
    std::printf("%-5s total %llu cases, %llu mismatches\n", nameOf(op),
                static_cast<unsigned long long>(opCases),
                static_cast<unsigned long long>(opMismatches));
    failures += opMismatches;
  }
  return failures == 0 ? 0 : 1;
}
