// FormIOTest: the text form reader and writer on a sample class with every value kind.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "support/TempDir.h"
#include "webloom/vcl/Collection.h"
#include "webloom/vcl/FormReader.h"
#include "webloom/vcl/FormWriter.h"
#include "webloom/vcl/Properties.h"

namespace {

using namespace vcl;

// The two values are published under the names listed in the same order in TSample's Enumeration
// entry, so ordinal 1 reads and writes as shDark.
enum TShade : std::uint8_t { shLight, shDark };

/// A nested object with one property.
class TSampleInner : public TPersistent {
 public:
  int Depth = 0;
  static const TPropList& Properties() {
    // Built once, on the first call, as a function-local static. With no parent list, Depth is the
    // only name known under Inner, so 'Inner.Width' is refused with "expected one of Depth".
    static const TPropList list(
        "TSampleInner", nullptr,
        {TPublished<TSampleInner>::Integer("Depth", &TSampleInner::Depth, &TSampleInner::Depth)});
    return list;
  }
};

/// A collection item referring to a component.
class TSampleItem : public TCollectionItem {
 public:
  using TCollectionItem::TCollectionItem;
  // Reached only through GetTarget and SetTarget, which the Reference entry uses. It is written as
  // the target's name or as nil, as in "Target = S" and "Target = nil".
  TComponentRef<TComponent> Target;
  std::string Label;
  TComponent* GetTarget() const { return Target.Get(); }
  void SetTarget(TComponent* c) { Target.Set(c); }
  static const TPropList& Properties() {
    using P = TPublished<TSampleItem>;
    // The order of the entries here is the order in which each item's properties are written:
    // Target first, then Label.
    static const TPropList list("TSampleItem", nullptr,
                                {P::Reference<TComponent>("Target", &TSampleItem::GetTarget,
                                                          &TSampleItem::SetTarget, "TComponent"),
                                 P::String("Label", &TSampleItem::Label, &TSampleItem::Label)});
    return list;
  }
};

/// A control publishing one property of every kind; Small clamps like a real setter.
class TSample : public TWinControl {
 public:
  static constexpr const char* kClassName = "TSample";
  // Lets a TSample hold nested controls. The cases that nest T inside S, or C inside B, rely on
  // it.
  TSample() { SetControlStyle(csAcceptsControls); }
  std::int32_t Number = 0;
  // The reader checks the 0 to 65535 range of this field's type before calling the setter. So -1
  // is refused with that range, while 65535 is accepted and then clamped by SetSmall.
  std::uint16_t Small = 0;
  TColor Colour = clNone;
  bool Flag = false;
  TShade Shade = shLight;
  std::string Text;
  TStringList Lines;
  TSampleInner Inner;
  // The factory makes a TSampleItem for every item, whether read from an "item ... end" block or
  // made by Add(). Later casts of Items(i) to TSampleItem rely on this.
  TCollection Items{[](TCollection* c) { return std::make_unique<TSampleItem>(c); }};
  // Typed TSample, so "Buddy = P" naming a TPlain is refused with "'P' is a TPlain; 'Buddy' of S
  // expects a TSample".
  TComponentRef<TSample> Buddy;

  // Values above 100 become 100, so 65535 read from a form is stored as 100, while 40 stays 40.
  void SetSmall(std::uint16_t v) { Small = v > 100 ? 100 : v; }
  TSample* GetBuddy() const { return Buddy.Get(); }
  void SetBuddy(TSample* s) { Buddy.Set(s); }
  void SetLines(const TStrings& lines) { Lines.Assign(lines); }

