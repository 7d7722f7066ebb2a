/*
 * Checks the single-line text input: an INPUT tag with type text or PASSWORD, name, value, SIZE,
 * MAXLENGTH and four event slots, plus HTML snippets. It also covers the defaults, which setters
 * fire OnChanged, the script list, the order of the put hooks, and the refusal of child controls.
 * Each put case uses a fresh field, runs its setup lambda and compares the output of put(nullptr).
 */
#include <gtest/gtest.h>

#include <functional>

#include "FormsTestSupport.h"
#include "webloom/forms/WlTextInputField.h"

namespace webloom {
namespace {

using wltest::MakeScript;
using wltest::ScriptsOf;

TEST(WlTextInputField, Put) {
  auto go = MakeScript("go");
  struct Case {
    const char* name;
    std::function<void(TWlTextInputField&)> setup;
    std::string expected;
  };
  // The value is not escaped, and size and maximum length are written as given, from 0 up to
  // 65535. Every unused event slot keeps its separating blank, so a single event still leaves
  // padding around it.
  const std::vector<Case> cases = {
      {"defaults", [](TWlTextInputField&) {},
       R"h(<INPUT TYPE="text" NAME="" VALUE="" SIZE=15 MAXLENGTH=15     >)h"},
      {"password, name, value",
       [](TWlTextInputField& f) {
         f.SetPassWord(true);
         f.SetFieldName("pw");
         f.SetValue("sec\"ret");
       },
       R"h(<INPUT TYPE="PASSWORD" NAME="pw" VALUE="sec"ret" SIZE=15 MAXLENGTH=15     >)h"},
      {"sizes at both ends",
       [](TWlTextInputField& f) {
         f.SetSize(0);
         f.SetMaxLength(65535);
       },
       R"h(<INPUT TYPE="text" NAME="" VALUE="" SIZE=0 MAXLENGTH=65535     >)h"},
      {"one event keeps the blanks",
       [&](TWlTextInputField& f) { f.JSOnFocus().setScript(go.get()); },
       R"h(<INPUT TYPE="text" NAME="" VALUE="" SIZE=15 MAXLENGTH=15  onFocus="go()"   >)h"},
      {"all events",
       [&](TWlTextInputField& f) {
         f.JSOnBlur().setScript(go.get());
         f.JSOnFocus().setScript(go.get());
         f.JSOnChange().setScript(go.get());
         f.JSOnSelect().setScript(go.get());
         // The parameter list lines become the call arguments, giving go(this) only for OnSelect.
         f.JSOnSelect().setParameterlist(vcl::TStringList({"this"}));
       },
       R"h(<INPUT TYPE="text" NAME="" VALUE="" SIZE=15 MAXLENGTH=15 onBlur="go()" onFocus="go()" OnChange="go()" OnSelect="go(this)" >)h"},
      {"verification script is not written",
       [&](TWlTextInputField& f) {
         f.SetFieldName("a");
         // The verification script goes only into the script list and never into the tag, so the
         // output matches the plain case apart from NAME.
         f.JSVerifyInput().setScript(go.get());
       },
       R"h(<INPUT TYPE="text" NAME="a" VALUE="" SIZE=15 MAXLENGTH=15     >)h"},
      {"snippets",
       [](TWlTextInputField& f) {
         f.SetHTMLBefore(vcl::TStringList({"<B>"}));
         // Each inside line is written after a space, which is how "TABINDEX=1 ID=x" ends up
         // before the closing '>'.
         f.SetHTMLInside(vcl::TStringList({"TABINDEX=1", "ID=x"}));
         f.SetHTMLAfter(vcl::TStringList({"</B>"}));
       },
       R"h( <B><INPUT TYPE="text" NAME="" VALUE="" SIZE=15 MAXLENGTH=15      TABINDEX=1 ID=x> </B>)h"},
  };
  for (const Case& c : cases) {
    TWlTextInputField field;
    c.setup(field);
    EXPECT_EQ(field.put(nullptr), c.expected) << c.name;
  }
}

// Also confirms that a new field has no verification script and is not a container.
TEST(WlTextInputField, Defaults) {
  TWlTextInputField field;
  EXPECT_EQ(field.Width(), 120);
  EXPECT_EQ(field.Height(), 25);
  EXPECT_FALSE(field.GetContainer());
  EXPECT_EQ(field.Size(), 15);
  EXPECT_EQ(field.MaxLength(), 15);
  EXPECT_FALSE(field.PassWord());
  EXPECT_EQ(field.FieldName(), "");
  EXPECT_EQ(field.JSVerifyInput().getScript(), nullptr);
}

// Only SetSize and SetValue raise OnChanged, each time with the field itself as sender. Maximum
// length, password flag and field name change silently.
TEST(WlTextInputField, ChangeNotificationOnlyForSizeAndValue) {
  TWlTextInputField field;
  int changes = 0;
  field.OnChanged = [&](vcl::TObject* sender) {
    EXPECT_EQ(sender, &field);
    ++changes;
  };
  field.SetMaxLength(3);
  field.SetPassWord(true);
  field.SetFieldName("x");
  EXPECT_EQ(changes, 0);
  field.SetSize(3);
  field.SetValue("v");
  EXPECT_EQ(changes, 2);
}

// The same script is set for both OnChange and verification, yet it is listed once, verification
// first, so the list is verify, blur, select.
TEST(WlTextInputField, ScriptListVerificationFirstEachScriptOnce) {
  auto verify = MakeScript("verify");
  auto blur = MakeScript("blur");
  auto select = MakeScript("select");
  TWlTextInputField field;
  field.JSOnSelect().setScript(select.get());
  field.JSOnChange().setScript(verify.get());
  field.JSOnBlur().setScript(blur.get());
  field.JSVerifyInput().setScript(verify.get());
  EXPECT_EQ(ScriptsOf(*field.ScriptList()),
            (std::vector<TWlJavascript*>{verify.get(), blur.get(), select.get()}));
}

// OnBeforePut runs before the markup is built, so a value set inside it already shows in this same
// put. OnAfterPut runs only afterwards.
TEST(WlTextInputField, BeforePutHandlerChangesTheSamePut) {
  TWlTextInputField field;
  std::string order;
  field.OnBeforePut = [&](vcl::TObject*) {
    order += "before ";
    field.SetValue("late");
  };
  field.OnAfterPut = [&](vcl::TObject*) { order += "after"; };
  EXPECT_EQ(field.put(nullptr),
            R"h(<INPUT TYPE="text" NAME="" VALUE="late" SIZE=15 MAXLENGTH=15     >)h");
  EXPECT_EQ(order, "before after");
}

// Parenting one text field on another throws vcl::Exception, because a text field is not a
// container.
TEST(WlTextInputField, RefusesChildren) {
  TWlTextInputField field, other;
  EXPECT_THROW(other.SetParent(&field), vcl::Exception);
}

}  // namespace
}  // namespace webloom
