// Face matching, the height rule and text measured with the metrics it is drawn with.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "webloom/vcl/graphics/Bitmap.h"
#include "webloom/vcl/graphics/FontEngine.h"

namespace vcl {
namespace {

std::string FileName(const TFontSpec& font) {
  const std::string file = TFontEngine::Instance().MatchedFile(font);
  return file.substr(file.rfind('/') + 1);
}

TEST(FontEngine, FaceNamesFindTheirMetricCompatibleFaces) {
  struct Case {
    const char* name;
    TFontStyles style;
    const char* file;
  };
  for (const Case& c : std::vector<Case>{{"ARIAL", 0, "LiberationSans-Regular.ttf"},
                                         {"Arial", fsBold, "LiberationSans-Bold.ttf"},
                                         {"COURIER NEW", 0, "LiberationMono-Regular.ttf"},
                                         {"courier new", fsItalic, "LiberationMono-Italic.ttf"},
                                         {"Times New Roman", 0, "LiberationSerif-Regular.ttf"}})
    EXPECT_EQ(FileName({c.name, 12, c.style}), c.file) << c.name;
  // A face that is not installed falls back on one of the same kind.
  const std::string sans = FileName({"MS Sans Serif", 16, 0});
  EXPECT_NE(sans.find("Sans"), std::string::npos) << sans;
  EXPECT_EQ(sans.find("Serif"), std::string::npos) << sans;
}

TEST(FontEngine, PositiveHeightIsTheCellNegativeTheCharacter) {
  TFontEngine& engine = TFontEngine::Instance();
  for (int height : {8, 12, 13, 16, 36}) {
    const TFontMetrics cell = engine.Metrics({"ARIAL", height, 0});
    EXPECT_EQ(cell.Height, height);
    EXPECT_EQ(cell.Ascent + cell.Descent, height);
    EXPECT_GT(cell.InternalLeading, 0) << height;
    const TFontMetrics character = engine.Metrics({"ARIAL", -height, 0});
    EXPECT_EQ(character.Height - character.InternalLeading, height);
    EXPECT_GT(character.Height, height);
  }
  // Height 0 is the default font; absurd heights are limited instead of failing.
  EXPECT_EQ(engine.Metrics({"ARIAL", 0, 0}).Height, engine.Metrics({"ARIAL", -11, 0}).Height);
  EXPECT_EQ(engine.Metrics({"ARIAL", 1 << 30, 0}).Height, 1000);
}

TEST(FontEngine, WidthsFollowTheFace) {
  EXPECT_EQ(TextPixelWidth("ARIAL", 16, 0, ""), 0);
  EXPECT_EQ(TextPixelWidth("COURIER NEW", 16, 0, "iiii"),
            TextPixelWidth("COURIER NEW", 16, 0, "WWWW"));
  EXPECT_LT(TextPixelWidth("ARIAL", 16, 0, "iiii"), TextPixelWidth("ARIAL", 16, 0, "WWWW"));
  EXPECT_GT(TextPixelWidth("ARIAL", 16, fsBold, "Bold text"),
            TextPixelWidth("ARIAL", 16, 0, "Bold text"));
  EXPECT_GT(TextPixelWidth("ARIAL", 36, 0, "Hello"), 2 * TextPixelWidth("ARIAL", 13, 0, "Hello"));
  // Widths add up: no kerning between glyphs.
  EXPECT_EQ(TextPixelWidth("ARIAL", 16, 0, "AVAV"), 2 * TextPixelWidth("ARIAL", 16, 0, "AV"));
  // Bytes are Latin-1 characters; control bytes still measure without failing.
  EXPECT_GT(TextPixelWidth("ARIAL", 16, 0, "\xE9"), 0);
  EXPECT_GE(TextPixelWidth("ARIAL", 16, 0, std::string("\0\x01\x7F", 3)), 0);
}

TEST(FontEngine, TextIsDrawnWithinTheMeasuredCell) {
  struct Case {
    const char* name;
    int height;
    TFontStyles style;
    const char* text;
  };
  for (const Case& c : std::vector<Case>{{"ARIAL", 12, 0, "Page1"},
                                         {"ARIAL", 36, fsBold | fsUnderline, "Wide W"},
                                         {"COURIER NEW", 16, fsItalic | fsStrikeOut, "x = 1;"},
                                         {"MS Sans Serif", 16, 0, "Hello, World"}}) {
    TBitmap bitmap(300, 60);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Font().Name = c.name;
    canvas.Font().Height = c.height;
    canvas.Font().Style = c.style;
    canvas.Font().Color = clRed;
    canvas.Brush().Color = clBlue;
    const int width = canvas.TextWidth(c.text), height = canvas.TextHeight(c.text);
    canvas.TextOut(10, 5, c.text);
    int right = -1, bottom = -1, top = 1000, left = 1000;
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 300; ++x) {
        const TColor pixel = bitmap.Pixel(x, y);
        const bool cell = x >= 10 && x < 10 + width && y >= 5 && y < 5 + height;
        if (!cell) {
          EXPECT_EQ(pixel, clWhite) << c.text << " at " << x << "," << y;
        }
        if (pixel == clRed) {
          right = std::max(right, x), bottom = std::max(bottom, y);
          left = std::min(left, x), top = std::min(top, y);
        }
      }
    EXPECT_GE(right, 10 + width - 4) << c.text;  // the last glyph ends near the advance
    EXPECT_LE(left, 13) << c.text;
    EXPECT_EQ(canvas.PenPos(), (TPoint{10 + width, 5}));
  }
}

TEST(FontEngine, TextRectFillsAndClipsToItsRectangle) {
  TBitmap bitmap(60, 30);
  TCanvas& canvas = bitmap.Canvas();
  canvas.Font().Height = 16;
  canvas.Font().Name = "ARIAL";
  canvas.Brush().Color = clBlue;
  canvas.TextRect({5, 5, 25, 20}, 8, 6, "WWWWWWWWWW");
  int glyphPixels = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 60; ++x) {
      const bool inside = x >= 5 && x < 25 && y >= 5 && y < 20;
      const TColor pixel = bitmap.Pixel(x, y);
      if (!inside) {
        EXPECT_EQ(pixel, clWhite) << x << "," << y;
      } else {
        EXPECT_TRUE(pixel == clBlue || pixel == clBlack) << x << "," << y;
      }
      glyphPixels += pixel == clBlack;
    }
  EXPECT_GT(glyphPixels, 20);
}

