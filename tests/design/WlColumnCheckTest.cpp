// WlColumnCheckTest: columns that WebKit sizes by their texts instead of their WIDTH.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "webloom/design/WlColumnCheck.h"
#include "webloom/design/WlFormFix.h"
#include "webloom/package/WlClassList.h"
#include "webloom/vcl/FormReader.h"

namespace {

using namespace webloom;

// Every character 10 pixels wide, lines 20 high, in every face.
class TEvenMetrics : public TWlTextMetrics {
 public:
  double Width(const TWlTextStyle&, std::string_view text) override {
    return static_cast<double>(text.size()) * 10;
  }
  int LineHeight(const TWlTextStyle&) override { return 20; }
};

std::unique_ptr<vcl::TForm> Form(const std::string& elements) {
  return vcl::ReadForm(
      "object F: TForm object P: TWlPage Width = 320 Height = 400\n" + elements + "\nend end",
      WlClassList(), "t.wlf");
}

std::string Text(const char* name, int left, int top, int width, const char* text) {
  return std::string("object ") + name + ": TWlText Left = " + std::to_string(left) +
         " Top = " + std::to_string(top) + " Width = " + std::to_string(width) +
         " Height = 200 Text.Strings = ('" + text + "') end\n";
}

// The column findings about P's children in the engine, as "ELEMENT: TEXT".
std::vector<std::string> Columns(const vcl::TForm& form, const char* engine) {
  TEvenMetrics metrics;
  std::vector<std::string> found;
  WlCheckColumns(dynamic_cast<const vcl::TWinControl&>(*form.FindComponent("P")),
                 *WlEngineNamed(engine), metrics,
                 [&](const TWlFinding& f) { found.push_back(f.Element + ": " + f.Text); });
  return found;
}

TEST(WlColumnCheck, TwoWrappedTextsInColumnsOfTheirOwnShareThemByLength) {
  // 30 and 11 characters in two columns of 100: WebKit gives A 200 x 300/410 = 146.3
  // pixels and B the rest, 53.7, or its widest word, 60, when that is more.
  const auto form = Form(Text("A", 1, 1, 100, "aaaa bbbb cccc dddd eeee fffff") +
                         Text("B", 101, 1, 100, "gggg hhhhhh"));
  EXPECT_EQ(Columns(*form, "webkit"),
            (std::vector<std::string>{
                "A: takes 300 pixels on one line in a column of P that it has alone, 100 wide; "
                "\x01 then sizes that column and the 1 other like it by their text, giving it "
                "147 pixels, and the page beside it moves; make it 300 pixels wide",
                "B: takes 110 pixels on one line in a column of P that it has alone, 100 wide; "
                "\x01 then sizes that column and the 1 other like it by their text, giving it "
                "60 pixels, and the page beside it moves; make it 110 pixels wide"}));
  EXPECT_TRUE(Columns(*form, "chromium").empty());
  EXPECT_TRUE(Columns(*form, "firefox").empty());
}

TEST(WlColumnCheck, TablesThatHoldHaveNoFinding) {
  const struct {
    const char* what;
    std::string elements;
  } cases[] = {
      {"one freed column takes what the others leave",
       Text("A", 1, 1, 100, "aaaa bbbb cccc dddd eeee fffff") + Text("B", 101, 1, 100, "fits")},
      {"shares as designed: lengths in the proportion of the widths",
       Text("A", 1, 1, 100, "aaaa bbbb cccc") + Text("B", 101, 1, 50, "dddd ee")},
      // C's edge at 50 splits A's cell into two columns: a cell of several columns frees none.
      {"a cell spanning columns", Text("A", 1, 1, 100, "aaaa bbbb cccc dddd eeee fffff") +
                                      Text("B", 101, 1, 100, "gggg hhhhhh") +
                                      Text("C", 1, 250, 49, "c")},
      {"texts on one line", Text("A", 1, 1, 100, "aaaa") + Text("B", 101, 1, 100, "bbbb")},
  };
  for (const auto& c : cases) EXPECT_TRUE(Columns(*Form(c.elements), "webkit").empty()) << c.what;
}

TEST(WlColumnCheck, TheCheckNamesWebKitAndTheFixWidensOneTextOfAPair) {
  // A cannot grow to its line (past the page); widening B to its line holds A's column too.
  const auto form = Form(Text("A", 1, 1, 100, "aaaa bbbb cccc dddd eeee fffff ggggg hhhhh") +
                         Text("B", 101, 1, 100, "gggg hhhhhh"));
  TEvenMetrics metrics;
  TWlCheckOptions options;
  options.Metrics = &metrics;
  std::vector<std::string> found;
  for (const TWlFinding& f : WlCheckForm(*form, options))
    if (f.Kind == "column-width")
      found.push_back(f.Element + " " + f.Engines.at(0) + " " + f.Text.substr(f.Text.find(';')));
  EXPECT_EQ(found, (std::vector<std::string>{
                       "A webkit ; WebKit then sizes that column and the 1 other like it by their "
                       "text, giving it 159 pixels, and the page beside it moves; make it 420 "
                       "pixels wide",
                       "B webkit ; WebKit then sizes that column and the 1 other like it by their "
                       "text, giving it 60 pixels, and the page beside it moves; make it 110 "
                       "pixels wide"}));

  const std::vector<TWlFixResult> results = WlFixForm(*form, options);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].Element, "B");
  EXPECT_EQ(results[0].To, (TWlPixelSize{110, 200}));
  EXPECT_TRUE(results[0].Obstacle.empty());
  for (const TWlFinding& f : WlCheckForm(*form, options)) EXPECT_NE(f.Kind, "column-width");
}

TEST(WlColumnCheck, TheFixWidensAColumnWholeOrNotAtAll) {
  // A1 and A2 free the first column; A2 cannot grow (C stands beside it), so widening A1
  // alone would hold nothing: the fix widens B instead, and reports neither A.
  const auto form = Form(Text("A1", 1, 1, 100, "aaaa bbbb cccc dddd eeee fffff") +
                         Text("A2", 1, 210, 100, "aaaa bbbb cccc dddd eeee fffff") +
                         Text("B", 101, 1, 100, "gggg hhhhhh") + Text("C", 101, 210, 100, "fits"));
  TEvenMetrics metrics;
  TWlCheckOptions options;
  options.Metrics = &metrics;
  const std::vector<TWlFixResult> results = WlFixForm(*form, options);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].Element, "B");
  EXPECT_EQ(results[0].To, (TWlPixelSize{110, 200}));
  for (const TWlFinding& f : WlCheckForm(*form, options)) EXPECT_NE(f.Kind, "column-width");
}

}  // namespace
