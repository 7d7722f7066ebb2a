/*
 * Table-driven checks of small text helpers. The tests cover joining a string list, splitting a
 * name=value line, stripping tags, hex and web colour strings, a minimum, and appending text to
 * HTML. Each case compares the exact result.
 */
#include <gtest/gtest.h>

#include "webloom/text/WlMiscTools.h"

namespace webloom {
namespace {

TEST(WlMiscTools, CollapseStringList) {
  struct Case {
    std::vector<std::string> lines;
    std::string expected;
  };
  // Each line is prefixed with one space. So {} gives "", {""} gives " ", and an empty middle line
  // leaves two spaces between "a" and "b".
  for (const Case& c : std::vector<Case>{
           {{}, ""},
           {{""}, " "},
           {{"<B>", "<I>"}, " <B> <I>"},
           {{"a", "", "b"}, " a  b"},
       }) {
    EXPECT_EQ(WlCollapseStringList(vcl::TStringList(c.lines)), c.expected);
  }
}

TEST(WlMiscTools, ExtractHiddenValues) {
  struct Case {
    std::string line, name, value;
  };
  // The split is at the first '=' only, so "a=b=c" gives name "a" and value "b=c".
  for (const Case& c : std::vector<Case>{
           {"a=b=c", "a", "b=c"},
           {"=x", "", "x"},
           {"x=", "x", ""},
           {"no equals", "kept-name", "kept-value"},
       }) {
    // The outputs are seeded because a line without '=' must leave both untouched. The last case
    // expects the seeds back.
    std::string name = "kept-name", value = "kept-value";
    WlExtractHiddenValues(c.line, name, value);
    EXPECT_EQ(name, c.name) << c.line;
    EXPECT_EQ(value, c.value) << c.line;
  }
}

TEST(WlMiscTools, StripHTML) {
  struct Case {
    std::string text, expected;
  };
  // The cases fix how stray angle brackets are handled. A '<'...'>' pair is removed, but a '>' met
  // before any '<' leaves the rest, "<c>" included, as it is. An unclosed '<' is kept.
  for (const Case& c : std::vector<Case>{
           {"a<b>c</b>d", "acd"},
           {"<>", ""},
           {"x > 1", "x > 1"},
           {"<i>x</i> 3 > 2 < 4", "x 3 > 2 < 4"},
           {"a>b<c>", "a>b<c>"},
           {"x><y>", "x><y>"},
           {"<<b>", ""},
           {"<b>x> y<", "x> y<"},
           {"", ""},
           {"<unclosed", "<unclosed"},
       }) {
    EXPECT_EQ(WlstripHTML(c.text), c.expected) << c.text;
  }
}

TEST(WlMiscTools, HexAndWebColours) {
  // Six uppercase digits of the low 24 bits are produced. So -1 gives "FFFFFF" and 0x12345678
  // gives "345678".
  EXPECT_EQ(Wlinttohex(0x123), "000123");
  EXPECT_EQ(Wlinttohex(-1), "FFFFFF");
  EXPECT_EQ(Wlinttohex(0x12345678), "345678");
  struct Case {
    vcl::TColor colour;
    std::string expected;
  };
  // TColor keeps red in its low byte, and the web string puts red first. 0x00336699 gives
  // "996633". The high byte is ignored, so 0x8000000F gives "0F0000".
  for (const Case& c : std::vector<Case>{
           {0x0000FF, "FF0000"},
           {0x00336699, "996633"},
           {0x1FFFFFFF, "FFFFFF"},
           {static_cast<vcl::TColor>(0x8000000Fu), "0F0000"},
           {0x00FF0000, "0000FF"},
           {0x00FF8000, "0080FF"},
       }) {
    EXPECT_EQ(WlMakeWebColor(c.colour), c.expected) << std::hex << c.colour;
  }
}

TEST(WlMiscTools, Minimum) {
  EXPECT_EQ(WlMinimum(3, 3), 3);
  EXPECT_EQ(WlMinimum(-1, 0), -1);
  EXPECT_EQ(WlMinimum(0, -1), -1);
}

TEST(WlMiscTools, StrToHTMLAppendsUnchanged) {
  std::string html = "<P>";
  // The text is appended with no escaping. '&', '<' and '"' arrive as they were.
  WlStrToHTML(html, "a & <b> \"q\"");
  EXPECT_EQ(html, "<P>a & <b> \"q\"");
}

}  // namespace
}  // namespace webloom
