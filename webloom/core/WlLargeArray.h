// WlLargeArray: a two-dimensional grid of owned objects.
//
// The grid is stored as Height row lists of Width slots each; an empty slot holds no
// object. Storing an object hands it to the grid, which frees it when it is replaced or
// when the grid is destroyed.
#pragma once

#include <memory>
#include <vector>

#include "webloom/vcl/Object.h"

namespace webloom {

/// A Width x Height grid of owned objects, all slots empty when created.
class TLargeArray {
 public:
  /// A negative width or height raises EListError.
  TLargeArray(int width, int height);

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  /// Stores object in column x of row y (both 0-based), freeing the object that was
  /// there. A position outside the grid raises EListError and frees object.
  void insert(int x, int y, std::unique_ptr<vcl::TObject> object);
  /// The object in column x of row y, still owned by the grid, or none for an empty
  /// slot. A position outside the grid raises EListError.
  vcl::TObject* extract(int x, int y) const;

 private:
  void CheckPosition(int x, int y) const;

  int FWidth;
  int FHeight;
  std::vector<std::vector<std::unique_ptr<vcl::TObject>>> FRows;
};

}  // namespace webloom
