// xvclassdigest [--expect FILE | --add FILE]: the digest lines of the class's
// kernels alone (class_digests.hpp), as xvdigest prints them after the
// plug-ins'; small enough for every across-builds tree to build with its own
// flags.
#include <exception>
#include <iostream>
#include <string>

#include "class_digests.hpp"
#include "digest_lines.hpp"

int main(int argc, char **argv) {
  const std::string mode = argc == 3 ? argv[1] : "";
  if (argc != 1 && !(argc == 3 && (mode == "--expect" || mode == "--add"))) {
    std::cerr << "usage: xvclassdigest [--expect DIGESTS | --add DIGESTS]\n";
    return 2;
  }
  try {
    return xvdigest::reportDigests(xvdigest::classKernelDigests(), mode, argc == 3 ? argv[2] : "");
  } catch (const std::exception &error) {
    std::cerr << "xvclassdigest: " << error.what() << "\n";
    return 2;
  }
}
