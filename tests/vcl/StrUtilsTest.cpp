#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "webloom/vcl/StrUtils.h"

namespace vcl {
namespace {

TEST(StrUtils, CaseIsAsciiOnly) {
  EXPECT_EQ(UpperCase("function Go_1(\xE9)"), "FUNCTION GO_1(\xE9)");
  EXPECT_TRUE(SameText("TWlPage", "twlPAGE"));
  EXPECT_FALSE(SameText("\xE9", "\xC9"));  // Latin-1 letters keep their case
  EXPECT_FALSE(SameText("abc", "abcd"));
}

TEST(StrUtils, AppendIntAppendsDecimal) {
  std::string s = "x";
  AppendInt(s, -42);
  AppendInt(s, 0);
  EXPECT_EQ(s, "x-420");
  // The extremes fit the buffer: no digit is lost at either end.
  s.clear();
  AppendInt(s, std::numeric_limits<long long>::min());
  EXPECT_EQ(s, "-9223372036854775808");
  s.clear();
  AppendInt(s, std::numeric_limits<long long>::max());
  EXPECT_EQ(s, "9223372036854775807");
}

TEST(StrUtils, HexDigitValues) {
  struct Case {
    char digit;
    int value;
  };
  for (const Case& c :
       std::vector<Case>{{'0', 0}, {'9', 9}, {'a', 10}, {'F', 15}, {'g', -1}, {'%', -1}})
    EXPECT_EQ(HexDigitValue(c.digit), c.value) << c.digit;
}

TEST(StrUtils, AbbreviatedCutsLongInputOnACharacterBoundary) {
  EXPECT_EQ(Abbreviated("Text1"), "Text1");
  const std::string exact(MaxQuotedBytes, 'a');
  EXPECT_EQ(Abbreviated(exact), exact);
  EXPECT_EQ(Abbreviated(std::string(1 << 20, 'a')), std::string(MaxQuotedBytes, 'a') + "...");
  // A two-byte character across the cut is left out whole.
  const std::string accents = std::string(MaxQuotedBytes - 1, 'a') + "\xC3\xA9" + "tail";
  EXPECT_EQ(Abbreviated(accents), std::string(MaxQuotedBytes - 1, 'a') + "...");
}

TEST(StrUtils, VisibleControlsEscapesControlCharactersOnly) {
  // Terminal escapes: retitle, clear the screen, colour, bell.
  EXPECT_EQ(VisibleControls("\x1b]0;owned\x07\x1b[2J\x1b[31mred"),
            "\\x1b]0;owned\\x07\\x1b[2J\\x1b[31mred");
  EXPECT_EQ(VisibleControls(std::string("a\0b\x7F\tc\r", 7)), "a\\x00b\\x7f\\x09c\\x0d");
  EXPECT_EQ(VisibleControls("one\ntwo"), "one\\x0atwo");
  EXPECT_EQ(VisibleControls("one\ntwo\x1b", true), "one\ntwo\\x1b");
  // UTF-8 text and Latin-1 letters stay; C1 controls go, as UTF-8 or as a lone byte.
  EXPECT_EQ(VisibleControls("Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"),
            "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80");
  EXPECT_EQ(VisibleControls("Caf\xE9 na\xEFve"), "Caf\xE9 na\xEFve");
  EXPECT_EQ(VisibleControls("\xC2\x9B"
                            "2J"),
            "\\xc2\\x9b2J");
  EXPECT_EQ(VisibleControls("\x9B"
                            "2J \x85"),
            "\\x9b2J \\x85");
  EXPECT_EQ(VisibleControls("\xC2\xA0"), "\xC2\xA0");  // no-break space is no control
  const std::string plain = "T: the word 'x' of font size 2 is 9 pixels wide";
  EXPECT_EQ(VisibleControls(plain), plain);
}

}  // namespace
}  // namespace vcl
