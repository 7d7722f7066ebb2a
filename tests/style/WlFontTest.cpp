/*
 * Tests the text font object: its default values, its one change report per setter call with the
 * font as sender, the size kept between 1 and 6, face names stored exactly as given, the
 * comma-joined face string, the HTML FONT markup with nested style tags, and equality over every
 * value except the change handler. Each case builds a fresh font, so no test depends on another.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "webloom/style/WlFont.h"

namespace webloom {
namespace {

TEST(WlFont, ValuesAfterConstruction) {
  TWlFont font;
  EXPECT_EQ(font.PrimaryFont(), "ARIAL");
  EXPECT_EQ(font.SecondaryFonts(), "SYSTEM");
  EXPECT_EQ(font.GetFontSize(), 2);
  EXPECT_EQ(font.Color(), 0);
  EXPECT_FALSE(font.Bold());
  EXPECT_FALSE(font.Italic());
  EXPECT_FALSE(font.Underline());
  EXPECT_FALSE(font.Strikeout());
  // No change handler is set after construction.
  EXPECT_FALSE(font.OnChanged);
}

// The "unchanged" and "clamped" cases show that a report comes even when the stored value does not
// change.
TEST(WlFont, EverySetterReportsOnceWithTheFontAsSender) {
  struct Case {
    const char* name;
    std::function<void(TWlFont&)> set;
  };
  for (const Case& c : std::vector<Case>{
           {"PrimaryFont", [](TWlFont& f) { f.SetPrimaryFont("Verdana"); }},
           {"PrimaryFont unchanged", [](TWlFont& f) { f.SetPrimaryFont("ARIAL"); }},
           {"SecondaryFonts", [](TWlFont& f) { f.SetSecondaryFonts(""); }},
           {"Size", [](TWlFont& f) { f.SetFontSize(4); }},
           {"Size unchanged", [](TWlFont& f) { f.SetFontSize(2); }},
           {"Size clamped", [](TWlFont& f) { f.SetFontSize(100); }},
           {"Color", [](TWlFont& f) { f.SetColor(vcl::clRed); }},
           {"Bold", [](TWlFont& f) { f.SetBold(true); }},
           {"Bold unchanged", [](TWlFont& f) { f.SetBold(false); }},
           {"Italic", [](TWlFont& f) { f.SetItalic(true); }},
           {"Underline", [](TWlFont& f) { f.SetUnderline(true); }},
           {"Strikeout", [](TWlFont& f) { f.SetStrikeout(true); }},
       }) {
    TWlFont font;
    std::vector<vcl::TObject*> senders;
    // Records every sender the font reports with.
    font.OnChanged = [&](vcl::TObject* sender) { senders.push_back(sender); };
    c.set(font);
    // Exactly one report per setter call, and the sender is the font itself.
    EXPECT_EQ(senders, std::vector<vcl::TObject*>{&font}) << c.name;
  }
}

// With no handler set, the setters and HasChanged must not call the empty std::function, which
// would throw std::bad_function_call.
TEST(WlFont, SettersWithoutHandlerDoNothingElse) {
  TWlFont font;
  font.SetBold(true);
  font.HasChanged();
  // The value is stored even though nobody is told.
  EXPECT_TRUE(font.Bold());
}

TEST(WlFont, SizeIsClampedToOneToSix) {
  struct Case {
    std::int32_t given, stored;
  };
  for (const Case& c : std::vector<Case>{
           {0, 1}, {-5, 1}, {INT_MIN, 1}, {1, 1}, {3, 3}, {6, 6}, {7, 6}, {100, 6}, {INT_MAX, 6}}) {
    TWlFont font;
    font.SetFontSize(c.given);
    EXPECT_EQ(font.GetFontSize(), c.stored) << c.given;
  }
}

// Spaces, letter case and commas are all kept as given.
TEST(WlFont, FaceNamesAreStoredAsGiven) {
  TWlFont font;
  font.SetPrimaryFont("  times new Roman ");
  font.SetSecondaryFonts("a,b ,c");
  EXPECT_EQ(font.PrimaryFont(), "  times new Roman ");
  EXPECT_EQ(font.SecondaryFonts(), "a,b ,c");
}

TEST(WlFont, GetFontString) {
  struct Case {
    std::string primary, secondary, expected;
  };
  // A comma is added only when the secondary list is not empty; an empty primary still leaves the
  // leading comma.
  for (const Case& c : std::vector<Case>{
           {"ARIAL", "SYSTEM", "ARIAL,SYSTEM"},
           {"", "SYSTEM", ",SYSTEM"},
           {"ARIAL", "", "ARIAL"},
           {"", "", ""},
           {"Verdana", "Arial, sans-serif", "Verdana,Arial, sans-serif"},
       }) {
    TWlFont font;
    font.SetPrimaryFont(c.primary);
    font.SetSecondaryFonts(c.secondary);
    EXPECT_EQ(font.GetFontString(), c.expected) << c.primary << "|" << c.secondary;
  }
}

// The markup is FONT with SIZE, FACE and COLOR; style tags nest with B innermost, then I, U and S
// outermost, and the text is inserted unescaped.
TEST(WlFont, CreateHTMLText) {
  struct Case {
    const char* name;
    std::function<void(TWlFont&)> set;
    std::string text, expected;
  };
  const auto none = [](TWlFont&) {};
  for (
      const Case& c : std::vector<Case>{
          {"defaults", none, "Hi",
           R"(<FONT SIZE="2" FACE="ARIAL,SYSTEM" COLOR="000000" >Hi</FONT>)"},
          {"empty text", none, "", R"(<FONT SIZE="2" FACE="ARIAL,SYSTEM" COLOR="000000" ></FONT>)"},
          {"bold and italic",
           [](TWlFont& f) {
             f.SetBold(true);
             f.SetItalic(true);
           },
           "Hi", R"(<FONT SIZE="2" FACE="ARIAL,SYSTEM" COLOR="000000" ><I><B>Hi</B></I></FONT>)"},
          {"all four flags",
           [](TWlFont& f) {
             f.SetBold(true);
             f.SetItalic(true);
             f.SetUnderline(true);
             f.SetStrikeout(true);
           },
           "x",
           R"(<FONT SIZE="2" FACE="ARIAL,SYSTEM" COLOR="000000" ><S><U><I><B>x</B></I></U></S></FONT>)"},
          {"underline only", [](TWlFont& f) { f.SetUnderline(true); }, "x",
           R"(<FONT SIZE="2" FACE="ARIAL,SYSTEM" COLOR="000000" ><U>x</U></FONT>)"},
          {"no colour", [](TWlFont& f) { f.SetColor(vcl::clNone); }, "x",
           R"(<FONT SIZE="2" FACE="ARIAL,SYSTEM"  >x</FONT>)"},
          {"colour in RGB order", [](TWlFont& f) { f.SetColor(0x00336699); }, "x",
           R"(<FONT SIZE="2" FACE="ARIAL,SYSTEM" COLOR="996633" >x</FONT>)"},
          {"size and faces",
           [](TWlFont& f) {
             // A size of 9 is clamped to 6 before it reaches the markup.
             f.SetFontSize(9);
             f.SetPrimaryFont("Verdana");
             f.SetSecondaryFonts("");
           },
           "x", R"(<FONT SIZE="6" FACE="Verdana" COLOR="000000" >x</FONT>)"},
          {"text not escaped", none, "<b>a & b</b>",
           R"(<FONT SIZE="2" FACE="ARIAL,SYSTEM" COLOR="000000" ><b>a & b</b></FONT>)"},
      }) {
    TWlFont font;
    c.set(font);
    EXPECT_EQ(font.CreateHTMLText(c.text), c.expected) << c.name;
  }
}

// Each case is checked in both directions, so the comparison is symmetric.
TEST(WlFont, IsEqual) {
  struct Case {
    const char* name;
    std::function<void(TWlFont&)> change;
    bool equal;
  };
  for (const Case& c : std::vector<Case>{
           {"same values", [](TWlFont&) {}, true},
           {"same values set again", [](TWlFont& f) { f.SetBold(false); }, true},
           {"change handler only", [](TWlFont& f) { f.OnChanged = [](vcl::TObject*) {}; }, true},
           {"primary font case", [](TWlFont& f) { f.SetPrimaryFont("Arial"); }, false},
           {"secondary fonts", [](TWlFont& f) { f.SetSecondaryFonts(""); }, false},
           {"size", [](TWlFont& f) { f.SetFontSize(3); }, false},
           {"colour", [](TWlFont& f) { f.SetColor(vcl::clNone); }, false},
           {"bold", [](TWlFont& f) { f.SetBold(true); }, false},
           {"italic", [](TWlFont& f) { f.SetItalic(true); }, false},
           {"underline", [](TWlFont& f) { f.SetUnderline(true); }, false},
           {"strikeout", [](TWlFont& f) { f.SetStrikeout(true); }, false},
       }) {
    TWlFont a, b;
    c.change(b);
    EXPECT_EQ(a.isEqual(b), c.equal) << c.name;
    EXPECT_EQ(b.isEqual(a), c.equal) << c.name;
  }
}

}  // namespace
}  // namespace webloom