// A form naming thousands of faces that are not installed: every name resolves to the same
// fallback file, which is opened once, and the names remembered stay within the bound.
TEST(FontEngine, UnknownFaceNamesShareTheFileTheyResolveToWithinTheBound) {
  TFontEngine engine;
  const TFontSpec first{"WlNoSuchFace0", 12, 0};
  const std::string fallback = engine.MatchedFile(first);
  const int width = engine.TextWidth(first, "Hello");
  const TFontMetrics metrics = engine.Metrics(first);
  const int names = 1500;
  for (int i = 1; i < names; ++i) {
    const TFontSpec spec{"WlNoSuchFace" + std::to_string(i), 12, 0};
    ASSERT_EQ(engine.MatchedFile(spec), fallback) << spec.Name;
    ASSERT_EQ(engine.TextWidth(spec, "Hello"), width) << spec.Name;
    ASSERT_EQ(engine.Metrics(spec).Height, metrics.Height) << spec.Name;
  }
  const TFontCacheStats stats = engine.CacheStats();
  EXPECT_EQ(stats.Faces, 1u);  // one open face for the one file
  EXPECT_GT(stats.Names, 0u);
  EXPECT_LE(stats.Names, TFontCacheLimits{}.Names);
  EXPECT_LT(TFontCacheLimits{}.Names, static_cast<std::size_t>(names));
  // Glyphs are kept per face, not per name: "Helo" at one size.
  EXPECT_EQ(stats.Glyphs, 4u);
  // A synthesized style is the same file drawn differently, not another copy of it.
  EXPECT_GT(engine.TextWidth({"WlNoSuchFace1", 12, fsBold}, "Hello"), 0);
  EXPECT_EQ(engine.CacheStats().Faces,
            engine.MatchedFile({"WlNoSuchFace1", 12, fsBold}) == fallback ? 1u : 2u);
}

// Past the bounds the least recently used face is closed and the glyph cache starts
// again: widths and metrics stay what they were.
TEST(FontEngine, OpenFacesAndGlyphBytesStayWithinTheirLimits) {
  TFontCacheLimits limits;
  limits.Names = 2;
  limits.Faces = 2;
  limits.GlyphBytes = 20000;
  TFontEngine bounded(limits);
  TFontEngine free;
  const std::vector<std::string> faces{"ARIAL", "COURIER NEW", "TIMES NEW ROMAN", "ARIAL"};
  for (int round = 0; round < 3; ++round)
    for (const std::string& face : faces) {
      for (int height : {12, -16, 300}) {
        const TFontSpec spec{face, height, round == 2 ? fsItalic : 0u};
        EXPECT_EQ(bounded.TextWidth(spec, "Hello, World"), free.TextWidth(spec, "Hello, World"))
            << face << " " << height;
        EXPECT_EQ(bounded.Metrics(spec).Ascent, free.Metrics(spec).Ascent) << face;
        const TFontCacheStats stats = bounded.CacheStats();
        EXPECT_LE(stats.Faces, 2u);
        EXPECT_LE(stats.Names, 2u);
        EXPECT_LE(stats.GlyphBytes, limits.GlyphBytes);
      }
    }
}

}  // namespace
}  // namespace vcl
