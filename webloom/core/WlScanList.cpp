// WlScanList: the sorted edge lists from which a container derives its table bands.
#include "webloom/core/WlScanList.h"

#include "webloom/vcl/Exception.h"

namespace webloom {

// Index is checked against Count() before the vector is touched, so a negative or too-large index
// never reaches FMembers.
TWlScanListMember& TWlScanList::Items(int index) const {
  if (index < 0 || index >= Count()) vcl::ListIndexError(index);
  return *FMembers[static_cast<size_t>(index)];
}

// Ties on the packed key fall back to the original index held in the pair, so members with equal
// Position and CrossPosition keep their insertion order.
void TWlScanList::SortByPosition() {
  // Both coordinates, sign bit flipped so that unsigned order is signed order.
  auto key = [](const TWlScanListMember& m) {
    // Flipping bit 31 maps signed order onto unsigned order: -1 becomes 0x7FFFFFFF and 0 becomes
    // 0x80000000, so -1 still sorts before 0, and Position fills the high half so it decides
    // first.
    return std::uint64_t{static_cast<std::uint32_t>(m.Position) ^ 0x80000000u} << 32 |
           (static_cast<std::uint32_t>(m.CrossPosition) ^ 0x80000000u);
  };
  std::vector<std::pair<std::uint64_t, size_t>> keys;
  keys.reserve(FMembers.size());
  for (size_t i = 0; i < FMembers.size(); ++i) keys.emplace_back(key(*FMembers[i]), i);
  std::sort(keys.begin(), keys.end());
  std::vector<std::unique_ptr<TWlScanListMember>> sorted;
  sorted.reserve(FMembers.size());
  // Each unique_ptr is moved out of FMembers in key order; FMembers is then replaced wholesale, so
  // no member is lost or duplicated.
  for (const auto& entry : keys) sorted.push_back(std::move(FMembers[entry.second]));
  FMembers = std::move(sorted);
}

void TWlScanList::NotifyComponents() const {
  // Border members are skipped before the counter moves, so they take no number; child edges at
  // 10, 10 and 40 get 1, 1 and 2.
  std::int32_t counter = 0;
  std::int64_t previous = -1;
  for (const auto& member : FMembers) {
    TWlComponent* component = member->Component.Get();
    if (!component) continue;
    if (member->Position > previous) ++counter;
    previous = member->Position;
    if (ListType == XLISTTYPE)
      (member->IsStart ? component->GridLeft : component->GridRight) = counter;
    else
      (member->IsStart ? component->GridTop : component->GridBottom) = counter;
  }
}

// Border members do advance the counter here: with members at 0 (border), 10 and 40, a child whose
// first member is at 10 gets 1.
std::int32_t TWlScanList::GetElementPosition(const TWlComponent* component) const {
  std::int32_t counter = -1;
  std::int64_t largest = -1;
  for (const auto& member : FMembers) {
    if (member->Position > largest) {
      ++counter;
      largest = member->Position;
    }
    if (member->Component.Get() == component) return counter;
  }
  return -1;
}

int TWlScanList::FindElementStart(const TWlComponent* component) const {
  for (int i = 0; i < Count(); ++i)
    if (FMembers[static_cast<size_t>(i)]->Component.Get() == component) return i;
  return -1;
}

// Compares only adjacent members, so it counts distinct positions only on a sorted list; an empty
// list gives 0.
std::int32_t TWlScanList::CalculateSize() const {
  std::int32_t size = 0;
  for (int i = 0; i < Count(); ++i)
    if (i == 0 || FMembers[static_cast<size_t>(i)]->Position !=
                      FMembers[static_cast<size_t>(i - 1)]->Position)
      ++size;
  return size;
}

// For a start at 10 followed by members at 10, 25 and the child's end at 40, two position changes
// give Span 2; a start with no later member of its component keeps its Span.
void TWlScanList::CalculateSpanValues() {
  for (size_t i = 0; i < FMembers.size(); ++i) {
    TWlScanListMember& start = *FMembers[i];
    if (!start.IsStart) continue;
    std::int32_t count = 0;
    std::int32_t previous = start.Position;
    for (size_t j = i + 1; j < FMembers.size(); ++j) {
      const TWlScanListMember& member = *FMembers[j];
      if (member.Position != previous) {
        ++count;
        previous = member.Position;
      }
      if (member.Component.Get() == start.Component.Get()) {
        start.Span = count;
        break;
      }
    }
  }
}

std::vector<TWlSize> TWlScanList::Bands() const {
  std::vector<TWlSize> bands;
  for (size_t b = 0; b + 1 < FMembers.size(); ++b) {
    // The subtraction is done in 64 bits so that extreme positions cannot overflow; neighbours at
    // the same position give 0 and add no band, so 0, 10, 10, 40 yields bands 10 and 30.
    std::int64_t size = std::int64_t{FMembers[b + 1]->Position} - FMembers[b]->Position;
    if (size > 0) bands.push_back(TWlSize{static_cast<std::int32_t>(size), false});
  }
  return bands;
}

}  // namespace webloom
