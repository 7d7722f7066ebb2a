// The reference graph: which reference first closes a cycle, for chains of any length.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "webloom/vcl/Form.h"
#include "webloom/vcl/ReferenceGraph.h"

namespace vcl {
namespace {

// Components 0..n-1 of one form; edges name them by number.
struct TGraphCase {
  std::string Name;
  int Components;
  std::vector<std::pair<int, int>> Edges;
  size_t Closing;  // FirstClosingEdge's answer
};

class ReferenceGraphCases : public ::testing::TestWithParam<TGraphCase> {};

TEST_P(ReferenceGraphCases, NamesTheEdgeThatClosesTheFirstCycle) {
  const TGraphCase& c = GetParam();
  TForm form;
  std::vector<TComponent*> components;
  for (int i = 0; i < c.Components; ++i) components.push_back(Create<TComponent>(&form));
  TReferenceGraph graph;
  for (auto [from, to] : c.Edges) graph.Add(components[from], components[to]);
  EXPECT_EQ(graph.FirstClosingEdge(), c.Closing);
}

constexpr size_t None = TReferenceGraph::NoCycle;

INSTANTIATE_TEST_SUITE_P(
    Graphs, ReferenceGraphCases,
    ::testing::Values(TGraphCase{"Empty", 0, {}, None},
                      TGraphCase{"Chain", 4, {{0, 1}, {1, 2}, {2, 3}}, None},
                      TGraphCase{"Diamond", 4, {{0, 1}, {0, 2}, {1, 3}, {2, 3}}, None},
                      TGraphCase{"SelfReference", 2, {{0, 1}, {1, 1}}, 1},
                      TGraphCase{"TwoClosedByTheLaterEdge", 2, {{0, 1}, {1, 0}}, 1},
                      // The cycle 1 -> 2 -> 1 closes at edge 2, before 0 -> 3 -> 0 at edge 4.
                      TGraphCase{"FirstOfTwo", 4, {{1, 2}, {0, 3}, {2, 1}, {3, 3}, {3, 0}}, 2},
                      // Edges after the closing one do not move the answer.
                      TGraphCase{"ClosedEarlyThenMore", 3, {{0, 1}, {1, 0}, {1, 2}, {2, 0}}, 1}),
    [](const auto& info) { return info.param.Name; });

TEST(ReferenceGraph, WalksALongChainWithoutRecursion) {
  // A chain far deeper than a call stack could follow, then the edge that closes it.
  constexpr int kLength = 200'000;
  TForm form;
  std::vector<TComponent*> components;
  for (int i = 0; i < kLength; ++i) components.push_back(Create<TComponent>(&form));
  TReferenceGraph graph;
  for (int i = 0; i + 1 < kLength; ++i) graph.Add(components[i], components[i + 1]);
  EXPECT_EQ(graph.FirstClosingEdge(), TReferenceGraph::NoCycle);
  graph.Add(components.back(), components.front());
  EXPECT_EQ(graph.FirstClosingEdge(), graph.Count() - 1);
  EXPECT_FALSE(graph.HasCycle(graph.Count() - 1));
}

}  // namespace
}  // namespace vcl
