/*
 * Supplies the shape lists of the digest calls and the family rows in catalog order. Each list is
 * a local static, built on the first call and handed out by reference afterwards. A lookup by name
 * walks the ordered list.
 */
#include "family.hpp"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <string>

#include "catalog.hpp"
#include "rows_gathered.hpp"

namespace families {

const std::vector<DigestShapes> &vectorPairShapes() {
  // In firstFixed, {3, 1} is one vector and {3, 8, 12} is 8 * 12 = 96, so the one meets all 96.
  static const std::vector<DigestShapes> shapes = {{"each", {3, 8, 12}, {3, 8, 12}},
                                                   {"firstFixed", {3, 1}, {3, 8, 12}},
                                                   {"secondFixed", {3, 8, 12}, {3, 1}},
                                                   {"firstFixed, both single", {3, 1}, {3}}};
  return shapes;
}

const std::vector<DigestShapes> &vectorScalarShapes() {
  static const std::vector<DigestShapes> shapes = {
      {"each", {3, 8, 12}, {1, 8, 12}},
      {"firstFixed, the vector single", {3, 1}, {1, 8, 12}},
      {"secondFixed, the scalar single", {3, 8, 12}, {1, 1}},
      {"firstFixed, both single", {3}, {1, 1}}};
  return shapes;
}

namespace {

std::size_t catalogRow(const char *plugin) {
  // A name the catalog lacks gives std::end, so its index is one past the last row and its family
  // sorts to the end.
  const auto row =
      std::find_if(std::begin(kPlugins), std::end(kPlugins),
                   [&](const PluginInfo &info) { return std::strcmp(info.name, plugin) == 0; });
  return static_cast<std::size_t>(row - std::begin(kPlugins));
}

}  // namespace

const std::vector<const Family *> &allFamilies() {
  static const std::vector<const Family *> sorted = [] {
    std::vector<const Family *> rows = gatheredRows();
    // The stable sort keeps rows of equal index in their gathered order.
    std::stable_sort(rows.begin(), rows.end(), [](const Family *a, const Family *b) {
      return catalogRow(a->plugin) < catalogRow(b->plugin);
    });
    return rows;
  }();
  return sorted;
}

const Family &familyOf(const char *plugin) {
  for (const Family *family : allFamilies()) {
    if (std::strcmp(family->plugin, plugin) == 0) {
      return *family;
    }
  }
  throw std::out_of_range(std::string("no family row for plug-in ") + plugin +
                          " (tests/families/rows/" + plugin + ".cpp)");
}

}  // namespace families
