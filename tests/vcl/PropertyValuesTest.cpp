// PropertyValuesTest: the one conversion per property kind, value spelling to typed value
// and back, with each refusal.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "webloom/vcl/Form.h"
#include "webloom/vcl/PropertyValues.h"

namespace {

using namespace vcl;

// The names given to Shade's Enumeration entry in this order make shLight ordinal 0 and shDark
// ordinal 1.
enum TShade : std::uint8_t { shLight, shDark };

/// A component with one property of each single-word kind, and a reference to another
/// knob that may not be itself.
class TKnob : public TComponent {
 public:
  static constexpr const char* kClassName = "TKnob";
  std::int32_t Number = 0;
  std::uint16_t Small = 0;
  // Sixty-four bits wide, so the full int64 range is accepted, down to INT64_MIN.
  std::int64_t Wide = 0;
  TColor Colour = clNone;
  bool Flag = false;
  TShade Shade = shLight;
  TComponentRef<TKnob> Follows;
  TKnob* GetFollows() const { return Follows.Get(); }
  void SetFollows(TKnob* knob) { Follows.Set(knob); }

  static const TPropList& Properties() {
    using P = TPublished<TKnob>;
    // The list is built in a lambda because Refusal must be set on the Follows entry before that
    // entry is moved into the list.
    static const TPropList list = [] {
      TPropInfo follows =
          P::Reference<TKnob>("Follows", &TKnob::GetFollows, &TKnob::SetFollows, "TKnob");
      // An empty string accepts the target, and any other text refuses it. ReferenceTarget wraps
      // the text as "cannot set 'Follows' of Knob1 to Knob1: ...".
      follows.Refusal = [](const TPersistent& holder, const TComponent* target) {
        return &holder == target ? std::string("a knob cannot follow itself") : std::string();
      };
      return TPropList(
          kClassName, nullptr,
          {P::Integer("Number", &TKnob::Number, &TKnob::Number),
           P::Integer("Small", &TKnob::Small, &TKnob::Small),
           P::Integer("Wide", &TKnob::Wide, &TKnob::Wide),
           P::Color("Colour", &TKnob::Colour, &TKnob::Colour),
           P::Boolean("Flag", &TKnob::Flag, &TKnob::Flag),
           P::Enumeration("Shade", &TKnob::Shade, &TKnob::Shade, {"shLight", "shDark"}),
           std::move(follows)});
    }();
    return list;
  }
};

/// A component of another class, which a knob's reference refuses.
class TDial : public TComponent {
 public:
  static constexpr const char* kClassName = "TDial";
  static const TPropList& Properties() {
    // An empty list with no parent: TDial is here only as a component of the wrong class for
    // Follows.
    static const TPropList list(kClassName, nullptr, {});
    return list;
  }
};

// The name must be one of TKnob's properties, because Find's result is dereferenced.
const TPropInfo& Prop(const std::string& name) { return *TKnob::Properties().Find(name); }

// The ordinal a spelling gives, or the refusal's message.
struct TTyped {
  std::optional<std::int64_t> Value;
  std::string Refusal;
};

TTyped Typed(const std::string& property, const std::string& text) {
  try {
    // ParseValueWord turns the text into a value word, and OrdinalValue types it for the property;
    // the property name is the one quoted in messages. A refusal is caught as an EPropertyValue
    // and returned as its message, with no value.
    return {OrdinalValue(Prop(property), ParseValueWord(text), property), ""};
  } catch (const EPropertyValue& refused) {
    return {std::nullopt, refused.Message()};
  }
}

TEST(PropertyValues, TypesEachSingleWordKindAsTheReaderDoes) {
  struct TCase {
    std::string Property, Text;
    std::int64_t Value;
  };
  // Spaces around the word are ignored (" -7 " gives -7). "$FFFFFFFF" becomes -1 for the signed
  // 32-bit Number, and colour and enumeration names match without regard to case.
  const std::vector<TCase> cases = {
      {"Number", "12", 12},
      {"Number", " -7 ", -7},
      {"Number", "+3", 3},
      {"Number", "$ff", 255},
      {"Number", "$FFFFFFFF", -1},  // a 32-bit property takes its bit pattern
      {"Number", "-$10", -16},
      {"Number", "-2147483648", INT32_MIN},
      {"Wide", "-9223372036854775808", INT64_MIN},
      {"Small", "65535", 65535},
      {"Colour", "clRed", clRed},
      {"Colour", "CLBLUE", clBlue},
      {"Colour", "1193046", 0x123456},
      {"Flag", "True", 1},
      {"Flag", "false", 0},
      {"Shade", "shDark", shDark},
      {"Shade", "SHLIGHT", shLight},
  };
  for (const TCase& c : cases) {
    const TTyped typed = Typed(c.Property, c.Text);
    EXPECT_EQ(typed.Value, c.Value) << c.Property << " = " << c.Text << ": " << typed.Refusal;
  }
}

TEST(PropertyValues, RefusesWhatAKindCannotTakeSayingWhatWasExpected) {
  const std::string colours =
      "clNone, clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clGray, clSilver, "
      "clRed, clLime, clYellow, clBlue, clFuchsia, clAqua, clWhite";
  // Each row is property, text and expected message. Small refuses "$FFFFFFFF" by range, unlike
  // Number. Colour's range is that of a signed 32-bit value, so 4294967296 is refused. "-clRed"
  // gets the short colour message without the list of names.
  const std::vector<std::vector<std::string>> cases = {
      {"Number", "abc", "expected an integer for 'Number', found 'abc'"},
      {"Number", "", "expected an integer for 'Number', found nothing"},
      {"Number", "1.5", "expected an integer for 'Number', found '1.5'"},
      {"Number", "12abc", "expected an integer for 'Number', found '12abc'"},
      {"Number", "$", "expected an integer for 'Number', found '$'"},
      {"Number", "2147483648",
       "number out of range for 'Number'; expected an integer from -2147483648 to 2147483647"},
      {"Number", "99999999999999999999",
       "number out of range for 'Number'; expected an integer from -2147483648 to 2147483647"},
      {"Small", "$FFFFFFFF",
       "number out of range for 'Small'; expected an integer from 0 to 65535"},
      {"Small", "-1", "number out of range for 'Small'; expected an integer from 0 to 65535"},
      {"Wide", "9223372036854775808",
       "number out of range for 'Wide'; expected an integer from -9223372036854775808 to "
       "9223372036854775807"},
      {"Colour", "reddish",
       "expected a colour for 'Colour' (a number or one of " + colours + "), found 'reddish'"},
      {"Colour", "-clRed", "expected a colour for 'Colour', found '-clRed'"},
      {"Colour", "4294967296",
       "number out of range for 'Colour'; expected a colour from -2147483648 to 2147483647"},
      {"Flag", "1", "expected True or False for 'Flag', found a number"},
      {"Flag", "yes", "expected True or False for 'Flag', found 'yes'"},
      {"Shade", "shGrey", "expected one of shLight, shDark for 'Shade', found 'shGrey'"},
      {"Shade", "0", "expected one of shLight, shDark for 'Shade', found a number"},
  };
  for (const auto& c : cases) {
    const TTyped typed = Typed(c[0], c[1]);
    EXPECT_FALSE(typed.Value) << c[0] << " = " << c[1];
    EXPECT_EQ(typed.Refusal, c[2]) << c[0] << " = " << c[1];
  }
  // A long spelling is quoted only in part.
  EXPECT_LT(Typed("Number", std::string(5000, 'x')).Refusal.size(), 200u);
}

TEST(PropertyValues, SpellsOrdinalsSoThatTheyTypeBackToTheSameValue) {
  struct TCase {
    std::string Property;
    std::int64_t Value;
    std::string Text;
  };
  const std::vector<TCase> cases = {
      {"Number", -5, "-5"},         {"Wide", INT64_MIN, "-9223372036854775808"},
      {"Colour", clRed, "clRed"},   {"Colour", 0x123456, "1193046"},
      {"Colour", clNone, "clNone"}, {"Flag", 1, "True"},
      {"Flag", 0, "False"},         {"Shade", shDark, "shDark"},
  };
  for (const TCase& c : cases) {
    std::string text;
    // Each spelling must also type back to the same value. Colour 0x123456 has no name, so it is
    // spelled 1193046.
    ASSERT_TRUE(AppendOrdinal(text, Prop(c.Property), c.Value)) << c.Property;
    EXPECT_EQ(text, c.Text) << c.Property;
    EXPECT_EQ(Typed(c.Property, text).Value, c.Value) << c.Property << " = " << text;
  }
  // An enumeration ordinal without a name has no spelling; nothing is appended.
  std::string text = "kept";
  // Shade has names only for ordinals 0 and 1, so 2 gives false and the text is left as it was.
  EXPECT_FALSE(AppendOrdinal(text, Prop("Shade"), 2));
  EXPECT_EQ(text, "kept");
}

TEST(PropertyValues, SpellsStringsInTheFormatsNotation) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "''"},           {"plain", "'plain'"}, {"it's", "'it''s'"}, {"Caf\xe9", "'Caf'#233"},
      {"a\tb", "'a'#9'b'"}, {"\n", "#10"},
  };
  for (const auto& [value, spelled] : cases) {
    std::string out;
    AppendFormString(out, value);
    EXPECT_EQ(out, spelled);
  }
}

