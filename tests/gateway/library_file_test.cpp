// What each built plug-in file shows without being loaded: its exports and its
// version record.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "catalog.hpp"

namespace {

// Checks each plug-in file on disk by running nm and readelf on it and searching their text
// output. The catalog entry supplies the file name and the version strings to look for. Every
// command goes through run(), which hands back the output and also fails the test when the command
// itself fails.
std::string pluginPath(const char *name) {
  return std::string(XV_MEX_DIR) + "/" + name + ".mexa64";
}

std::string run(const std::string &command) {
  std::string output;
  FILE *pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << "cannot run " << command;
    return output;
  }
  char buffer[4096];
  std::size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
    // fread adds no terminating zero, so the number of bytes read sets the length.
    output.append(buffer, got);
  }
  // The status is 0 only if the command ended normally with exit code 0, so a missing tool or file
  // is reported here.
  EXPECT_EQ(pclose(pipe), 0) << command;
  return output;
}

class LibraryFile : public testing::TestWithParam<PluginInfo> {};

TEST_P(LibraryFile, ExportsOnlyTheGateway) {
  std::istringstream lines(run("nm -D --defined-only " + pluginPath(GetParam().name)));
  std::vector<std::string> defined;
  std::string address, type, symbol;
  // For a defined symbol nm prints address, type and name, so three words make one entry.
  while (lines >> address >> type >> symbol) {
    defined.push_back(symbol);
  }
  EXPECT_EQ(defined, std::vector<std::string>{"mexFunction"});
}

TEST_P(LibraryFile, CarriesItsVersionRecord) {
  const std::string dump =
      run("readelf --string-dump=.note.mexversion " + pluginPath(GetParam().name));
  for (const std::string &entry : {std::string("FileDescription=") + GetParam().title,
                                   std::string("Comments=") + kVersionComment,
                                   std::string("FileVersion=") + GetParam().fileVersion,
                                   std::string("ProductVersion=") + kProductVersion}) {
    // The newline makes the value match to its end: an expected 1.2 is not found in 1.25.
    EXPECT_NE(dump.find(entry + "\n"), std::string::npos) << entry << " missing in\n" << dump;
  }
  EXPECT_NE(run("readelf --notes " + pluginPath(GetParam().name)).find("MEXVER"),
            std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(AllPlugins, LibraryFile, testing::ValuesIn(kPlugins),
                         [](const testing::TestParamInfo<PluginInfo> &param) {
                           return std::string(param.param.name);
                         });

}  // namespace
