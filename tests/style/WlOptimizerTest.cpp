/*
 * Tests the style optimizer, which gives each combination of font, background colour and alignment
 * a CSS class name and builds a style sheet from the classes. A combination is named T followed by
 * the position of its first occurrence since the last reset; equal combinations share a name.
 * getClassDescriptions joins the rules of all classes in order and, with autoReset on, then clears
 * the list through the virtual reset, so each page starts again at T0. A class keeps its own copy
 * of the font, so later changes to the caller's font do not alter rules already made.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "webloom/style/WlOptimizer.h"
#include "webloom/vcl/Exception.h"

namespace webloom {
namespace {

// The rule of the default text style (ARIAL, SYSTEM, size 2, black) on white, left-aligned.
std::string DefaultRule(const std::string& name) {
  // The exact spacing of a rule: "font :" with two spaces on each side of the point size, then the
  // colours, then the alignment.
  return "." + name +
         "{font :  10pt  ARIAL,SYSTEM;color : #000000;background-color : #FFFFFF; text-align : "
         "Left;}";
}

TEST(WlOptimizer, ValuesAfterConstruction) {
  TWlOptimizer optimizer;
  EXPECT_EQ(optimizer.getBrowserType(), brUnknown);
  EXPECT_TRUE(optimizer.getUseCSS());
  // getUseCSS and CSSuse read the same flag, as do the two table-definition getters; the next test
  // sets one and reads the other.
  EXPECT_TRUE(optimizer.CSSuse());
  EXPECT_TRUE(optimizer.autoReset());
  EXPECT_TRUE(optimizer.getoptimizeTableDefinitions());
  EXPECT_TRUE(optimizer.CSSoptimizeTableDefinitions());
  EXPECT_EQ(optimizer.ClassCount(), 0);
  EXPECT_EQ(optimizer.Owner(), nullptr);
}

TEST(WlOptimizer, SettersStore) {
  TWlOptimizer optimizer;
  optimizer.setBrowserType(brOpera);
  optimizer.SetCSSuse(false);
  optimizer.SetCSSoptimizeTableDefinitions(false);
  optimizer.SetautoReset(false);
  EXPECT_EQ(optimizer.getBrowserType(), brOpera);
  EXPECT_FALSE(optimizer.getUseCSS());
  EXPECT_FALSE(optimizer.getoptimizeTableDefinitions());
  EXPECT_FALSE(optimizer.autoReset());
  optimizer.setUseCSS(true);
  EXPECT_TRUE(optimizer.CSSuse());
}

TEST(WlOptimizer, SheetOfOneClass) {
  TWlOptimizer optimizer;
  TWlFont font;
  // The first style seen is T0.
  EXPECT_EQ(optimizer.getClassName(font, vcl::clWhite, taLeft), "T0");
  // Size 2 becomes 10pt, the black font colour #000000 and the white background #FFFFFF.
  EXPECT_EQ(optimizer.getClassDescriptions(),
            ".T0{font :  10pt  ARIAL,SYSTEM;color : #000000;background-color : #FFFFFF; "
            "text-align : Left;}");
}

TEST(WlOptimizer, EqualStylesShareAClassAndEveryDifferenceMakesANewOne) {
  struct Case {
    const char* name;
    std::function<void(TWlFont&)> font;
    vcl::TColor background;
    t_WlTextAlign align;
  };
  const auto same = [](TWlFont&) {};
  // Each case differs from the default style in exactly one value, and that one value is enough
  // for a new class.
  for (const Case& c : std::vector<Case>{
           {"face letter case", [](TWlFont& f) { f.SetPrimaryFont("Arial"); }, vcl::clWhite,
            taLeft},
           {"secondary fonts", [](TWlFont& f) { f.SetSecondaryFonts("COURIER"); }, vcl::clWhite,
            taLeft},
           {"size", [](TWlFont& f) { f.SetFontSize(3); }, vcl::clWhite, taLeft},
           {"font colour", [](TWlFont& f) { f.SetColor(vcl::clRed); }, vcl::clWhite, taLeft},
           {"bold", [](TWlFont& f) { f.SetBold(true); }, vcl::clWhite, taLeft},
           {"italic", [](TWlFont& f) { f.SetItalic(true); }, vcl::clWhite, taLeft},
           {"underline", [](TWlFont& f) { f.SetUnderline(true); }, vcl::clWhite, taLeft},
           {"strikeout", [](TWlFont& f) { f.SetStrikeout(true); }, vcl::clWhite, taLeft},
           {"background colour", same, vcl::clNone, taLeft},
           {"alignment", same, vcl::clWhite, taNone},
       }) {
    TWlOptimizer optimizer;
    TWlFont base, other;
    c.font(other);
    EXPECT_EQ(optimizer.getClassName(base, vcl::clWhite, taLeft), "T0") << c.name;
    // Asking again for an equal style returns the same name and adds no class.
    EXPECT_EQ(optimizer.getClassName(base, vcl::clWhite, taLeft), "T0") << c.name;
    EXPECT_EQ(optimizer.getClassName(other, c.background, c.align), "T1") << c.name;
    EXPECT_EQ(optimizer.getClassName(other, c.background, c.align), "T1") << c.name;
    EXPECT_EQ(optimizer.getClassName(base, vcl::clWhite, taLeft), "T0") << c.name;
    // Two classes after five calls: one for the base style and one for the other.
    EXPECT_EQ(optimizer.ClassCount(), 2) << c.name;
  }
}

TEST(WlOptimizer, ClassHoldsACopyOfTheFontAndReportsNothing) {
  TWlOptimizer optimizer;
  TWlFont font;
  int changes = 0;
  font.OnChanged = [&](vcl::TObject*) { ++changes; };
  optimizer.getClassName(font, vcl::clWhite, taLeft);
  // Storing the style must not trigger the caller's change handler.
  EXPECT_EQ(changes, 0);
  EXPECT_NE(&optimizer.ClassItem(0).Font(), &font);
  // The stored copy is a different object and carries no handler.
  EXPECT_FALSE(optimizer.ClassItem(0).Font().OnChanged);

  font.SetBold(true);  // a later change of the text's font does not alter the class
  EXPECT_EQ(optimizer.getClassName(font, vcl::clWhite, taLeft), "T1");
  // The first rule is still the plain default, not bold.
  EXPECT_EQ(optimizer.getClassDescriptions().substr(0, DefaultRule("T0").size()),
            DefaultRule("T0"));
}

TEST(WlOptimizer, ClassItemFields) {
  TWlOptimizer optimizer;
  TWlFont font;
  font.SetItalic(true);
  optimizer.getClassName(font, vcl::clRed, taRight);
  const TClassListItem& item = optimizer.ClassItem(0);
  EXPECT_EQ(item.ClassName(), "T0");
  EXPECT_TRUE(item.Font().isEqual(font));
  EXPECT_EQ(item.BackGroundColor(), vcl::clRed);
  EXPECT_EQ(item.Alignment(), taRight);
  // Any index outside 0 to ClassCount() - 1 throws EListError, negative ones included.
  EXPECT_THROW(optimizer.ClassItem(1), vcl::EListError);
  EXPECT_THROW(optimizer.ClassItem(-1), vcl::EListError);
}

TEST(WlOptimizer, ClassItemIsEqualIgnoresTheName) {
  // The item takes ownership of its font through the unique_ptr.
  TClassListItem a(std::make_unique<TWlFont>(), vcl::clWhite, taLeft);
  TClassListItem b(std::make_unique<TWlFont>(), vcl::clWhite, taLeft);
  b.SetClassName("T7");
  // Different class names, yet equal, because only font, background and alignment are compared.
  EXPECT_TRUE(a.IsEqual(b));
  TClassListItem c(std::make_unique<TWlFont>(), vcl::clWhite, taCenter);
  EXPECT_FALSE(a.IsEqual(c));
}

// Weight and style words come before the size, taNone leaves out text-align, underline and
// strikeout go into text-decoration, and colours are written in RGB order.
TEST(WlOptimizer, RuleBodies) {
  struct Case {
    const char* name;
    std::function<void(TWlFont&)> font;
    vcl::TColor background;
    t_WlTextAlign align;
    std::string rule;
  };
  const auto same = [](TWlFont&) {};
  for (const Case& c : std::vector<Case>{
           {"bold italic",
            [](TWlFont& f) {
              f.SetBold(true);
              f.SetItalic(true);
            },
            vcl::clWhite, taLeft,
            ".T0{font :  bold italic 10pt  ARIAL,SYSTEM;color : #000000;background-color : "
            "#FFFFFF; text-align : Left;}"},
           {"italic only", [](TWlFont& f) { f.SetItalic(true); }, vcl::clWhite, taLeft,
            ".T0{font :  italic 10pt  ARIAL,SYSTEM;color : #000000;background-color : "
            "#FFFFFF; text-align : Left;}"},
           {"empty secondary fonts keep the comma", [](TWlFont& f) { f.SetSecondaryFonts(""); },
            vcl::clWhite, taLeft,
            ".T0{font :  10pt  ARIAL,;color : #000000;background-color : #FFFFFF; text-align : "
            "Left;}"},
           {"no font colour is written white", [](TWlFont& f) { f.SetColor(vcl::clNone); },
            0x00336699, taCenter,
            ".T0{font :  10pt  ARIAL,SYSTEM;color : #FFFFFF;background-color : #996633; "
            "text-align : Center;}"},
           {"right", same, vcl::clBlack, taRight,
            ".T0{font :  10pt  ARIAL,SYSTEM;color : #000000;background-color : #000000; "
            "text-align : Right;}"},
           {"no alignment", same, vcl::clWhite, taNone,
            ".T0{font :  10pt  ARIAL,SYSTEM;color : #000000;background-color : #FFFFFF;}"},
           {"underline and strikeout",
            [](TWlFont& f) {
              f.SetUnderline(true);
              f.SetStrikeout(true);
            },
            vcl::clWhite, taNone,
            ".T0{font :  10pt  ARIAL,SYSTEM;color : #000000;background-color : #FFFFFF; "
            "text-decoration : underline line-through ;}"},
           {"strikeout only", [](TWlFont& f) { f.SetStrikeout(true); }, vcl::clWhite, taLeft,
            ".T0{font :  10pt  ARIAL,SYSTEM;color : #000000;background-color : #FFFFFF; "
            "text-align : Left; text-decoration : line-through ;}"},
       }) {
    TWlOptimizer optimizer;
    TWlFont font;
    c.font(font);
    optimizer.getClassName(font, c.background, c.align);
    EXPECT_EQ(optimizer.getClassDescriptions(), c.rule) << c.name;
  }
}

TEST(WlOptimizer, PointSizes) {
  struct Case {
    std::int32_t size;
    std::string points;
  };
  for (const Case& c :
       std::vector<Case>{{1, "8"}, {2, "10"}, {3, "12"}, {4, "14"}, {5, "18"}, {6, "23"}}) {
    TWlOptimizer optimizer;
    TWlFont font;
    font.SetFontSize(c.size);
    optimizer.getClassName(font, vcl::clWhite, taNone);
    EXPECT_EQ(
        optimizer.getClassDescriptions(),
        ".T0{font :  " + c.points + "pt  ARIAL,SYSTEM;color : #000000;background-color : #FFFFFF;}")
        << c.size;
  }
}

TEST(WlOptimizer, RulesFollowEachOtherWithoutSeparator) {
  TWlOptimizer optimizer;
  TWlFont font;
  optimizer.getClassName(font, vcl::clWhite, taLeft);
  optimizer.getClassName(font, vcl::clWhite, taNone);
  // Rules are joined in class order with no newline or space between them.
  EXPECT_EQ(optimizer.getClassDescriptions(),
            DefaultRule("T0") +
                ".T1{font :  10pt  ARIAL,SYSTEM;color : #000000;background-color : #FFFFFF;}");
}

TEST(WlOptimizer, AutoResetStartsEveryPageAtT0) {
  TWlOptimizer optimizer;
  TWlFont font, bold;
  bold.SetBold(true);
  optimizer.getClassName(font, vcl::clWhite, taLeft);
  EXPECT_EQ(optimizer.getClassDescriptions(), DefaultRule("T0"));
  // With autoReset on, fetching the sheet also cleared the class list.
  EXPECT_EQ(optimizer.ClassCount(), 0);

  // The second page meets a different style first: it is T0 now.
  EXPECT_EQ(optimizer.getClassName(bold, vcl::clWhite, taLeft), "T0");
  EXPECT_EQ(optimizer.getClassName(font, vcl::clWhite, taLeft), "T1");
  const std::string sheet = optimizer.getClassDescriptions();
  EXPECT_EQ(sheet.rfind(".T0{font :  bold 10pt ", 0), 0u) << sheet;
  // The sheet was already emptied by the previous call, so this one is empty.
  EXPECT_EQ(optimizer.getClassDescriptions(), "");
}

TEST(WlOptimizer, WithoutAutoResetClassesCarryOver) {
  TWlOptimizer optimizer;
  optimizer.SetautoReset(false);
  TWlFont font, bold;
  bold.SetBold(true);
  optimizer.getClassName(font, vcl::clWhite, taLeft);
  const std::string first = optimizer.getClassDescriptions();
  EXPECT_EQ(first, DefaultRule("T0"));

  EXPECT_EQ(optimizer.getClassName(bold, vcl::clWhite, taLeft), "T1");
  EXPECT_EQ(optimizer.getClassName(font, vcl::clWhite, taLeft), "T0");
  const std::string second = optimizer.getClassDescriptions();
  // Without autoReset, the second sheet starts with the whole first sheet and adds the new rule
  // after it.
  EXPECT_EQ(second.rfind(first, 0), 0u);
  EXPECT_NE(second.find(".T1{font :  bold 10pt "), std::string::npos);

  // Only an explicit reset clears the list, after which numbering restarts at T0.
  optimizer.reset();
  EXPECT_EQ(optimizer.getClassDescriptions(), "");
  EXPECT_EQ(optimizer.getClassName(bold, vcl::clWhite, taLeft), "T0");
}

// Counts reset calls to show whether getClassDescriptions goes through the virtual reset.
class CountingOptimizer : public TWlCustomOptimizer {
 public:
  int resets = 0;
  void reset() override {
    ++resets;
    TWlCustomOptimizer::reset();
  }
};

TEST(WlOptimizer, EmptySheetStillResetsThroughTheVirtualSlot) {
  CountingOptimizer optimizer;
  // Even an empty sheet calls reset once while autoReset is on.
  EXPECT_EQ(optimizer.getClassDescriptions(), "");
  EXPECT_EQ(optimizer.resets, 1);
  optimizer.SetautoReset(false);
  EXPECT_EQ(optimizer.getClassDescriptions(), "");
  // With autoReset off, reset is not called.
  EXPECT_EQ(optimizer.resets, 1);
}

// The class a style gets is "T" and the position of the first equal style among all
// styles seen since the last reset: checked over many styles, repeats and resets.
TEST(WlOptimizer, NamesFollowFirstOccurrenceOverManyStyles) {
  // Only the values this test varies; everything else stays at the font's defaults and a white
  // background.
  struct Style {
    std::int32_t size;
    vcl::TColor colour;
    bool bold;
    t_WlTextAlign align;
  };
  TWlOptimizer optimizer;
  optimizer.SetautoReset(false);
  std::vector<Style> seen;
  // A linear congruential generator with a fixed seed keeps the sequence the same on every run;
  // the shift below drops its low 8 bits.
  unsigned state = 12345;
  for (int i = 0; i < 2000; ++i) {
    if (i == 1000) {
      // The optimizer and the model list are both cleared, so numbering restarts at T0 halfway
      // through.
      optimizer.reset();
      seen.clear();
    }
    state = state * 1103515245u + 12345u;
    const unsigned r = state >> 8;
    // Size 1 to 6, colour 0 to 4, bold on or off, and one of the alignment values 0 to 3, each
    // taken from different parts of r.
    const Style s{static_cast<std::int32_t>(r % 6 + 1), static_cast<vcl::TColor>(r / 6 % 5),
                  (r / 30) % 2 == 1, static_cast<t_WlTextAlign>(r / 60 % 4)};
    std::size_t expected = 0;
    // A linear search for the first equal style; its index is the number the class must have.
    while (expected < seen.size() &&
           !(seen[expected].size == s.size && seen[expected].colour == s.colour &&
             seen[expected].bold == s.bold && seen[expected].align == s.align))
      ++expected;
    // A style not seen before is appended, so it gets the next number.
    if (expected == seen.size()) seen.push_back(s);

    TWlFont font;
    font.SetFontSize(s.size);
    font.SetColor(s.colour);
    font.SetBold(s.bold);
    ASSERT_EQ(optimizer.getClassName(font, vcl::clWhite, s.align), "T" + std::to_string(expected))
        << i;
  }
  // One class per distinct style seen since the reset.
  EXPECT_EQ(optimizer.ClassCount(), static_cast<int>(seen.size()));
}

TEST(WlOptimizer, OwnedOptimizerIsFreedWithItsOwner) {
  auto owner = std::make_unique<vcl::TComponent>();
  // Created with an owner, so the owner frees the optimizer and the test never deletes it itself.
  TWlOptimizer* optimizer = vcl::Create<TWlOptimizer>(owner.get());
  TWlFont font;
  optimizer->getClassName(font, vcl::clWhite, taLeft);
  EXPECT_EQ(optimizer->Owner(), owner.get());
  owner.reset();  // the sanitizer build checks that the classes are freed with it
}

}  // namespace
}  // namespace webloom
