// Check box and radio button share one behaviour; every case runs for both type words.
#include <gtest/gtest.h>

#include <functional>

#include "FormsTestSupport.h"
#include "webloom/forms/WlCheckBox.h"
#include "webloom/forms/WlRadioButton.h"

namespace webloom {
namespace {

using wltest::MakeScript;
using wltest::ScriptsOf;

// Any type word other than "CHECKBOX" yields a radio button, so the loops below drive both classes
// through the shared TWlCustomCheckInput base with one case table.
std::unique_ptr<TWlCustomCheckInput> MakeCheckInput(const std::string& typeWord) {
  if (typeWord == "CHECKBOX") return std::make_unique<TWlCheckBox>();
  return std::make_unique<TWlRadioButton>();
}

TEST(WlCheckBox, PutForBothTypeWords) {
  auto go = MakeScript("go");
  struct Case {
    const char* name;
    std::function<void(TWlCustomCheckInput&)> setup;
    // Only the first "%" is replaced, so an expected string must hold exactly one, in the TYPE
    // attribute.
    std::string expected;  // "%" stands for the type word
  };
  // The expectations show the field name written bare and the value quoted with its inner quote
  // left as is, so "a\"b" gives value="a"b". The blanks before ">" stay even when the checked,
  // click and inside slots are empty. The before and after snippets each get a leading blank.
  const std::vector<Case> cases = {
      {"defaults", [](TWlCustomCheckInput&) {}, R"h(<INPUT TYPE=% NAME= value=""   >)h"},
      {"checked", [](TWlCustomCheckInput& c) { c.SetChecked(true); },
       R"h(<INPUT TYPE=% NAME= value="" checked  >)h"},
      {"name with a blank, value with a quote",
       [](TWlCustomCheckInput& c) {
         c.SetFieldName("my box");
         c.SetValue("a\"b");
       },
       R"h(<INPUT TYPE=% NAME=my box value="a"b"   >)h"},
      {"click script, checked",
       [&](TWlCustomCheckInput& c) {
         c.SetChecked(true);
         c.JSOnClick().setScript(go.get());
         // A parameter list replaces the empty argument list, so the click attribute reads
         // go(this) instead of go().
         c.JSOnClick().setParameterlist(vcl::TStringList({"this"}));
       },
       R"h(<INPUT TYPE=% NAME= value="" checked onClick="go(this)" >)h"},
      {"verification script is not written",
       [&](TWlCustomCheckInput& c) { c.JSVerifyInput().setScript(go.get()); },
       R"h(<INPUT TYPE=% NAME= value=""   >)h"},
      {"snippets",
       [](TWlCustomCheckInput& c) {
         c.SetHTMLBefore(vcl::TStringList({"x"}));
         c.SetHTMLInside(vcl::TStringList({"ID=c"}));
         c.SetHTMLAfter(vcl::TStringList({"y"}));
       },
       R"h( x<INPUT TYPE=% NAME= value=""    ID=c> y)h"},
  };
  // Each const char* is copied into a std::string, so typeWord can be compared, passed to replace
  // and streamed into the failure message.
  for (const std::string typeWord : {"CHECKBOX", "RADIO"}) {
    for (const Case& c : cases) {
      auto input = MakeCheckInput(typeWord);
      // A fresh element per case, so no setting carries over from one case to the next.
      c.setup(*input);
      std::string expected = c.expected;
      expected.replace(expected.find('%'), 1, typeWord);
      EXPECT_EQ(input->put(nullptr), expected) << typeWord << ": " << c.name;
    }
  }
}

// While designing, SetChecked asks for exactly one redraw and does not call OnChanged. Both kinds
// default to 25 by 25 and unchecked.
TEST(WlCheckBox, DefaultsAndRedrawWithoutChangeNotification) {
  for (const std::string typeWord : {"CHECKBOX", "RADIO"}) {
    auto input = MakeCheckInput(typeWord);
    EXPECT_EQ(input->Width(), 25);
    EXPECT_EQ(input->Height(), 25);
    EXPECT_FALSE(input->Checked());
    int changes = 0;
    input->OnChanged = [&](vcl::TObject*) { ++changes; };
    input->SetDesigning(true);
    const int redraws = input->RedrawRequests();
    input->SetChecked(true);
    EXPECT_EQ(input->RedrawRequests(), redraws + 1) << typeWord;
    EXPECT_EQ(changes, 0) << typeWord;
  }
}

// Radio buttons sharing the field name "g" do not uncheck each other: both stay checked and write
// the same tag.
TEST(WlCheckBox, RadioButtonsOfOneGroupMayBothBeChecked) {
  TWlRadioButton a, b;
  for (TWlRadioButton* r : {&a, &b}) {
    r->SetFieldName("g");
    r->SetChecked(true);
  }
  EXPECT_TRUE(a.Checked());
  EXPECT_EQ(a.put(nullptr), b.put(nullptr));
  EXPECT_EQ(a.put(nullptr), R"h(<INPUT TYPE=RADIO NAME=g value="" checked  >)h");
}

// The click script is set first, yet the list holds the verification script before it, so the
// order comes from the element and not from the order of the calls.
TEST(WlCheckBox, ScriptListVerificationThenClick) {
  auto verify = MakeScript("verify");
  auto click = MakeScript("click");
  TWlCheckBox box;
  box.JSOnClick().setScript(click.get());
  box.JSVerifyInput().setScript(verify.get());
  EXPECT_EQ(ScriptsOf(*box.ScriptList()), (std::vector<TWlJavascript*>{verify.get(), click.get()}));
}

}  // namespace
}  // namespace webloom
