// WlFormCheckTest: the overlap findings of the form check on piles of siblings.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "webloom/content/WlText.h"
#include "webloom/core/WlPanel.h"
#include "webloom/design/WlFormCheck.h"

namespace {

using namespace webloom;

/// A form with panel P (1000 x 1000) holding one text per rectangle, named T0, T1, ...
struct Pile {
  vcl::TForm Form;
  explicit Pile(const std::vector<std::vector<int>>& rects) {
    auto* panel = vcl::Create<TWlPanel>(&Form);
    panel->SetName("P");
    panel->SetParent(&Form);
    panel->SetBounds(0, 0, 1000, 1000);
    for (size_t i = 0; i < rects.size(); ++i) {
      auto* text = vcl::Create<TWlText>(&Form);
      text->SetName("T" + std::to_string(i));
      text->SetParent(panel);
      text->SetBounds(rects[i][0], rects[i][1], rects[i][2], rects[i][3]);
    }
  }
};

TEST(WlFormCheck, EachOverwritingSiblingIsReportedOnceWithACount) {
  const Pile pile({{10, 10, 100, 100},  // T0
                   {50, 50, 100, 100},  // T1 over T0
                   {500, 500, 10, 10},  // T2 alone
                   {1, 1, 199, 199},    // T3 over T0 and T1
                   {60, 60, 10, 10},    // T4 over T0, T1 and T3
                   {200, 1, 5, 5}});    // T5 touches T3's right edge only: no overlap
  std::vector<std::string> lines;
  for (const TWlFinding& finding : WlCheckForm(pile.Form)) lines.push_back(finding.Line());
  EXPECT_EQ(lines,
            (std::vector<std::string>{
                "T1: overlaps T0 in P; T1, written later, overwrites the shared cells",
                "T3: overlaps T0 and 1 more earlier sibling in P; T3, written later, overwrites "
                "the shared cells",
                "T4: overlaps T0 and 2 more earlier siblings in P; T4, written later, overwrites "
                "the shared cells"}));
}

TEST(WlFormCheck, APileOfOverlappingChildrenGivesOneFindingPerChild) {
  // 3,000 children on the same spot: 4.5 million overlapping pairs, 2,999 findings.
  const Pile pile(std::vector<std::vector<int>>(3000, {1, 1, 20, 20}));
  std::vector<std::string> findings;
  WlCheckForm(pile.Form, [&](const TWlFinding& finding) { findings.push_back(finding.Line()); });
  ASSERT_EQ(findings.size(), 2999u);
  EXPECT_EQ(findings.back(),
            "T2999: overlaps T0 and 2998 more earlier siblings in P; T2999, written later, "
            "overwrites the shared cells");
}

TEST(WlFormCheck, CountsAndEarliestSiblingAgreeWithEveryPair) {
  // Random piles, from sparse to dense, against the plain check of every pair.
  for (int seed = 0; seed < 6; ++seed) {
    std::mt19937 random(static_cast<unsigned>(seed));
    const int spread = 40 << seed;  // from 40 to 1280 pixels
    std::vector<std::vector<int>> rects;
    for (int i = 0; i < 400; ++i) {
      auto pick = [&](int limit) {
        return static_cast<int>(random() % static_cast<unsigned>(limit));
      };
      rects.push_back({1 + pick(spread), 1 + pick(spread), pick(60) - 5, pick(60) - 5});
    }
    std::vector<std::string> expected;
    for (size_t later = 0; later < rects.size(); ++later) {
      const auto& b = rects[later];
      int first = -1, count = 0;
      for (size_t earlier = 0; earlier < later; ++earlier) {
        const auto& a = rects[earlier];
        if (a[2] <= 0 || a[3] <= 0 || b[2] <= 0 || b[3] <= 0) continue;
        if (a[0] < b[0] + b[2] && b[0] < a[0] + a[2] && a[1] < b[1] + b[3] && b[1] < a[1] + a[3]) {
          if (first < 0) first = static_cast<int>(earlier);
          ++count;
        }
      }
      if (first < 0) continue;
      std::string line = "T" + std::to_string(later) + ": overlaps T" + std::to_string(first);
      if (count == 2) line += " and 1 more earlier sibling";
      if (count > 2) line += " and " + std::to_string(count - 1) + " more earlier siblings";
      expected.push_back(line + " in P; T" + std::to_string(later) +
                         ", written later, overwrites the shared cells");
    }
    std::vector<std::string> lines;
    const Pile pile(rects);
    WlCheckForm(pile.Form, [&](const TWlFinding& finding) {
      if (finding.Kind == "overlap") lines.push_back(finding.Line());
    });
    EXPECT_EQ(lines, expected) << "seed " << seed;
  }
}

}  // namespace
