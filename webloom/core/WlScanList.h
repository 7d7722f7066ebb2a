// WlScanList: the sorted edge lists from which a container derives its table bands.
//
// A container lists its own borders and the left and right (or top and bottom) edges of
// its children along one axis, sorts the list, and reads from it the numbering of the
// distinct edge positions: the children's grid fields, the band sizes and the band index
// of a child's first edge.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "webloom/core/WlComponent.h"
#include "webloom/vcl/Component.h"
#include "webloom/vcl/Object.h"

namespace webloom {

/// Axis of a scan list: vertical edges (x coordinates) or horizontal edges (y coordinates).
enum TWlListType : std::uint8_t { XLISTTYPE = 0, YLISTTYPE = 1 };

/// One edge of a child, or of the container's own border when Component is none.
class TWlScanListMember : public vcl::TObject {
 public:
  TWlScanListMember(TWlComponent* component, bool isStart, std::int32_t position,
                    std::int32_t crossPosition)
      : Component(component), IsStart(isStart), Position(position), CrossPosition(crossPosition) {}

  /// The child whose edge this is; none for the container's border (or a child that
  /// has been destroyed since).
  vcl::TComponentRef<TWlComponent> Component;
  /// Left or top edge (true), right or bottom edge (false).
  bool IsStart;
  /// Coordinate along the list's axis.
  std::int32_t Position;
  /// The same corner's coordinate on the other axis; orders edges of equal Position.
  std::int32_t CrossPosition;
  /// Number of bands from this start edge to the child's end edge (CalculateSpanValues).
  std::int32_t Span = 0;
};

/// One band of a container's table: its size in pixels and, for a column band, whether
/// an empty cell of that column has been written in the row loop.
struct TWlSize {
  std::int32_t Size = 0;
  bool Used = false;
};

/// An edge list along one axis; it owns its members.
class TWlScanList {
 public:
  explicit TWlScanList(TWlListType listType) : ListType(listType) {}

  const TWlListType ListType;

  void Add(std::unique_ptr<TWlScanListMember> member) { FMembers.push_back(std::move(member)); }
  int Count() const { return static_cast<int>(FMembers.size()); }
  /// The member at index; an index out of range raises EListError.
  TWlScanListMember& Items(int index) const;
  /// Sorts with compare(a, b) < 0 meaning a before b; members that compare equal end up
  /// in any order.
  template <class Compare>
  void Sort(Compare compare) {
    std::sort(FMembers.begin(), FMembers.end(),
              [&compare](const auto& a, const auto& b) { return compare(*a, *b) < 0; });
  }

  /// Sorts by ascending Position, then ascending CrossPosition (the order of the
  /// container's ScanListSort), comparing keys held side by side rather than members.
  void SortByPosition();

  /// Numbers the distinct positions of child edges from 1 (borders are skipped) and
  /// writes each child's number into GridLeft/GridRight (X list) or GridTop/GridBottom
  /// (Y list). The list must be sorted.
  void NotifyComponents() const;
  /// The 0-based number, among all distinct positions including the borders, of the
  /// position of the first member of component in list order; -1 when it has none.
  std::int32_t GetElementPosition(const TWlComponent* component) const;
  /// The list index of the first member of component, or -1 when it has none.
  int FindElementStart(const TWlComponent* component) const;
  /// The number of distinct positions.
  std::int32_t CalculateSize() const;
  /// Sets Span of every start member to the number of position changes up to the next
  /// member of the same component.
  void CalculateSpanValues();
  /// The bands between neighbouring distinct positions, in order.
  std::vector<TWlSize> Bands() const;

 private:
  std::vector<std::unique_ptr<TWlScanListMember>> FMembers;
};

}  // namespace webloom
