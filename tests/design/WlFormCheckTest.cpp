// WlFormCheckTest: the overlap findings of the form check on piles of siblings.
#include <gtest/gtest.h>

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
  EXPECT_EQ(WlCheckForm(pile.Form),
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
  WlCheckForm(pile.Form, [&](const std::string& finding) { findings.push_back(finding); });
  ASSERT_EQ(findings.size(), 2999u);
  EXPECT_EQ(findings.back(),
            "T2999: overlaps T0 and 2998 more earlier siblings in P; T2999, written later, "
            "overwrites the shared cells");
}

}  // namespace
