/*
 * Puts the gathered class rows in order once, on first use, and finds a row by walking that list.
 */
#include "class_family.hpp"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "class_rows_gathered.hpp"

namespace families {

const std::vector<const ClassFamily *> &allClassFamilies() {
  static const std::vector<const ClassFamily *> sorted = [] {
    std::vector<const ClassFamily *> rows = gatheredClassRows();
    // Ordering by seed makes the list independent of the order the rows were gathered in, as long
    // as no two share a seed.
    std::sort(rows.begin(), rows.end(), [](const ClassFamily *a, const ClassFamily *b) {
      return a->digestSeed < b->digestSeed;
    });
    return rows;
  }();
  return sorted;
}

const ClassFamily &classFamilyOf(const char *name) {
  for (const ClassFamily *family : allClassFamilies()) {
    if (std::strcmp(family->name, name) == 0) {
      return *family;
    }
  }
  throw std::out_of_range(std::string("no class family row ") + name +
                          " (tests/families/class_rows/)");
}

}  // namespace families
