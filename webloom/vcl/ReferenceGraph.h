// ReferenceGraph: the references between components that must not form a cycle.
//
// The form reader collects the references it reads (a script's dependency on another
// script, for example) in file order and asks which one first closes a cycle, so that its
// message names the line that a user must change. The walk keeps its own stack, so a chain
// of any length is checked without recursion, and visits each component and edge once.
#pragma once

#include <cstddef>
#include <vector>

namespace vcl {

class TComponent;

/// Directed edges between components, in the order they were added.
class TReferenceGraph {
 public:
  /// No edge closes a cycle.
  static constexpr size_t NoCycle = static_cast<size_t>(-1);

  /// Adds the edge from -> to after every edge added before.
  void Add(const TComponent* from, const TComponent* to) { FEdges.push_back({from, to}); }

  /// The number of edges added.
  size_t Count() const { return FEdges.size(); }

  /// The index of the edge that closes the first cycle: the edges before it hold none,
  /// the edges up to and including it hold one. NoCycle when all of them hold none.
  size_t FirstClosingEdge() const;

  /// Whether the first count edges hold a cycle.
  bool HasCycle(size_t count) const;

 private:
  struct TEdge {
    const TComponent* From;
    const TComponent* To;
  };
  std::vector<TEdge> FEdges;
};

}  // namespace vcl
