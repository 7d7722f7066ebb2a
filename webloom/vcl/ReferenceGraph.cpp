// ReferenceGraph: the references between components that must not form a cycle.
#include "webloom/vcl/ReferenceGraph.h"

#include <utility>

#include "webloom/vcl/AddressTable.h"

namespace vcl {

size_t TReferenceGraph::FirstClosingEdge() const {
  if (FEdges.empty() || !HasCycle(FEdges.size())) return NoCycle;
  // The shortest prefix holding a cycle ends with the edge that closes it.
  size_t low = 1, high = FEdges.size();  // HasCycle(high) holds, HasCycle(low - 1) not
  while (low < high) {
    const size_t middle = low + (high - low) / 2;
    if (HasCycle(middle))
      high = middle;
    else
      low = middle + 1;
  }
  return high - 1;
}

// A depth-first walk with an explicit stack. The components are numbered in one table and
// their edges kept in one array, grouped by the component they leave.
bool TReferenceGraph::HasCycle(size_t count) const {
  TAddressTable<const TComponent*, size_t> numbers;
  numbers.Reserve(count);
  std::vector<size_t> from(count), to(count);
  for (size_t i = 0; i < count; ++i) {
    from[i] = *numbers.Insert(FEdges[i].From, numbers.Count()).first;
    to[i] = *numbers.Insert(FEdges[i].To, numbers.Count()).first;
  }
  const size_t components = numbers.Count();
  // first[c] .. first[c + 1] index the targets of component c's edges.
  std::vector<size_t> first(components + 1, 0);
  for (size_t i = 0; i < count; ++i) ++first[from[i] + 1];
  for (size_t c = 0; c < components; ++c) first[c + 1] += first[c];
  std::vector<size_t> targets(count);
  std::vector<size_t> filled(first.begin(), first.end() - 1);
  for (size_t i = 0; i < count; ++i) targets[filled[from[i]]++] = to[i];

  enum class TMark : unsigned char { Unseen, Walking, Done };
  std::vector<TMark> marks(components, TMark::Unseen);
  std::vector<std::pair<size_t, size_t>> stack;  // component, next edge to try
  for (size_t start = 0; start < components; ++start) {
    if (marks[start] != TMark::Unseen) continue;
    marks[start] = TMark::Walking;
    stack.push_back({start, first[start]});
    while (!stack.empty()) {
      auto& [component, edge] = stack.back();
      if (edge == first[component + 1]) {
        marks[component] = TMark::Done;
        stack.pop_back();
        continue;
      }
      const size_t target = targets[edge++];
      if (marks[target] == TMark::Unseen) {
        marks[target] = TMark::Walking;
        stack.push_back({target, first[target]});
      } else if (marks[target] == TMark::Walking) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace vcl
