// WlFormFixTest: growing elements until the browser draws them inside their rectangles.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "webloom/design/WlFormFix.h"
#include "webloom/package/WlClassList.h"
#include "webloom/vcl/FormReader.h"

namespace {

using namespace webloom;

std::unique_ptr<vcl::TForm> Form(const std::string& elements) {
  return vcl::ReadForm(
      "object F: TForm object P: TWlPage Width = 600 Height = 400\n" + elements + "\nend end",
      WlClassList(), "t.wlf");
}

// The findings that a growth would fix, as "ELEMENT KIND".
std::vector<std::string> SizeFindings(const vcl::TForm& form) {
  std::vector<std::string> found;
  for (const TWlFinding& finding : WlCheckForm(form))
    if (WlGrownSize(finding, {0, 0})) found.push_back(finding.Element + " " + finding.Kind);
  return found;
}

const vcl::TControl& Control(const vcl::TForm& form, const std::string& name) {
  return dynamic_cast<const vcl::TControl&>(*form.FindComponent(name));
}

TEST(WlFormFix, EachKindGrowsTheDimensionsItMeasures) {
  struct Case {
    const char* kind;
    TWlBoxSize measured;
    std::optional<TWlPixelSize> grown;  // from 100 x 20
  };
  const Case cases[] = {
      {"text-width", {130.2, 80}, TWlPixelSize{131, 20}},  // the word, not the wrapped height
      {"text-height", {60, 45}, TWlPixelSize{100, 45}},    // the lines, not the wrap width
      {"control-size", {137, 21}, TWlPixelSize{137, 21}},
      {"image-size", {90, 30}, TWlPixelSize{100, 30}},        // never shrinks
      {"control-size", {100.01, 20}, TWlPixelSize{101, 20}},  // past the layout unit: rounded up
      {"control-size", {1e12, 20}, TWlPixelSize{INT_MAX, 20}},
      {"overlap", {500, 500}, std::nullopt},
      {"no-size", {500, 500}, std::nullopt},
  };
  for (const Case& c : cases) {
    TWlFinding finding{"E", c.kind, "", c.measured, TWlBoxSize{100, 20}, "", {}};
    EXPECT_EQ(WlGrownSize(finding, {100, 20}), c.grown) << c.kind << " " << c.measured.Width;
  }
  EXPECT_EQ(WlGrownSize({"E", "control-size", "", std::nullopt, std::nullopt, "", {}}, {1, 1}),
            std::nullopt);
}

TEST(WlFormFix, GrowsUntilTheCheckFindsNothingToGrowAndStopsAtObstacles) {
  const auto form = Form(
      // A word too wide and lines too many: widened first, then made higher.
      "object T: TWlText Left = 10 Top = 10 Width = 30 Height = 10 "
      "Text.Strings = ('Hello wonderful world of pixels') end\n"
      "object E: TWlTextInputField Left = 10 Top = 100 Width = 50 Height = 10 end\n"
      // Growing B would cover C, which it does not cover now.
      "object B: TWlTextInputField Left = 10 Top = 200 Width = 50 Height = 10 end\n"
      "object C: TWlText Left = 80 Top = 200 Width = 50 Height = 20 end\n"
      // A panel's child grows only inside the panel.
      "object Q: TWlPanel Left = 300 Top = 300 Width = 100 Height = 50 "
      "object I: TWlTextInputField Left = 60 Top = 5 Width = 30 Height = 21 end end\n"
      // Already overlapping its sibling: growing over it again makes nothing new.
      "object O: TWlTextInputField Left = 400 Top = 10 Width = 20 Height = 21 end\n"
      "object U: TWlText Left = 405 Top = 12 Width = 5 Height = 5 end");
  const std::vector<TWlFixResult> results = WlFixForm(*form);

  std::vector<std::string> lines;
  for (const TWlFixResult& r : results)
    lines.push_back(r.Element + (r.Obstacle.empty() ? " grown" : " kept: " + r.Obstacle));
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "T grown", "E grown", "B kept: it would overlap C",
                       "I kept: it would reach past its container Q (right edge " +
                           std::to_string(60 + results[3].Needed.Width) + " > width 100)",
                       "O grown"}));
  EXPECT_EQ(results[0].From, (TWlPixelSize{30, 10}));
  EXPECT_GT(results[0].To.Width, 30);
  EXPECT_GT(results[0].To.Height, 10);
  EXPECT_EQ(results[2].To, results[2].From);
  EXPECT_NE(results[2].Needed, results[2].From);
  EXPECT_EQ(Control(*form, "B").Width(), 50);

  // What is left are the two that an obstacle kept; a second fix changes nothing.
  EXPECT_EQ(SizeFindings(*form), (std::vector<std::string>{"B control-size", "I control-size"}));
  const std::vector<TWlFixResult> again = WlFixForm(*form);
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(again[0].To, again[0].From);
  EXPECT_EQ(again[1].To, again[1].From);
}

TEST(WlFormFix, FittingSizeLeavesTheControlAsItWas) {
  const auto form = Form(
      "object T: TWlText Left = 10 Top = 10 Width = 30 Height = 10 "
      "Text.Strings = ('Hello wonderful world of pixels') end\n"
      "object S: TWlText Left = 10 Top = 200 Width = 300 Height = 40 "
      "Text.Strings = ('fits') end");
  auto& text = const_cast<vcl::TControl&>(Control(*form, "T"));
  const TWlPixelSize needed = WlFittingSize(text);
  EXPECT_EQ((TWlPixelSize{text.Width(), text.Height()}), (TWlPixelSize{30, 10}));
  WlFixForm(*form);
  EXPECT_EQ(needed, (TWlPixelSize{text.Width(), text.Height()}));
  auto& fits = const_cast<vcl::TControl&>(Control(*form, "S"));
  EXPECT_EQ(WlFittingSize(fits), (TWlPixelSize{300, 40}));
}

}  // namespace
