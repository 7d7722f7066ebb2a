// One line of text in an imitation of a web font: height table, placement, clipping.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "webloom/design/WlDrawString.h"
#include "webloom/vcl/graphics/Bitmap.h"
#include "webloom/vcl/graphics/RecordingCanvas.h"

namespace webloom {
namespace {

/// The x of the first text line the canvas recorded.
int TextX(const vcl::TRecordingCanvas& canvas) {
  const std::size_t at = canvas.Lines().find("\ntext ");
  std::istringstream in(canvas.Lines().substr(at + 6));
  int x = 0;
  in >> x;
  return x;
}

TEST(WlDrawString, FontSizeGivesTheTableHeight) {
  const struct {
    std::int32_t Size;
    int Height;
  } cases[] = {{1, 13}, {2, 16}, {3, 18}, {4, 21}, {5, 27}, {6, 36}, {0, 8}, {7, 8}, {-3, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Size);
    EXPECT_EQ(WlFontSizeHeight(c.Size), c.Height);
  }
  // A real font of the table's heights returns them as its line height.
  for (std::int32_t size : {1, 6}) {
    TWlFont font;
    font.SetFontSize(size);
    vcl::TRecordingCanvas canvas;
    EXPECT_EQ(WlDrawString("", font, canvas, {0, 0, 50, 50}, vcl::clWhite, taLeft),
              WlFontSizeHeight(size));
    EXPECT_EQ(canvas.Font().Height, WlFontSizeHeight(size));
  }
}

TEST(WlDrawString, AlignmentPlacesTheLineInsideTheRectangle) {
  TWlFont font;
  const vcl::TRect rect{10, 5, 110, 40};
  const struct {
    const char* Text;
    t_WlTextAlign Align;
    const char* Expect;  // "left" or "right"
  } cases[] = {{"Hi", taLeft, "left"},
               {"Hi", taNone, "left"},
               {"Hi", taRight, "right"},
               {"A line much wider than the rectangle", taCenter, "left"},
               {"A line much wider than the rectangle", taRight, "left"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    vcl::TRecordingCanvas canvas;
    WlDrawString(c.Text, font, canvas, rect, vcl::clWhite, c.Align);
    const int width = canvas.TextWidth(c.Text);
    EXPECT_EQ(TextX(canvas), std::string(c.Expect) == "left" ? rect.Left : rect.Right - width);
  }
  vcl::TRecordingCanvas canvas;
  WlDrawString("Hi", font, canvas, rect, vcl::clWhite, taCenter);
  EXPECT_EQ(TextX(canvas), 10 + 50 - canvas.TextWidth("Hi") / 2);
}

TEST(WlDrawString, SetsStylesAndColourAndLeavesThemOnTheCanvas) {
  TWlFont font;
  font.SetPrimaryFont("TIMES NEW ROMAN");
  font.SetItalic(true);
  font.SetStrikeout(true);
  font.SetColor(vcl::clRed);
  vcl::TRecordingCanvas canvas;
  canvas.Font().Style = vcl::fsBold | vcl::fsUnderline;  // left from an earlier line
  WlDrawString("x", font, canvas, {0, 0, 40, 20}, vcl::clAqua, taLeft);
  EXPECT_NE(canvas.Lines().find("text 0 1 clip=0,0,40,20 font=TIMES NEW ROMAN,16,000000FF,IS "
                                "brush=00FFFF00 \"x\""),
            std::string::npos);
  EXPECT_EQ(canvas.Brush().Color, vcl::clAqua);
}

TEST(WlDrawString, StackedLinesDoNotOverlapAndTextStaysInsideTheRectangle) {
  TWlFont font;
  font.SetFontSize(3);
  font.SetColor(vcl::clBlack);
  vcl::TBitmap bitmap(60, 60);
  vcl::TRect row{0, 0, 30, 60};
  const int first = WlDrawString("WWWWWWWW", font, bitmap.Canvas(), row, vcl::clYellow, taLeft);
  row.Top += first;
  WlDrawString("", font, bitmap.Canvas(), row, vcl::clLime, taLeft);
  // The first row keeps its ink; the second repainted only from its own top edge.
  int ink = 0;
  for (int y = 0; y < first; ++y)
    for (int x = 0; x < 30; ++x) ink += bitmap.Pixel(x, y) == vcl::clBlack;
  EXPECT_GT(ink, 0);
  EXPECT_EQ(bitmap.Pixel(0, first), vcl::clLime);
  EXPECT_EQ(bitmap.Pixel(29, 59), vcl::clLime);
  // Nothing reaches past the rectangle's right edge.
  for (int y = 0; y < 60; ++y) EXPECT_EQ(bitmap.Pixel(30, y), vcl::clWhite) << y;
}

}  // namespace
}  // namespace webloom
