/*
 * Checks that the submit button renders a single INPUT tag, as TYPE=SUBMIT with its caption or as
 * TYPE=IMAGE with a source path, and that its size defaults and script list hold. Each case builds
 * a fresh button, runs its setup lambda and compares the string returned by put(nullptr).
 */
#include <gtest/gtest.h>

#include <functional>

#include "FormsTestSupport.h"
#include "webloom/forms/WlSubmitButton.h"

namespace webloom {
namespace {

using wltest::MakeScript;
using wltest::ScriptsOf;

TEST(WlSubmitButton, Put) {
  auto go = MakeScript("go");
  struct Case {
    const char* name;
    std::function<void(TWlSubmitButton&)> setup;
    std::string expected;
  };
  // The caption is written without escaping, so embedded quotes stay raw. A non-empty image path
  // switches the tag to TYPE=IMAGE and drops VALUE, while setting the path back to "" restores
  // TYPE=SUBMIT with the caption stored earlier.
  const std::vector<Case> cases = {
      {"defaults", [](TWlSubmitButton&) {}, R"h(<INPUT TYPE=SUBMIT VALUE="" BORDER=0   >)h"},
      {"caption", [](TWlSubmitButton& b) { b.Setvalue("Send \"now\""); },
       R"h(<INPUT TYPE=SUBMIT VALUE="Send "now"" BORDER=0   >)h"},
      {"image hides the caption",
       [](TWlSubmitButton& b) {
         b.Setvalue("Send");
         b.Setimagepath("/img/go.gif");
       },
       R"h(<INPUT TYPE=IMAGE SRC="/img/go.gif" BORDER=0   >)h"},
      {"image path emptied again",
       [](TWlSubmitButton& b) {
         b.Setvalue("Send");
         b.Setimagepath("/img/go.gif");
         b.Setimagepath("");
       },
       R"h(<INPUT TYPE=SUBMIT VALUE="Send" BORDER=0   >)h"},
      {"click script", [&](TWlSubmitButton& b) { b.JSOnClick().setScript(go.get()); },
       R"h(<INPUT TYPE=SUBMIT VALUE="" BORDER=0 onClick="go()"  >)h"},
      {"snippets",
       [](TWlSubmitButton& b) {
         // Each HTMLBefore and HTMLAfter line gets a leading space and wraps the tag. Inside lines
         // follow the event slots, after a space and before the closing '>'.
         b.SetHTMLBefore(vcl::TStringList({"b"}));
         b.SetHTMLInside(vcl::TStringList({"NAME=x"}));
         b.SetHTMLAfter(vcl::TStringList({"e"}));
       },
       R"h( b<INPUT TYPE=SUBMIT VALUE="" BORDER=0   NAME=x > e)h"},
  };
  for (const Case& c : cases) {
    TWlSubmitButton button;
    c.setup(button);
    EXPECT_EQ(button.put(nullptr), c.expected) << c.name;
  }
}

// A new button is 70 by 20 with no container and an empty script list. Assigning the click script
// puts exactly that one script in the list.
TEST(WlSubmitButton, DefaultsAndScriptList) {
  TWlSubmitButton button;
  EXPECT_EQ(button.Width(), 70);
  EXPECT_EQ(button.Height(), 20);
  EXPECT_FALSE(button.GetContainer());
  EXPECT_TRUE(button.ScriptList()->numberOfScripts() == 0);
  auto click = MakeScript("click");
  button.JSOnClick().setScript(click.get());
  EXPECT_EQ(ScriptsOf(*button.ScriptList()), (std::vector<TWlJavascript*>{click.get()}));
}

}  // namespace
}  // namespace webloom
