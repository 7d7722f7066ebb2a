// WlControlMetricsTest: the sizes measured in Chromium, with Debian's fonts.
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

TEST(WlControlMetrics, SizesOfTheBrowser) {
  struct Case {
    const char* what;
    TWlBoxSize size, browser;
  };
  TWlFontMetrics metrics;
  vcl::TStringList none, hello, spaced, kerned;
  hello.Add("1=Hello");
  hello.Add("2=a");
  spaced.Add("  abc   abc  ");  // no "=": the line is its own text
  kerned.Add("0=velit labore");
  kerned.Add("1=AVA magna");  // kerned within a word, not across the blank
  const Case cases[] = {
      {"input SIZE 15", WlTextInputSize(15), {137, 21}},
      {"input SIZE 0", WlTextInputSize(0), {177, 21}},
      {"input SIZE 65535", WlTextInputSize(65535), {524297, 21}},
      {"area 50 x 8", WlTextAreaSize(50, 8), {423, 126}},
      {"area 37 x 1", WlTextAreaSize(37, 1), {318, 21}},
      {"area 0 x -3", WlTextAreaSize(0, -3), {182, 36}},
      {"area 300 x 100", WlTextAreaSize(300, 100), {2429, 1506}},
      {"drop-down Hello", WlSelectSize(metrics, hello, 1), {53, 19}},
      {"drop-down empty", WlSelectSize(metrics, none, 0), {22, 19}},
      {"drop-down blanks", WlSelectSize(metrics, spaced, 1), {69, 19}},
      {"drop-down kerning", WlSelectSize(metrics, kerned, 1), {92, 19}},
      {"list box kerning", WlSelectSize(metrics, kerned, 2), {74.421875, 36}},
      {"list Hello", WlSelectSize(metrics, hello, 3), {36.375, 53}},
      {"list empty", WlSelectSize(metrics, none, 3), {2, 50}},
      {"list 8 lines", WlSelectSize(metrics, spaced, 8), {52.6875, 138}},
      {"submit OK", WlSubmitSize(metrics, "OK"), {35.265625, 21}},
      {"submit empty", WlSubmitSize(metrics, ""), {16, 21}},
      {"submit blanks kept", WlSubmitSize(metrics, "a  b"), {38.234375, 21}},
      {"check box", WlCheckBoxSize(), {20, 19}},
      {"radio button", WlRadioButtonSize(), {21, 16}},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(c.size.Width, c.browser.Width, 1.0 / 64) << c.what;
    EXPECT_EQ(c.size.Height, c.browser.Height) << c.what;
  }
}

TEST(WlControlMetrics, SettingsThatFit) {
  EXPECT_EQ(WlTextInputSizeFitting(120), 12);
  EXPECT_EQ(WlTextInputSizeFitting(137), 15);
  EXPECT_EQ(WlTextInputSizeFitting(20), 0);
  EXPECT_EQ(WlTextAreaColumnsFitting(318), 37);
  EXPECT_EQ(WlTextAreaColumnsFitting(317), 36);
  EXPECT_EQ(WlTextAreaColumnsFitting(25), 0);
  EXPECT_EQ(WlTextAreaRowsFitting(126), 8);
  EXPECT_EQ(WlTextAreaRowsFitting(125), 7);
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
