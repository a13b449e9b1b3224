// The table of families and the catalog name the same plug-ins, each once, and
// each row holds what its kind of plug-in needs.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "catalog.hpp"
#include "family.hpp"

namespace {

TEST(FamilyTable, OneRowPerCatalogPlugin) {
  std::set<std::string> rows;
  for (const families::Family *family : families::allFamilies()) {
    EXPECT_TRUE(rows.insert(family->plugin).second) << family->plugin << " has two rows";
  }
  std::set<std::string> catalog;
  for (const PluginInfo &info : kPlugins) {
    catalog.insert(info.name);
  }
  EXPECT_EQ(rows, catalog);
}

TEST(FamilyTable, RowsFitTheirPlugins) {
  for (const families::Family *family : families::allFamilies()) {
    SCOPED_TRACE(family->plugin);
    const PluginInfo &info = pluginInfo(family->plugin);
    if (info.operands == 2) {
      EXPECT_TRUE(family->pair != nullptr && family->digestShapes != nullptr);
      EXPECT_TRUE(family->secondWidth == 1 || family->secondWidth == 3);
      for (const families::DigestShapes &shapes : family->digestShapes()) {
        EXPECT_EQ(shapes.second.front(), family->secondWidth) << shapes.name;
      }
    } else {
      EXPECT_TRUE(family->measure != nullptr && family->secondWidth == 0);
    }
    EXPECT_TRUE(family->resultWidth == 1 || family->resultWidth == 3);
    if (family->pairKernels != nullptr) {
      EXPECT_EQ(family->counterStep, kValueBytes * family->resultWidth);
      EXPECT_TRUE(family->relate != nullptr);
    }
  }
}

}  // namespace
