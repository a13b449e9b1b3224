// The table of families and the catalog name the same plug-ins, each once, and
// each row holds what its kind of plug-in needs; the class's rows each have
// their own name and digest seed, one kernel table at most, and their
// operations a kernel on every arithmetic built.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>

#include "catalog.hpp"
#include "class_family.hpp"
#include "family.hpp"

namespace {

TEST(FamilyTable, OneRowPerCatalogPlugin) {
  // The set is compared by content further down and would hide a repeated name, so each insertion
  // is checked for one.
  std::set<std::string> rows;
  for (const families::Family *family : families::allFamilies()) {
    EXPECT_TRUE(rows.insert(family->plugin).second) << family->plugin << " has two rows";
  }
  std::set<std::string> catalog;
  for (const PluginInfo &info : kPlugins) {
    catalog.insert(info.name);
  }
  // Equality fails both for a plug-in without a row and for a row without a plug-in; the order of
  // the rows is not tested here.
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
        // The front dimension is the vector axis, so it must be 3 for a vector second operand and
        // 1 for a scalar one.
        EXPECT_EQ(shapes.second.front(), family->secondWidth) << shapes.name;
      }
    } else {
      EXPECT_TRUE(family->measure != nullptr && family->secondWidth == 0);
    }
    EXPECT_TRUE(family->resultWidth == 1 || family->resultWidth == 3);
    if (family->pairKernels != nullptr) {
      // The counter runs in bytes of results: one value per item steps by kValueBytes, a 3-vector
      // by three times that.
      EXPECT_EQ(family->counterStep, kValueBytes * family->resultWidth);
      EXPECT_TRUE(family->relate != nullptr);
    }
  }
}

TEST(ClassFamilyTable, RowsAreDistinctAndComplete) {
  std::set<std::string> names;
  std::set<std::uint64_t> seeds;
  for (const families::ClassFamily *family : families::allClassFamilies()) {
    SCOPED_TRACE(family->name);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(std::string(family->name).rfind("extended.", 0), 0u);
    EXPECT_TRUE(names.insert(family->name).second) << "two rows of this name";
    EXPECT_TRUE(seeds.insert(family->digestSeed).second) << "a seed another row has";
    // The addresses are compared: the lookup must give this very row, not an earlier one of the
    // same name.
    EXPECT_EQ(&families::classFamilyOf(family->name), family);
    // Each comparison adds 0 or 1, so the sum counts the tables the row has.
    const int tables = (family->elementwise != nullptr) + (family->matrixProduct != nullptr) +
                       (family->unary != nullptr) + (family->reductions != nullptr);
    EXPECT_LE(tables, 1);
    // Operations come with an elementwise table and not without one; the loop below reads that
    // table for each operation.
    EXPECT_EQ(family->operations.empty(), family->elementwise == nullptr);
    for (const families::ElementOperation &op : family->operations) {
      EXPECT_TRUE(op.reference != nullptr) << op.name;
      for (Arithmetic on : builtArithmetics()) {
        // op.kernel is a pointer to member, applied to the table entry of each arithmetic built.
        EXPECT_TRUE((*family->elementwise)[indexOf(on)].*op.kernel != nullptr)
            << op.name << " on " << kArithmeticNames[indexOf(on)];
      }
    }
  }
  EXPECT_THROW(families::classFamilyOf("extended.none"), std::out_of_range);
}

}  // namespace
