// WlContainer: the base of elements that hold children, and their table layout.
//
// A container writes its children as one borderless HTML table. Every distinct x of a
// vertical edge (its own borders, its children's left and right edges) begins a column
// band, every distinct y of a horizontal edge a row band. Each child becomes one cell at
// the top-left band of its block, spanning the block; bands no child covers become empty
// cells. Row 0 carries every column's WIDTH and the first cell of each row its HEIGHT.
// docs/layout.md describes the rules for children beyond the borders, of size 0 and
// overlapping ones.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "webloom/core/WlScanList.h"
#include "webloom/core/WlVisibleComponent.h"
#include "webloom/vcl/Component.h"
#include "webloom/vcl/Object.h"

namespace webloom {

/// One cell of the layout grid: the child that owns it and how.
class TWlGridInfo : public vcl::TObject {
 public:
  /// The child's top-left cell, where its table cell is written.
  static constexpr std::int32_t Origin = 1;
  /// A cell inside the child's block, written as part of the origin cell's spans.
  static constexpr std::int32_t Covered = 2;

  TWlGridInfo(TWlComponent* component, std::int32_t kind) : Component(component), Kind(kind) {}

  vcl::TComponentRef<TWlComponent> Component;
  std::int32_t Kind;
};

/// A child's rectangle as the layout places it, in the container's pixels: the edges of
/// its block (right and bottom exclusive).
struct TWlLayoutRect {
  std::int32_t Left, Top, Right, Bottom;
};

/// The rectangle the layout gives child: left and top at least 1, and at least one
/// pixel wide and high (a child of width or height 0 or less is placed as one pixel).
TWlLayoutRect WlLayoutRect(const vcl::TControl& child);

/// Order of scan-list members: item1.Position - item2.Position, or when equal
/// item1.CrossPosition - item2.CrossPosition.
inline std::int64_t ScanListSort(const TWlScanListMember& item1, const TWlScanListMember& item2) {
  if (item1.Position != item2.Position) return std::int64_t{item1.Position} - item2.Position;
  return std::int64_t{item1.CrossPosition} - item2.CrossPosition;
}

/// An element that accepts children and writes them as a table.
class TWlCustomContainer : public TWlVisibleComponent {
 public:
  TWlCustomContainer() { SetContainer(true); }

  /// The merged script lists of the children that are visible components, in child
  /// order.
  std::unique_ptr<TWlJavascriptlist> ScriptList() override;

  /// The container's table: the opening tag, insideHTML, one row per row band,
  /// closingHTML and "</TABLE>". Calls every child's put with optimizer, in row-major
  /// order of the children's top-left cells, and rewrites the children's grid fields.
  std::string IterateChildren(const std::string& insideHTML, const std::string& closingHTML,
                              TWlCustomOptimizer* optimizer);

 protected:
  /// IterateChildren appending the table to html, for containers that write it inside
  /// their own output.
  void AppendTable(std::string& html, const std::string& insideHTML, const std::string& closingHTML,
                   TWlCustomOptimizer* optimizer);
};

}  // namespace webloom
