// WlTextWrapTest: line breaking as the browser does it, with even-width test letters.
#include <gtest/gtest.h>

#include <string>

#include "webloom/design/WlTextWrap.h"

namespace {

using namespace webloom;

// Every character 10 pixels wide (12 in the bold face, 11 in the italic one), lines 20
// pixels high: the arithmetic of each case can be done by hand.
class TEvenMetrics : public TWlTextMetrics {
 public:
  double Width(const TWlTextStyle& style, std::string_view text) override {
    return static_cast<double>(text.size()) * (style.Bold ? 12 : style.Italic ? 11 : 10);
  }
  int LineHeight(const TWlTextStyle&) override { return 20; }
};

TEST(WlTextWrap, BreaksLikeTheBrowser) {
  struct Case {
    const char* html;
    double width;
    int lines;
    double widest;
    const char* widestText;
  };
  const Case cases[] = {
      {"", 100, 0, 0, ""},
      {"aaa bbb<br>", 100, 1, 30, "aaa"},
      // Greedy: "aaa bbb" is 70 wide and fits exactly; "ccc" goes to the next line.
      {"aaa bbb ccc<br>", 70, 2, 30, "aaa"},
      {"aaa bbb ccc<br>", 69, 3, 30, "aaa"},
      // One layout unit (1/64 pixel) of overflow is let through, two are not.
      {"aaa bbb<br>", 70 - 1.0 / 64, 1, 30, "aaa"},
      {"aaa bbb<br>", 70 - 2.0 / 64, 2, 30, "aaa"},
      // Blanks collapse, and a blank at either end of a line takes no room.
      {"  aaa     bbb   <br>", 70, 1, 30, "aaa"},
      // Each <br> ends a line; an empty line between two of them still counts, the one
      // after the last does not.
      {"a<br><br>b<br>", 100, 3, 10, "a"},
      {"a<BR >b", 100, 2, 10, "a"},
      // AutoLineBreak off: the lines run together into longer words.
      {"aaabbb", 50, 1, 60, "aaabbb"},
      // A word wider than the cell widens it; the rest wraps at that width.
      {"aaaaaaaa b c d<br>", 50, 2, 80, "aaaaaaaa"},
      // Tags take no room; bold letters are wider.
      {"<B>aaaa</B> bb<br>", 78, 1, 48, "aaaa"},
      {"<B>aaaa</B> bb<br>", 77, 2, 48, "aaaa"},
      {"<i>aa</i>a<br>", 100, 1, 32, "aaa"},
      // References stand for one character; a bare "<" or "&" is text.
      {"a&amp;b &lt;&#65; x < y & z<br>", 1000, 1, 30, "a&b"},
      // A hyphen between letters is a place to break.
      {"well-known<br>", 60, 2, 50, "well-"},
      {"non-stop<br>", 100, 1, 40, "non-"},
  };
  TEvenMetrics metrics;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.html) + " at " + std::to_string(c.width));
    const TWlTextLayout layout = WlWrapText(metrics, {"ARIAL", 13}, c.html, c.width);
    EXPECT_EQ(layout.Lines, c.lines);
    EXPECT_EQ(layout.Height, c.lines * 20);
    EXPECT_EQ(layout.WidestWord, c.widest);
    EXPECT_EQ(layout.WidestText, c.widestText);
    EXPECT_EQ(layout.WrapWidth, std::max(c.width, c.widest));
  }
}

TEST(WlTextWrap, ShownTextOfALabel) {
  struct Case {
    const char* html;
    const char* shown;
  };
  const Case cases[] = {
      {"", ""},
      {"  two   words ", "two words"},
      {"a&amp;b<B>c</B>", "a&bc"},
      {"line<br>break", "line break"},
      {"<open", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(WlShownText(c.html), c.shown) << c.html;
}

TEST(WlTextWrap, UnwrappedIsTheWidestParagraphOnOneLine) {
  TEvenMetrics metrics;
  const TWlTextStyle style;
  const struct {
    const char* html;
    double unwrapped;
  } cases[] = {
      {"", 0},
      {"aaa bbb ccc<br>", 110},         // whatever width it is wrapped at
      {"aaa<br>bbbbbb cc<br>d", 90},    // the widest of the forced lines
      {"  aaa     bbb   ", 70},         // blanks collapsed, none at the ends
      {"<B>aaa</B> bb", 36 + 10 + 20},  // each face its own widths
  };
  for (const auto& c : cases)
    EXPECT_EQ(WlWrapText(metrics, style, c.html, 30).Unwrapped, c.unwrapped) << c.html;
}

}  // namespace