  static const TPropList& Properties() {
    using P = TPublished<TSample>;
    // The parent list is TControl's, so Tag, Left, Top, Width and Height come first. This is true
    // both in the writer's output and in the "expected one of" lists of errors, and these entries
    // follow in their order here.
    static const TPropList list(
        kClassName, &TControl::Properties(),
        {P::Integer("Number", &TSample::Number, &TSample::Number),
         P::Integer("Small", &TSample::Small, &TSample::SetSmall),
         P::Color("Colour", &TSample::Colour, &TSample::Colour),
         P::Boolean("Flag", &TSample::Flag, &TSample::Flag),
         P::Enumeration("Shade", &TSample::Shade, &TSample::Shade, {"shLight", "shDark"}),
         P::String("Text", &TSample::Text, &TSample::Text),
         P::Strings("Lines", &TSample::Lines, &TSample::SetLines),
         P::Object("Inner", &TSample::Inner, TSampleInner::Properties()),
         P::Collection("Items", &TSample::Items, TSampleItem::Properties()),
         P::Reference<TSample>("Buddy", &TSample::GetBuddy, &TSample::SetBuddy, "TSample")});
    return list;
  }
};

/// A component that is not a control.
class TPlain : public TComponent {
 public:
  // Defines no property list of its own; the writer gives it only "Tag = 0", as the expected
  // output shows.
  static constexpr const char* kClassName = "TPlain";
};

const TClassRegistry& Classes() {
  // Built once by the lambda. The registration order TForm, TSample, TPlain is the order in which
  // "unknown class" errors list the known classes.
  static const TClassRegistry classes = [] {
    TClassRegistry list;
    list.Register<TForm>();
    list.Register<TSample>();
    list.Register<TPlain>();
    return list;
  }();
  return classes;
}

// "t.wlf" is the name that prefixes every error position, as in "t.wlf:2:13: ...".
std::unique_ptr<TForm> Read(const std::string& text) { return ReadForm(text, Classes(), "t.wlf"); }

TSample& Sample(const TForm& form, const char* name = "S") {
  // The name must belong to a TSample of the form; a component of another class makes the
  // reference cast throw std::bad_cast.
  return dynamic_cast<TSample&>(*form.FindComponent(name));
}

std::string SampleForm(const std::string& lines) {
  return "object F: TForm\n  object S: TSample\n" + lines + "  end\nend\n";
}

TEST(FormIO, ValueKindsReadAsWritten) {
  struct Case {
    const char* line;
    std::function<bool(const TSample&)> holds;
  };
  // Each line is read inside S and then checked by its predicate. "$FFFFFFFF" gives -1 because the
  // 32-bit field takes the bit pattern, while "$1FFFFFFF" stays positive. Colour names and
  // component names match without regard to case: "clnone" gives clNone, and "Buddy = s" finds S
  // itself.
  const Case cases[] = {
      {"Number = -12", [](const TSample& s) { return s.Number == -12; }},
      {"Number = $1FFFFFFF", [](const TSample& s) { return s.Number == 0x1FFFFFFF; }},
      {"Number = $FFFFFFFF", [](const TSample& s) { return s.Number == -1; }},
      {"Number = -2147483648", [](const TSample& s) { return s.Number == INT32_MIN; }},
      {"Small = 65535",
       [](const TSample& s) { return s.Small == 100; }},  // through the clamping setter
      {"Colour = clNavy", [](const TSample& s) { return s.Colour == clNavy; }},
      {"Colour = clnone", [](const TSample& s) { return s.Colour == clNone; }},
      {"Colour = 12345", [](const TSample& s) { return s.Colour == 12345; }},
      {"Colour = $00FF00", [](const TSample& s) { return s.Colour == clLime; }},
      {"Flag = True", [](const TSample& s) { return s.Flag; }},
      {"Flag = false", [](const TSample& s) { return !s.Flag; }},
      {"Shade = shDark", [](const TSample& s) { return s.Shade == shDark; }},
      {"Text = 'it''s'", [](const TSample& s) { return s.Text == "it's"; }},
      {"Text = 'a'#13#10'b'", [](const TSample& s) { return s.Text == "a\r\nb"; }},
      {"Text = #233#$41",
       [](const TSample& s) {
         // The literal is split because a hex escape takes every following hex digit, so "\xE9A"
         // would be a single escape. "#233" is a decimal code and "#$41" a hex code.
         return s.Text ==
                "\xE9"
                "A";
       }},
      {"Text = 'one ' +\n    'two'", [](const TSample& s) { return s.Text == "one two"; }},
      {"Text = ''", [](const TSample& s) { return s.Text.empty(); }},
      {"Text = '\xE9t\xE9'", [](const TSample& s) { return s.Text == "\xE9t\xE9"; }},
      {"Lines.Strings = ()", [](const TSample& s) { return s.Lines.Count() == 0; }},
      {"Lines.Strings = (\n 'x'\n '' 'y'#9)",
       [](const TSample& s) {
         // Strings in the list are separated by spaces or line ends, and adjacent pieces join:
         // 'y'#9 gives "y\t" as a single line.
         return s.Lines == TStringList({"x", "", "y\t"});
       }},
      {"Inner.Depth = 7", [](const TSample& s) { return s.Inner.Depth == 7; }},
      {"Items = <>", [](const TSample& s) { return s.Items.Count() == 0; }},
      {"Items = <\n item\n Label = 'a'\n end\n item\n end>",
       [](const TSample& s) {
         // Items(0) is a TSampleItem because the collection's factory makes only those.
         return s.Items.Count() == 2 && static_cast<TSampleItem*>(s.Items.Items(0))->Label == "a";
       }},
      {"Buddy = nil", [](const TSample& s) { return s.GetBuddy() == nullptr; }},
      {"Buddy = s", [](const TSample& s) { return s.GetBuddy() == &s; }},
      {"Left = 5\n Top = 6\n Width = 7\n Height = 8",
       [](const TSample& s) {
         return s.Left() == 5 && s.Top() == 6 && s.Width() == 7 && s.Height() == 8;
       }},
      {"Tag = 3", [](const TSample& s) { return s.Tag() == 3; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Each case reads a fresh form, so values never carry over from one case to the next.
    const auto form = Read(SampleForm(std::string("    ") + c.line + "\n"));
    EXPECT_TRUE(c.holds(Sample(*form)));
  }
}

TEST(FormIO, WritesEveryPropertyCanonically) {
  TForm form;
  form.SetName("F");
  auto* s = Create<TSample>(&form);
  s->SetName("S");
  s->SetParent(&form);
  s->SetBounds(1, 2, 30, 40);
  s->Number = -7;
  // 0x123456 matches no colour name, so it is written in decimal as 1193046.
  s->Colour = 0x123456;
  s->Shade = shDark;
  // When written, the quote is doubled and CR, LF and byte 0xE9 leave the quotes as #13#10#233,
  // giving 'it''s'#13#10#233.
  s->Text = "it's\r\n\xE9";
  s->Lines.Add("a");
  s->Lines.Add("");
  // The first item refers to S and is written as "Target = S"; the second, never set, is written
  // as "Target = nil".
  static_cast<TSampleItem*>(s->Items.Add())->SetTarget(s);
  s->Items.Add();
  s->SetBuddy(s);
  Create<TPlain>(&form)->SetName("P");
  // Every property is written even at its default, such as Small = 0, Flag = False and Label = ''.
  // TPlain, created after S, follows it.
  EXPECT_EQ(
      WriteForm(form, Classes()),
      "object F: TForm\n"
      "  Tag = 0\n  Left = 0\n  Top = 0\n  Width = 0\n  Height = 0\n"
      "  object S: TSample\n"
      "    Tag = 0\n    Left = 1\n    Top = 2\n    Width = 30\n    Height = 40\n"
      "    Number = -7\n    Small = 0\n    Colour = 1193046\n    Flag = False\n    Shade = shDark\n"
      "    Text = 'it''s'#13#10#233\n"
      "    Lines.Strings = (\n      'a'\n      '')\n"
      "    Inner.Depth = 0\n"
      "    Items = <\n      item\n        Target = S\n        Label = ''\n      end\n"
      "      item\n        Target = nil\n        Label = ''\n      end>\n"
      "    Buddy = S\n"
      "  end\n"
      "  object P: TPlain\n    Tag = 0\n  end\n"
      "end\n");
}

TEST(FormIO, RoundTripKeepsValuesAndBytes) {
  const std::string text = SampleForm(
      "    Number = $10\n    Colour = clNone\n    Text = 'x' + 'y'\n    Lines.Strings = ('1' '2')\n"
      "    Items = <item Target = T end>\n    Buddy = T\n    object T: TSample\n    end\n");
  // The first read normalises the input spelling ($10 becomes 16, and 'x' + 'y' becomes 'xy'). So
  // the second write is compared with the first write, not with the input text.
  const auto first = Read(text);
  const std::string written = WriteForm(*first, Classes());
  const auto second = Read(written);
  EXPECT_EQ(WriteForm(*second, Classes()), written);
  const TSample& s = Sample(*second);
  EXPECT_EQ(s.Number, 16);
  EXPECT_EQ(s.Text, "xy");
  EXPECT_EQ(s.Lines, TStringList({"1", "2"}));
  // Buddy and the item's Target both name T, which appears later in the text. A reference may
  // therefore name a component declared after it.
  EXPECT_EQ(s.GetBuddy(), &Sample(*second, "T"));
  EXPECT_EQ(s.GetBuddy()->Parent(), &s);  // nesting gives the parent
  // Nesting sets the parent, but the owner of every component read is the form itself.
  EXPECT_EQ(s.GetBuddy()->Owner(), second.get());
}

TEST(FormIO, ChildOrderIsFileOrder) {
  const auto form = Read(
      "object F: TForm\n object A: TSample end\n object P: TPlain end\n object B: TSample\n"
      "  object C: TSample end\n end\nend\n");
  // P is not a control, so only A and B are the form's controls. C belongs to B.
  ASSERT_EQ(form->ControlCount(), 2);
  EXPECT_EQ(form->Controls(0)->Name(), "A");
  EXPECT_EQ(form->Controls(1)->Name(), "B");
  EXPECT_EQ(Sample(*form, "C").Parent(), form->FindComponent("B"));
  // A, P, B and the nested C are all owned by the form, giving four.
  EXPECT_EQ(form->ComponentCount(), 4);
  // Written back, the non-visual component follows the controls.
  const std::string written = WriteForm(*form, Classes());
  EXPECT_LT(written.find("object C"), written.find("object P"));
}

TEST(FormIO, BrokenFilesGiveOneErrorWithPosition) {
  struct Case {
    std::string text;
    std::string message;
  };
  // Closes S and then F after the lines of a case.
  const std::string tail = "  end\nend\n";
  // Positions are 1-based line:column at the offending token. For example, in "    Number = 'ten'"
  // the value starts at column 14. Names longer than 64 bytes are quoted as their first 64 bytes
  // followed by "...".
  const Case cases[] = {
      {"", "t.wlf:1:1: expected 'object' at the start of a form, found end of file"},
      {"\x89PNG\r\n", "t.wlf:1:1: unexpected byte 0x89"},
      {"object F: TSample\nend\n", "t.wlf:1:11: the root object must be a TForm, found TSample"},
      {"object F: TForm\n  object S: TWidget\n" + tail,
       "t.wlf:2:13: unknown class 'TWidget'; expected one of TForm, TSample, TPlain"},
      {SampleForm("    Colour = 1\n    Size = 3\n"),
       "t.wlf:4:5: unknown property 'Size' of S; expected one of Tag, Left, Top, Width, Height, "
       "Number, Small, "
       "Colour, Flag, Shade, Text, Lines, Inner, Items, Buddy"},
      {SampleForm("    Inner.Width = 3\n"),
       "t.wlf:3:11: unknown property 'Inner.Width' of S; expected one of Depth"},
      {SampleForm("    Number = 'ten'\n"),
       "t.wlf:3:14: expected an integer for 'Number', found a string"},
      {SampleForm("    Number = 2147483648\n"),
       "t.wlf:3:14: number out of range for 'Number'; expected an integer from -2147483648 to "
       "2147483647"},
      // The most negative 64-bit number and one beyond it: refused by range, never negated
      // out of range on the way.
      {SampleForm("    Number = -9223372036854775808\n"),
       "t.wlf:3:14: number out of range for 'Number'; expected an integer from -2147483648 to "
       "2147483647"},
      {SampleForm("    Number = -9223372036854775809\n"),
       "t.wlf:3:14: number out of range for 'Number'; expected an integer from -2147483648 to "
       "2147483647"},
      // A megabyte of name is quoted as its first 64 bytes.
      {SampleForm("    " + std::string(1 << 20, 'x') + " = 1\n"),
       "t.wlf:3:5: unknown property '" + std::string(64, 'x') +
           "...' of S; expected one of Tag, Left, Top, Width, Height, Number, Small, Colour, "
           "Flag, Shade, Text, Lines, Inner, Items, Buddy"},
      {"object F: TForm\n  object " + std::string(1 << 20, 'y') + ": TSample\n    Nil = 1\n" + tail,
       "t.wlf:3:5: unknown property 'Nil' of " + std::string(64, 'y') +
           "...; expected one of Tag, Left, Top, Width, Height, Number, Small, Colour, Flag, "
           "Shade, Text, Lines, Inner, Items, Buddy"},
      {SampleForm("    Small = -1\n"),
       "t.wlf:3:13: number out of range for 'Small'; expected an integer from 0 to 65535"},
      {SampleForm("    Colour = clPink\n"),
       "t.wlf:3:14: expected a colour for 'Colour' (a number or one of clNone, clBlack, clMaroon, "
       "clGreen, "
       "clOlive, clNavy, clPurple, clTeal, clGray, clSilver, clRed, clLime, clYellow, clBlue, "
       "clFuchsia, "
       "clAqua, clWhite), found 'clPink'"},
      {SampleForm("    Flag = 1\n"),
       "t.wlf:3:12: expected True or False for 'Flag', found a number"},
      {SampleForm("    Shade = shGrey\n"),
       "t.wlf:3:13: expected one of shLight, shDark for 'Shade', found 'shGrey'"},
      {SampleForm("    Text = abc\n"), "t.wlf:3:12: expected a string for 'Text', found 'abc'"},
      {SampleForm("    Text = 'abc\n"),
       "t.wlf:3:12: unterminated string; expected a closing quote before the end of the line"},
      {SampleForm("    Text = #256\n"),
       "t.wlf:3:12: character code out of range; expected 0 to 255"},
      {SampleForm("    Text = 'a' +\n"),
       "t.wlf:4:3: expected a string after '+' in 'Text', found 'end'"},
      {SampleForm("    Lines = ('a')\n"),
       "t.wlf:3:5: 'Lines' is a string list; expected 'Lines.Strings = ( ... )'"},
      {SampleForm("    Lines.Strings = ('a' 3)\n"),
       "t.wlf:3:26: expected a string or ')' in the lines of 'Lines.Strings', found a number"},
      {SampleForm("    Inner = 3\n"),
       "t.wlf:3:5: 'Inner' is a nested object; expected its properties as 'Inner.NAME = value'"},
      {SampleForm("    Items = <item Label = 'a'>\n"),
       "t.wlf:3:30: expected 'end' of an item of 'Items' (line 3), found '>'"},
      {SampleForm("    Buddy = Nobody\n"),
       "t.wlf:3:13: unknown component 'Nobody' in 'Buddy' of S; expected the name of a TSample of "
       "this form, or nil"},
      {"object F: TForm\n object P: TPlain end\n object S: TSample\n  Buddy = P\n end\nend\n",
       "t.wlf:4:11: 'P' is a TPlain; 'Buddy' of S expects a TSample"},
      {SampleForm("    Number = 1\n    Number = 2\n"),
       "t.wlf:4:5: property 'Number' of S is given twice"},
      {"object F: TForm\n object S: TSample end\n object s: TSample end\nend\n",
       "t.wlf:3:9: duplicate component name 's' (first used at line 2)"},
      {"object F: TForm\n object P: TPlain\n  object S: TSample end\n end\nend\n",
       "t.wlf:3:3: cannot place S in P: P cannot hold controls"},
      {SampleForm("    object P: TPlain end\n"),
       "t.wlf:3:5: P (TPlain) is not a control; non-visual components stand directly in the form"},
      {"object F: TForm\n  object S: TSample\n    Number = 1\n",
       "t.wlf:4:1: unexpected end of file; expected 'end' of object S (line 2)"},
      {"object F: TForm\nend\nend\n",
       "t.wlf:3:1: expected end of file after the form's last 'end', found 'end'"},
      {SampleForm("    object T: TSample end\n    Number = 1\n"),
       "t.wlf:4:5: expected 'object' or 'end' in object S, found 'Number' (property lines come "
       "before nested "
       "objects)"},
      {"object F: TForm\n object G: TForm end\nend\n",
       "t.wlf:2:12: a TForm can only be the root object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      // A file that reads without error fails the case. Message() includes the "t.wlf:line:col: "
      // prefix.
      Read(c.text);
      ADD_FAILURE() << "no error";
    } catch (const EFormError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

TEST(FormIO, DeepNestingIsRefusedNotOverflowed) {
  std::string text = "object F: TForm\n";
  for (int i = 0; i <= MaxFormNesting; ++i) text += "object S" + std::to_string(i) + ": TSample\n";
  try {
    Read(text);
    ADD_FAILURE() << "no error";
  } catch (const EFormError& e) {
    // The refused object is the last one, S_MaxFormNesting on line MaxFormNesting + 2. Detail() is
    // the message without its position prefix.
    EXPECT_EQ(e.Line(), MaxFormNesting + 2);
    EXPECT_EQ(e.Detail(), "objects nested deeper than 200 levels");
  }
}

TEST(FormIO, WriterRefusesReferencesOutsideTheForm) {
  TForm form;
  // Not owned by the form, so the writer cannot spell Buddy as a name of this form and throws
  // instead.
  TSample outsider;
  outsider.SetName("Outside");
  auto* s = Create<TSample>(&form);
  s->SetName("S");
  s->SetBuddy(&outsider);
  EXPECT_THROW(WriteForm(form, Classes()), Exception);
}

TEST(FormIO, LoadFormStopsReadingAtItsSizeLimit) {
  const wltest::TempDir dir;
  const std::string text = SampleForm("    Number = 7\n");
  const std::string path = dir / "s.wlf";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_TRUE(file);
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
  // A limit equal to the file's exact byte count still loads.
  EXPECT_EQ(Sample(*LoadForm(path, Classes(), text.size())).Number, 7);
  struct Case {
    std::string path;
    size_t limit;
    std::string message;
  };
  // The limit is inclusive: text.size() - 1 refuses a file of text.size() bytes, and the message
  // repeats the limit.
  const Case cases[] = {
      {path, text.size() - 1,
       path + ": larger than " + std::to_string(text.size() - 1) +
           " bytes; expected a file of at most that size"},
      // An endless device ends in the same clear error instead of exhausting memory.
      {"/dev/zero", DefaultMaxFormBytes,
       "/dev/zero: larger than 16777216 bytes; expected a file of at most that size"},
  };
  for (const Case& c : cases) {
    try {
      LoadForm(c.path, Classes(), c.limit);
      ADD_FAILURE() << "no error for " << c.path;
    } catch (const EInOutError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

TEST(FormIO, LoadFormNamesAMissingFile) {
  try {
    LoadForm("/nonexistent/x.wlf", Classes());
    ADD_FAILURE() << "no error";
  } catch (const EInOutError& e) {
    // The message joins the path with the system's error text for the failed open.
    EXPECT_EQ(e.Message(), "/nonexistent/x.wlf: cannot open: No such file or directory");
  }
}

}  // namespace
