/*
 * Hands the words after the program name to mexrun::run and returns its status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "runner.hpp"

int main(int argc, char **argv) {
  const std::vector<std::string> words(argv + 1, argv + argc);
  return mexrun::run(words, mexrun::defaultMexDirectory(), std::cout, std::cerr);
}
