// WlLargeArray: a two-dimensional grid of owned objects.
#include "webloom/core/WlLargeArray.h"

#include <string>

#include "webloom/vcl/Exception.h"

namespace webloom {

namespace {

// Builds the message from the rejected position and the grid size, for example (5, 0) in a 3 x 2
// grid; as it never returns, a caller never reaches the slot access after it.
[[noreturn]] void GridIndexError(int x, int y, int width, int height) {
  throw vcl::EListError("Grid position (" + std::to_string(x) + ", " + std::to_string(y) +
                        ") outside the " + std::to_string(width) + " x " + std::to_string(height) +
                        " grid");
}

}  // namespace

// A width or height of 0 is accepted and gives a grid in which CheckPosition rejects every
// position.
TLargeArray::TLargeArray(int width, int height) : FWidth(width), FHeight(height) {
  if (width < 0 || height < 0)
    throw vcl::EListError("Grid size " + std::to_string(width) + " x " + std::to_string(height) +
                          " is negative");
  FRows.resize(static_cast<size_t>(height));
  for (auto& row : FRows) row.resize(static_cast<size_t>(width));
}

// Positions are 0-based and half-open: x must lie in [0, FWidth) and y in [0, FHeight).
void TLargeArray::CheckPosition(int x, int y) const {
  if (x < 0 || x >= FWidth || y < 0 || y >= FHeight) GridIndexError(x, y, FWidth, FHeight);
}

void TLargeArray::insert(int x, int y, std::unique_ptr<vcl::TObject> object) {
  CheckPosition(x, y);
  FRows[static_cast<size_t>(y)][static_cast<size_t>(x)] = std::move(object);
}

vcl::TObject* TLargeArray::extract(int x, int y) const {
  CheckPosition(x, y);
  return FRows[static_cast<size_t>(y)][static_cast<size_t>(x)].get();
}

}  // namespace webloom
