// The built runner as a user runs it: stdout, stderr and the exit status.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char **environ;

namespace {

struct Outcome {
  std::string out;
  std::string err;
  int status = -1;
};

std::string slurp(const std::string &path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

const std::string kRunner = std::string(XV_BIN_DIR) + "/mexrun";

// Runs argv[0] with the rest as its words.
Outcome spawn(std::vector<std::string> argv) {
  const std::string base = testing::TempDir() + "mexrun_e2e_" + std::to_string(getpid());
  const std::string outPath = base + ".out";
  const std::string errPath = base + ".err";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  std::vector<char *> pointers;
  for (std::string &word : argv) {
    pointers.push_back(word.data());
  }
  pointers.push_back(nullptr);
  pid_t child = 0;
  Outcome run;
  if (posix_spawnp(&child, argv[0].c_str(), &actions, nullptr, pointers.data(), environ) == 0) {
    int status = 0;
    waitpid(child, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  run.out = slurp(outPath);
  run.err = slurp(errPath);
  unlink(outPath.c_str());
  unlink(errPath.c_str());
  return run;
}

// A cross tree's runner starts under the emulator the tests run under.
Outcome mexrun(const std::vector<std::string> &words) {
  std::vector<std::string> argv;
  std::istringstream emulator(MEXRUN_EMULATOR);
  for (std::string word; emulator >> word;) {
    argv.push_back(word);
  }
  argv.push_back(kRunner);
  argv.insert(argv.end(), words.begin(), words.end());
  return spawn(argv);
}

const std::string kEcho = MEXRUN_ECHO_PATH;

TEST(MexrunEndToEnd, HexOutputOfAnExtendedResult) {
  const Outcome run = mexrun({"--hex", kEcho, "extended([1;2;3])"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            "extended 3x1 real\n#0000000000000080FF3F\n#00000000000000800040\n"
            "#00000000000000C00040\n");
  EXPECT_EQ(run.err, "");

  const Outcome complex = mexrun({"--hex", kEcho, "extended([1 2], [-0 NaN])"});
  EXPECT_EQ(complex.out,
            "extended 1x2 complex\n#0000000000000080FF3F #00000000000000000080\n"
            "#00000000000000800040 #00000000000000C0FFFF\n");
}

TEST(MexrunEndToEnd, DefaultDisplayAndOtherClasses) {
  const Outcome run = mexrun({kEcho, "extended(-2)"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "ans = -2\n");
  EXPECT_EQ(mexrun({kEcho, "int8([1 2 3])"}).out, "class int8 1x3\n");
  EXPECT_EQ(mexrun({"--hex", kEcho, "{1, 2}"}).out, "class cell 1x2\n");
}

TEST(MexrunEndToEnd, NargoutZeroStillShowsAResultThatWasSet) {
  const Outcome run = mexrun({"--nargout", "0", "--hex", kEcho, "extended(1)"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "extended 1x1 real\n#0000000000000080FF3F\n");
}

TEST(MexrunEndToEnd, ACallWithoutOutputPrintsOnlyWhatThePluginPrinted) {
  const Outcome banner = mexrun({kEcho});
  EXPECT_EQ(banner.status, 0);
  EXPECT_EQ(banner.out, "echo banner\n");
  EXPECT_EQ(banner.err, "");
  const Outcome printed = mexrun({"--hex", kEcho, "'print'", "'50% done'"});
  EXPECT_EQ(printed.status, 0);
  EXPECT_EQ(printed.out, "50% done");
}

TEST(MexrunEndToEnd, RaisedErrorsNameThePlugin) {
  const Outcome run = mexrun({kEcho, "'raise'", "'Wrong data type.'"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "partial output\n");
  EXPECT_EQ(run.err, "mexrun_echo: Wrong data type.\n");
}

TEST(MexrunEndToEnd, UsageErrorsExitWithTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {kEcho, "[1 - 2]"},            // bad expression
      {kEcho, "zeros("},             //
      {"no_such_plugin", "1"},       // unknown name
      {"./no/such/file.mexa64"},     // unknown path
      {MEXRUN_MX_PATH, "1"},         // a library without mexFunction
      {"--bench", "0", kEcho, "1"},  //
      {"--frobnicate", kEcho},       //
      {},                            //
  };
  for (const auto &words : cases) {
    const Outcome run = mexrun(words);
    SCOPED_TRACE(words.empty() ? "(no words)" : words.back());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("mexrun: ", 0), 0u) << run.err;
    EXPECT_GT(run.err.size(), 9u);
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  }
}

std::string repeated(const std::string &piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) {
    text += piece;
  }
  return text;
}

// Operands that once crashed the runner or let a C++ library message through.
TEST(MexrunEndToEnd, MalformedOperandsGetOneUsageLine) {
  const std::string deep = repeated("[", 30000) + "1" + repeated("]", 30000);
  struct Case {
    std::string operand;
    std::string message;
    std::string shown = "";  // the operand as the message quotes it, if not whole
  };
  const Case cases[] = {
      // A long operand is quoted by its first 40 bytes and its length.
      {deep, "nesting deeper than 256 levels at column 257",
       "'" + repeated("[", 40) + "...' (60001 characters)"},
      {"[" + repeated("1 ", 29) + "1+]", "expected a value, found ']' at column 62",
       "'[" + repeated("1 ", 19) + "1...' (62 characters)"},
      {"[" + repeated("1 ", 28) + "1+]", "expected a value, found ']' at column 60"},
      // Bytes outside printable ASCII by their code, so the message is one line.
      {"[1\n2\x01]", "unexpected character '\\x01' at column 5", "'[1\\x0A2\\x01]'"},
      {"zeros(3,1e12)",
       "not enough memory for a 3x1000000000000 array (30000000000000 bytes) at column 1"},
      {"zeros(1e6,1e6,1e6)",
       "not enough memory for a 1000000x1000000x1000000 array (10000000000000000000 bytes) at "
       "column 1"},
      {"zeros(1e7,1e7,1e7)",
       "not enough memory for a 10000000x10000000x10000000 array (2^64 "
       "bytes or more) at column 1"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.operand.substr(0, 40));
    const Outcome run = mexrun({"lirnet", c.operand});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    const std::string shown = c.shown.empty() ? "'" + c.operand + "'" : c.shown;
    EXPECT_EQ(run.err, "mexrun: operand 1 " + shown + ": " + c.message + "\n");
  }
}

// An array that passes the size check but that the allocator still refuses (here
// under an address-space limit the test sets) gets the same message.
TEST(MexrunEndToEnd, ARefusedAllocationGetsTheMemoryMessage) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#endif
  if (std::string(MEXRUN_EMULATOR) != "") {
    GTEST_SKIP() << "an emulator needs more address space than the limit leaves";
  }
  // 600 MB of 80-bit values fit under 1 GB; the host's 480 MB double array beside them does not.
  const Outcome run = spawn({"/bin/sh", "-c", "ulimit -v 1000000 && exec \"$0\" \"$@\"", kRunner,
                             "lirnet", "zeros(1,60000000)"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err,
            "mexrun: operand 1 'zeros(1,60000000)': not enough memory for a 1x60000000 array "
            "(600000000 bytes) at column 1\n");
}

// A result the call could make but whose display cannot get its memory (here
// 3x10^6 values, 30 MB, whose display takes some 150 MB more, under a 100 MB
// address-space limit) is refused by the runner, not by a C++ library message.
TEST(MexrunEndToEnd, AResultTooLargeToShowGetsAUsageLine) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#endif
  if (std::string(MEXRUN_EMULATOR) != "") {
    GTEST_SKIP() << "an emulator needs more address space than the limit leaves";
  }
  for (const char *hex : {"", "--hex"}) {
    std::vector<std::string> argv = {"/bin/sh", "-c", "ulimit -v 100000 && exec \"$0\" \"$@\"",
                                     kRunner};
    if (*hex != 0) argv.push_back(hex);
    argv.insert(argv.end(), {"tagsel", "extended([1;2;3])", "zeros(1,1e6)"});
    const Outcome run = spawn(argv);
    SCOPED_TRACE(hex);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "mexrun: not enough memory to show the result\n");
  }
}

TEST(MexrunEndToEnd, BenchLineThenTheResultOnce) {
  const Outcome run = mexrun({"--bench", "4", "--hex", kEcho, "extended(1)"});
  EXPECT_EQ(run.status, 0);
  int calls = 0;
  double least = 0;
  double median = 0;
  ASSERT_EQ(std::sscanf(run.err.c_str(), "bench: %d calls, min %lf s, median %lf s per call",
                        &calls, &least, &median),
            3)
      << run.err;
  // Printed back in the required form, the line must come out the same.
  char expected[160];
  std::snprintf(expected, sizeof expected, "bench: 4 calls, min %.6e s, median %.6e s per call\n",
                least, median);
  EXPECT_EQ(run.err, expected);
  EXPECT_GT(least, 0.0);
  EXPECT_LE(least, median);
  EXPECT_EQ(run.out, "extended 1x1 real\n#0000000000000080FF3F\n");
}

TEST(MexrunEndToEnd, RandomOperandsRepeatFromRunToRun) {
  const Outcome first = mexrun({"--hex", kEcho, "extended(rand(1, 4))"});
  EXPECT_EQ(first.status, 0);
  EXPECT_EQ(first.out, mexrun({"--hex", kEcho, "extended(rand(1, 4))"}).out);
}

TEST(MexrunEndToEnd, RealPlugins) {
  // [1;2;3] x [4;5;6] = [-3;6;-3].
  const Outcome cross = mexrun({"--hex", "kelpin", "[1;2;3]", "[4;5;6]"});
  EXPECT_EQ(cross.status, 0);
  EXPECT_EQ(cross.out,
            "extended 3x1 real\n#00000000000000C000C0\n#00000000000000C00140\n"
            "#00000000000000C000C0\n");
  const Outcome length = mexrun({"--hex", "lirnet", "extended([3;4;0])"});
  EXPECT_EQ(length.out, "extended 1x1 real\n#00000000000000A00140\n");

  const Outcome mismatch = mexrun({"kelpin", "[1 2]", "[1;2;3]"});
  EXPECT_EQ(mismatch.status, 1);
  EXPECT_EQ(mismatch.out, "");
  EXPECT_EQ(mismatch.err, "kelpin: Incompatible dimensions.\n");

  const Outcome banner = mexrun({"kelpin"});
  EXPECT_EQ(banner.status, 0);
  EXPECT_NE(banner.out, "");
  EXPECT_EQ(banner.err, "");
}

}  // namespace
