// WlControlMetricsTest: the sizes of each engine, with Debian's fonts.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "webloom/design/WlControlMetrics.h"
#include "webloom/design/WlTextMetrics.h"

namespace {

using namespace webloom;

TEST(WlTextMetrics, WidthsAndLineHeightsOfTheBrowser) {
  TWlFontMetrics metrics;
  // Line heights of FONT SIZE 1 to 6 in Arial (Liberation Sans).
  const int heights[] = {11, 15, 18, 21, 28, 37};
  for (int size = 1; size <= 6; ++size)
    EXPECT_EQ(metrics.LineHeight({"ARIAL", WlFontPixelSize(size)}), heights[size - 1]) << size;
  // Firefox rounds ascent and descent up and leaves the line gap out; measured there.
  struct Lines {
    const char* family;
    int heights[6];
  };
  const Lines firefox[] = {{"ARIAL", {13, 15, 19, 21, 28, 36}},
                           {"Times New Roman", {12, 15, 19, 21, 28, 36}},
                           {"Courier New", {12, 15, 19, 21, 28, 37}}};
  for (const Lines& lines : firefox)
    for (int size = 1; size <= 6; ++size) {
      TWlTextStyle style{lines.family, WlFontPixelSize(size)};
      style.CeilLineMetrics = true;
      EXPECT_EQ(metrics.LineHeight(style), lines.heights[size - 1]) << lines.family << size;
    }
  struct Case {
    TWlTextStyle style;
    const char* text;
    double width;  // as Chromium lays it out
  };
  const Case cases[] = {
      {{"ARIAL", 10}, "Hello", 22.796875},
      {{"ARIAL", 10}, "AV", 12.609375},  // kerned: A and V alone are 13.34
      {{"ARIAL", 10, true}, "Hello", 24.453125},
      {{"ARIAL", 10, false, true}, "AV", 12.796875},
      {{"Times New Roman", 16}, "Lorem ipsum dolor", 123.546875},
      {{"Courier New", 32}, "iiii", 76.8125},
      {{"ARIAL", 10}, "Caf\xe9 owners", 56.140625},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(metrics.Width(c.style, c.text), c.width, 1.0 / 64) << c.text;
  EXPECT_EQ(metrics.Width({"ARIAL", 10}, ""), 0);
  // WebKit's advances are whole pixels each (hinted glyphs), as it lays them out.
  TWlTextStyle whole{"ARIAL", 13};
  whole.Advances = TWlAdvances::WholePixels;
  EXPECT_EQ(metrics.Width(whole, "reprehenderit"), 75);  // 77.36 exact
  whole.PixelSize = 32;
  EXPECT_EQ(metrics.Width(whole, "temporlabore"), 191);  // 188.55 exact

  // Firefox rounds each advance to 1/60 pixel, kerning included, and Firefox and WebKit
  // shape a line word by word, so no kerning reaches across a blank. The figures are
  // what Chromium 156, Firefox ESR 153 and WebKitGTK 2.50 drew.
  EXPECT_NEAR(metrics.Width({"ARIAL", 24}, "ut To AVA"), 101.406, 1.0 / 64);
  TWlTextStyle byWord{"ARIAL", 24};
  byWord.Advances = TWlAdvances::AppUnits;
  byWord.WordsAlone = true;
  EXPECT_NEAR(metrics.Width(byWord, "ut To AVA"), 103.167, 1.0 / 64);
  TWlTextStyle mono{"Courier New", 10, true, true};
  mono.Advances = TWlAdvances::AppUnits;
  EXPECT_EQ(metrics.Width(mono, "long/addressexercitationullamco"), 186);  // 186.03 exact
  TWlTextStyle webkit{"Times New Roman", 18, true};
  webkit.Advances = TWlAdvances::WholePixels;
  webkit.WordsAlone = true;
  EXPECT_NEAR(metrics.Width(webkit, "Page Window"), 106.675, 1.0 / 64);
  webkit.WordsAlone = false;
  EXPECT_LT(metrics.Width(webkit, "Page Window"), 106.36);  // kerned across the blank
}

// Thousands of family names that are not installed fall back on one file: one face is
// loaded for all of them, and every name measures as that face does.
TEST(WlTextMetrics, UnknownFamiliesShareTheFaceOfTheFileTheyResolveTo) {
  TWlFontMetrics metrics;
  const TWlTextStyle first{"WlNoSuchFamily0", 16};
  const double width = metrics.Width(first, "Hello");
  const int height = metrics.LineHeight(first);
  for (int i = 1; i < 2000; ++i) {
    const TWlTextStyle style{"WlNoSuchFamily" + std::to_string(i), 16};
    ASSERT_EQ(metrics.Width(style, "Hello"), width) << style.Family;
    ASSERT_EQ(metrics.LineHeight(style), height) << style.Family;
    ASSERT_EQ(metrics.FaceFile(style), metrics.FaceFile(first));
  }
  EXPECT_EQ(metrics.FaceCount(), 1u);
  // Real families load their own files, within the bound.
  for (const char* family : {"ARIAL", "Times New Roman", "Courier New"})
    for (bool bold : {false, true})
      for (bool italic : {false, true}) metrics.Width({family, 16, bold, italic}, "Hello");
  EXPECT_GT(metrics.FaceCount(), 1u);
  EXPECT_LE(metrics.FaceCount(), TWlFontMetrics::MaxFaces);
}

// Text set word by word keeps each word's width: past the bound the kept widths are
// dropped, and every word still measures as it did, in every size and rounding.
TEST(WlTextMetrics, WordsSetAloneMeasureTheSamePastTheBoundOfKeptWidths) {
  TWlFontMetrics metrics;
  TWlTextStyle byWord{"ARIAL", 24};
  byWord.WordsAlone = true;
  byWord.Advances = TWlAdvances::AppUnits;
  TWlTextStyle whole = byWord;
  whole.Advances = TWlAdvances::WholePixels;
  const double first = metrics.Width(byWord, "ut To AVA");
  const double other = metrics.Width(whole, "ut To AVA");
  EXPECT_NE(first, other);
  for (int i = 0; i < 70000; ++i) metrics.Width(byWord, "w" + std::to_string(i));
  EXPECT_EQ(metrics.Width(byWord, "ut To AVA"), first);
  EXPECT_EQ(metrics.Width(whole, "ut To AVA"), other);
  byWord.PixelSize = 12;
  EXPECT_NEAR(metrics.Width(byWord, "ut To AVA"), first / 2, 0.05);
}

// What each engine drew (tests/browser/measure.js, with DejaVu Sans Mono for monospace as
// the unit tests' font setup has it): a prediction is never smaller, and less than a pixel
// larger where the engine draws fractions.
TEST(WlControlMetrics, SizesOfEachEngine) {
  struct Case {
    const char* what;
    TWlBoxSize chromium, firefox, webkit;
  };
  TWlFontMetrics metrics;
  vcl::TStringList none, hello, spaced, kerned;
  hello.Add("1=Hello");
  hello.Add("2=a");
  spaced.Add("  abc   abc  ");  // no "=": the line is its own text
  kerned.Add("0=velit labore");
  kerned.Add("1=AVA magna");  // kerned within a word, not across the blank
  const auto sizes = [&](const TWlEngine& engine, const std::string& what) -> TWlBoxSize {
    if (what == "input SIZE 15") return WlTextInputSize(engine, metrics, 15);
    if (what == "input SIZE 0") return WlTextInputSize(engine, metrics, 0);
    if (what == "input SIZE 1") return WlTextInputSize(engine, metrics, 1);
    if (what == "area 50 x 8") return WlTextAreaSize(engine, metrics, 50, 8);
    if (what == "area 37 x 1") return WlTextAreaSize(engine, metrics, 37, 1);
    if (what == "area 0 x -3") return WlTextAreaSize(engine, metrics, 0, -3);
    if (what == "area 1 x 1") return WlTextAreaSize(engine, metrics, 1, 1);
    if (what == "drop-down Hello") return WlSelectSize(engine, metrics, hello, 1);
    if (what == "drop-down empty") return WlSelectSize(engine, metrics, none, 0);
    if (what == "drop-down blanks") return WlSelectSize(engine, metrics, spaced, 1);
    if (what == "drop-down kerning") return WlSelectSize(engine, metrics, kerned, 1);
    if (what == "list box kerning") return WlSelectSize(engine, metrics, kerned, 2);
    if (what == "list Hello") return WlSelectSize(engine, metrics, hello, 3);
    if (what == "list empty") return WlSelectSize(engine, metrics, none, 3);
    if (what == "list 8 lines") return WlSelectSize(engine, metrics, spaced, 8);
    if (what == "submit OK") return WlSubmitSize(engine, metrics, "OK");
    if (what == "submit empty") return WlSubmitSize(engine, metrics, "");
    if (what == "submit blanks kept") return WlSubmitSize(engine, metrics, "a  b");
    if (what == "check box") return engine.CheckBox;
    return engine.RadioButton;
  };
  const Case cases[] = {
      {"input SIZE 15", {137, 21}, {148.25, 23}, {131, 21}},
      {"input SIZE 0", {177, 21}, {190.667, 23}, {171, 21}},
      {"input SIZE 1", {25, 21}, {29.483, 23}, {19, 21}},
      {"area 50 x 8", {423, 126}, {381.667, 128}, {406, 126}},
      {"area 37 x 1", {318, 21}, {287.633, 23}, {302, 21}},
      {"area 0 x -3", {182, 36}, {164.667, 38}, {166, 36}},
      {"area 1 x 1", {30, 21}, {27.233, 23}, {14, 21}},
      {"drop-down Hello", {53, 19}, {63.783, 23}, {62, 27}},
      {"drop-down empty", {22, 19}, {30, 23}, {28, 27}},
      {"drop-down blanks", {69, 19}, {82.183, 23}, {78, 27}},
      {"drop-down kerning", {92, 19}, {106.133, 23}, {103, 27}},
      {"list box kerning", {74.421875, 36}, {100.117, 48}, {102, 33}},
      {"list Hello", {36.375, 53}, {57.767, 69}, {61, 49}},
      {"list empty", {2, 50}, {16, 57}, {27, 49}},
      {"list 8 lines", {52.6875, 138}, {76.167, 174}, {77, 129}},
      {"submit OK", {35.265625, 21}, {31.217, 23}, {35, 24}},
      {"submit empty", {16, 21}, {12, 23}, {16, 24}},
      {"submit blanks kept", {38.234375, 21}, {37.1, 23}, {40, 24}},
      {"check box", {20, 19}, {21, 20}, {16, 18}},
      {"radio button", {21, 16}, {22, 17}, {16, 18}},
  };
  ASSERT_EQ(WlEngines().size(), 3u);
  for (const Case& c : cases) {
    const TWlBoxSize drawn[] = {c.chromium, c.firefox, c.webkit};
    for (size_t e = 0; e < 3; ++e) {
      const TWlEngine& engine = WlEngines()[e];
      SCOPED_TRACE(std::string(engine.Name) + ": " + c.what);
      const TWlBoxSize size = sizes(engine, c.what);
      EXPECT_GE(size.Width, drawn[e].Width - 1.0 / 64);
      EXPECT_LT(size.Width, drawn[e].Width + 1);
      EXPECT_EQ(size.Height, drawn[e].Height);
    }
  }
}

// The control sizes follow the faces: a monospace face with another average width and
// line height gives other text areas (what installing Noto Sans Mono does to Chromium's).
TEST(WlControlMetrics, TextAreasFollowTheMonospaceFace) {
  class TWiderFace : public TWlTextMetrics {
   public:
    explicit TWiderFace(TWlFontMetrics& real) : FReal(real) {}
    double Width(const TWlTextStyle& style, std::string_view text) override {
      return FReal.Width(style, text);
    }
    int LineHeight(const TWlTextStyle& style) override {
      return style.Family == "monospace" ? 18 : FReal.LineHeight(style);
    }
    TWlFaceMetrics FaceMetrics(const TWlTextStyle& style) override {
      if (style.Family != "monospace") return FReal.FaceMetrics(style);
      // Noto Sans Mono at 13.33 pixels: average 645, '0' 600, widest 1800 of 1000 units.
      const double em = style.PixelSize / 1000;
      return {645 * em, 600 * em, 1800 * em, 2416 * em, 600 * em};
    }

   private:
    TWlFontMetrics& FReal;
  };
  TWlFontMetrics real;
  TWiderFace noto(real);
  const TWlEngine& chromium = *WlEngineNamed("chromium");
  EXPECT_EQ(WlTextAreaSize(chromium, real, 20, 3).Width, 182);
  EXPECT_EQ(WlTextAreaSize(chromium, real, 20, 3).Height, 51);
  EXPECT_EQ(WlTextAreaSize(chromium, noto, 20, 3).Width, 201);
  EXPECT_EQ(WlTextAreaSize(chromium, noto, 20, 3).Height, 60);
  // Firefox sets its text areas at 12 pixels and pads a face that is not fixed-pitch.
  EXPECT_EQ(WlTextAreaSize(*WlEngineNamed("firefox"), noto, 20, 1).Width, 192);
  EXPECT_EQ(WlTextAreaColumnsFitting(chromium, noto, 200), 19);
  EXPECT_EQ(WlTextAreaRowsFitting(chromium, noto, 60), 3);
}

TEST(WlControlMetrics, SettingsThatFit) {
  TWlFontMetrics metrics;
  const TWlEngine& chromium = *WlEngineNamed("chromium");
  EXPECT_EQ(WlTextInputSizeFitting(chromium, metrics, 120), 12);
  EXPECT_EQ(WlTextInputSizeFitting(chromium, metrics, 137), 15);
  EXPECT_EQ(WlTextInputSizeFitting(chromium, metrics, 20), 0);
  EXPECT_EQ(WlTextAreaColumnsFitting(chromium, metrics, 318), 37);
  EXPECT_EQ(WlTextAreaColumnsFitting(chromium, metrics, 317), 36);
  EXPECT_EQ(WlTextAreaColumnsFitting(chromium, metrics, 25), 0);
  EXPECT_EQ(WlTextAreaRowsFitting(chromium, metrics, 126), 8);
  EXPECT_EQ(WlTextAreaRowsFitting(chromium, metrics, 125), 7);
  // Each engine's own sizes: the widest input that fits is a different SIZE.
  for (const TWlEngine& engine : WlEngines()) {
    SCOPED_TRACE(engine.Name);
    const long long size = WlTextInputSizeFitting(engine, metrics, 150);
    EXPECT_LE(WlTextInputSize(engine, metrics, size).Width, 150);
    EXPECT_GT(WlTextInputSize(engine, metrics, size + 1).Width, 150);
  }
  EXPECT_EQ(WlEngineNamed("opera"), nullptr);
}

TEST(WlControlMetrics, ImageFileSizes) {
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
    bool readable;
    TWlBoxSize size;
  };
  const Case cases[] = {
      {"GIF", {'G', 'I', 'F', '8', '9', 'a', 0x2C, 0x01, 0x07, 0x00, 0, 0}, true, {300, 7}},
      {"PNG",
       {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0,    13, 'I',
        'H',  'D', 'R', 0,   0,    0x01, 0x02, 0,    0, 0, 0x40, 8,  0},
       true,
       {258, 64}},
      {"JPEG",
       {0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 0, 0, 0xFF, 0xC0, 0, 11, 8, 0, 0x30, 0x01, 0x40, 3, 0, 0},
       true,
       {320, 48}},
      {"truncated PNG", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0}, false, {}},
      {"JPEG with a broken segment",
       {0xFF, 0xD8, 0xFF, 0xE0, 0, 0, 1, 2, 3, 4, 5, 6, 7},
       false,
       {}},
      {"text", {'h', 'e', 'l', 'l', 'o'}, false, {}},
      {"empty", {}, false, {}},
  };
  char name[] = "/tmp/webloom_imageXXXXXX";
  const int fd = mkstemp(name);
  ASSERT_GE(fd, 0);
  close(fd);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::FILE* file = std::fopen(name, "wb");
    ASSERT_NE(file, nullptr);
    if (!c.bytes.empty()) std::fwrite(c.bytes.data(), 1, c.bytes.size(), file);
    std::fclose(file);
    const std::optional<TWlBoxSize> size = WlImageFileSize(name);
    ASSERT_EQ(size.has_value(), c.readable);
    if (size) {
      EXPECT_EQ(size->Width, c.size.Width);
      EXPECT_EQ(size->Height, c.size.Height);
    }
  }
  std::remove(name);
  EXPECT_FALSE(WlImageFileSize("/nonexistent/picture.gif").has_value());
}

}  // namespace
