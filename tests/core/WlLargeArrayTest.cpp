/*
 * Tests TLargeArray, a fixed-size grid of owned objects addressed by column and row. Cells start
 * empty, and extract returns an object without removing it. Insert takes ownership and frees
 * whatever the cell held before. Positions outside the grid and negative sizes raise EListError.
 */
#include <gtest/gtest.h>

#include "webloom/core/WlLargeArray.h"
#include "webloom/vcl/Exception.h"

namespace webloom {
namespace {

// Counts its own destructions.
class TCounted : public vcl::TObject {
 public:
  // Keeps a reference to the test's counter, so each destruction is counted even after the grid
  // has taken ownership.
  explicit TCounted(int& freed) : FFreed(freed) {}
  ~TCounted() override { ++FFreed; }

 private:
  int& FFreed;
};

TEST(TLargeArray, StartsEmptyAndStoresByColumnAndRow) {
  // Three columns by two rows, so x runs from 0 to 2 and y from 0 to 1.
  TLargeArray grid(3, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(grid.extract(x, y), nullptr);
  int freed = 0;
  auto object = std::make_unique<TCounted>(freed);
  vcl::TObject* stored = object.get();
  grid.insert(2, 1, std::move(object));
  EXPECT_EQ(grid.extract(2, 1), stored);
  EXPECT_EQ(grid.extract(1, 1), nullptr);
  EXPECT_EQ(grid.extract(2, 1), stored) << "extract leaves the object in the grid";
}

TEST(TLargeArray, FreesReplacedAndRemainingObjects) {
  int freed = 0;
  {
    TLargeArray grid(2, 2);
    grid.insert(0, 0, std::make_unique<TCounted>(freed));
    grid.insert(1, 1, std::make_unique<TCounted>(freed));
    // Replacing the occupied cell (0, 0) frees the first object, which is why freed becomes 1.
    grid.insert(0, 0, std::make_unique<TCounted>(freed));
    EXPECT_EQ(freed, 1);
    // A null insert empties the cell and frees the object that was at (1, 1).
    grid.insert(1, 1, nullptr);
    EXPECT_EQ(freed, 2);
  }
  // Leaving the scope destroys the grid, which frees the one object still stored, the second at
  // (0, 0).
  EXPECT_EQ(freed, 3);
}

TEST(TLargeArray, PositionsOutsideTheGridRaise) {
  struct Case {
    int x, y;
  };
  TLargeArray grid(3, 2);
  // Each case steps one past a single edge: -1 and the width 3 for x, the height 2 and -1 for y.
  for (const Case& c : std::vector<Case>{{-1, 0}, {3, 0}, {0, 2}, {0, -1}}) {
    int freed = 0;
    EXPECT_THROW(grid.extract(c.x, c.y), vcl::EListError) << c.x << "," << c.y;
    EXPECT_THROW(grid.insert(c.x, c.y, std::make_unique<TCounted>(freed)), vcl::EListError);
    // Insert takes ownership before it checks the position, so the object is destroyed even though
    // the call throws.
    EXPECT_EQ(freed, 1) << "a refused object is freed, not leaked";
  }
  // A 0 x 0 grid has no valid position at all.
  TLargeArray none(0, 0);
  EXPECT_THROW(none.extract(0, 0), vcl::EListError);
  try {
    grid.extract(3, 1);
    FAIL();
  } catch (const vcl::EListError& e) {
    // The message gives the position first and then the size as width x height.
    EXPECT_EQ(e.Message(), "Grid position (3, 1) outside the 3 x 2 grid");
  }
}

TEST(TLargeArray, NegativeSizeRaises) {
  EXPECT_THROW(TLargeArray(-1, 2), vcl::EListError);
  EXPECT_THROW(TLargeArray(2, -1), vcl::EListError);
}

}  // namespace
}  // namespace webloom