class PropertyValuesReferences : public ::testing::Test {
 protected:
  // Registers the two classes so that references can check them, then inserts Knob1, Knob2 and
  // Dial1 into the form.
  PropertyValuesReferences() {
    FClasses.Register<TKnob>();
    FClasses.Register<TDial>();
    FKnob1 = Add<TKnob>("Knob1");
    FKnob2 = Add<TKnob>("Knob2");
    Add<TDial>("Dial1");
  }

  template <class T>
  T* Add(const std::string& name) {
    auto component = std::make_unique<T>();
    component->SetName(name);
    T* raw = component.get();
    // The form takes ownership; the raw pointer stays valid for as long as the fixture's form
    // lives.
    FForm.InsertComponent(std::move(component));
    return raw;
  }

  // The target a spelling gives Knob1's Follows, or the refusal's message.
  std::string Target(const std::string& text) {
    try {
      // ReferenceName gives no name for nil in any case, and refuses numbers and texts of more
      // than one word.
      const std::optional<std::string> name = ReferenceName(ParseValueWord(text), "Follows");
      if (!name) return "(none)";
      // The name is looked up in FForm without regard to case. The found component's class is then
      // checked against TKnob, and Follows' Refusal is asked with Knob1 as the holder.
      return ReferenceTarget(Prop("Follows"), *FKnob1, FForm, FClasses, *name, "Follows", "Knob1")
          ->Name();
    } catch (const EPropertyValue& refused) {
      return refused.Message();
    }
  }

  TClassRegistry FClasses;
  TForm FForm;
  TKnob* FKnob1 = nullptr;
  TKnob* FKnob2 = nullptr;
};

TEST_F(PropertyValuesReferences, NamesAComponentOfTheFormOrNone) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Knob2", "Knob2"},
      {"knob2", "Knob2"},
      {"nil", "(none)"},
      {"NIL", "(none)"},
      {"12", "expected a component name or nil for 'Follows', found a number"},
      {"Knob2 end", "expected a component name or nil for 'Follows', found 'Knob2 end'"},
      {"Ghost",
       "unknown component 'Ghost' in 'Follows' of Knob1; expected the name of a TKnob of this "
       "form, or nil"},
      {"Dial1", "'Dial1' is a TDial; 'Follows' of Knob1 expects a TKnob"},
      {"Knob1", "cannot set 'Follows' of Knob1 to Knob1: a knob cannot follow itself"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(Target(text), expected) << text;

  std::string out;
  // A component is written as its name, and a null pointer as nil.
  AppendReference(out, FKnob2);
  out += ' ';
  AppendReference(out, nullptr);
  EXPECT_EQ(out, "Knob2 nil");
}

}  // namespace
