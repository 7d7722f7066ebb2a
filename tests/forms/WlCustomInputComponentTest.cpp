// Scripts that disappear: no invoker of any form element may refer to a destroyed script.
// Every input kind is checked with every invoker it has, for a script without owner, one
// of another owner (free notification) and one of the element's own owner.
#include <gtest/gtest.h>

#include <functional>

#include "FormsTestSupport.h"
#include "webloom/forms/WlCheckBox.h"
#include "webloom/forms/WlCustomInputComponent.h"
#include "webloom/forms/WlDropDownlist.h"
#include "webloom/forms/WlListBox.h"
#include "webloom/forms/WlRadioButton.h"
#include "webloom/forms/WlSubmitButton.h"
#include "webloom/forms/WlTextArea.h"
#include "webloom/forms/WlTextInputField.h"
#include "webloom/vcl/Form.h"

namespace webloom {
namespace {

using wltest::MakeScript;

// Pairs a factory for one element class with a function returning every script invoker that class
// has, so one test body can cover all kinds.
struct Kind {
  const char* name;
  std::function<std::unique_ptr<TWlVisibleComponent>()> make;
  std::function<std::vector<TWlScriptInvoker*>(TWlVisibleComponent&)> invokers;
};

template <class T>
std::unique_ptr<TWlVisibleComponent> Make() {
  return std::make_unique<T>();
}

// Text field and text area expose the same five invokers. A wrong kind makes the reference
// dynamic_cast throw std::bad_cast.
template <class T>
std::vector<TWlScriptInvoker*> TextEvents(TWlVisibleComponent& c) {
  auto& t = dynamic_cast<T&>(c);
  return {&t.JSVerifyInput(), &t.JSOnBlur(), &t.JSOnFocus(), &t.JSOnChange(), &t.JSOnSelect()};
}

std::vector<TWlScriptInvoker*> SelectEvents(TWlVisibleComponent& c) {
  auto& s = dynamic_cast<TWlCustomSelect&>(c);
  return {&s.JSVerifyInput(), &s.JSOnBlur(), &s.JSOnFocus(), &s.JSOnChange()};
}

std::vector<TWlScriptInvoker*> CheckEvents(TWlVisibleComponent& c) {
  auto& k = dynamic_cast<TWlCustomCheckInput&>(c);
  return {&k.JSVerifyInput(), &k.JSOnClick()};
}

// Built once on first use. Each entry's accessor must match its factory's class, or the
// dynamic_cast inside the accessor throws.
const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      {"text field", Make<TWlTextInputField>, TextEvents<TWlTextInputField>},
      {"text area", Make<TWlTextArea>, TextEvents<TWlTextArea>},
      {"check box", Make<TWlCheckBox>, CheckEvents},
      {"radio button", Make<TWlRadioButton>, CheckEvents},
      {"list box", Make<TWlListBox>, SelectEvents},
      {"drop-down list", Make<TWlDropDownlist>, SelectEvents},
      {"submit button", Make<TWlSubmitButton>,
       [](TWlVisibleComponent& c) -> std::vector<TWlScriptInvoker*> {
         return {&dynamic_cast<TWlSubmitButton&>(c).JSOnClick()};
       }},
  };
  return kinds;
}

// Gives every invoker of element the script, checks the script shows, destroys it and
// checks the element writes what it wrote before the script was set.
void ExpectScriptGoneAfter(const Kind& kind, TWlVisibleComponent& element, TWlJavascript* script,
                           const std::function<void()>& destroyScript, const char* placement) {
  SCOPED_TRACE(std::string(kind.name) + ", script " + placement);
  // Captured before any script is set, so the final comparison shows that the destroyed script
  // leaves no trace in the output.
  const std::string bare = element.put(nullptr);
  for (TWlScriptInvoker* invoker : kind.invokers(element)) invoker->setScript(script);
  // One script set on several invokers is listed once.
  ASSERT_EQ(element.ScriptList()->numberOfScripts(), 1);
  // By here, every invoker of element refers to script.
  destroyScript();
  // Every invoker must have dropped its reference, not just the first or the verification one.
  for (TWlScriptInvoker* invoker : kind.invokers(element)) EXPECT_EQ(invoker->getScript(), nullptr);
  EXPECT_EQ(element.put(nullptr), bare);
  EXPECT_EQ(element.ScriptList()->numberOfScripts(), 0);
}

// Each kind is run three times, for a script without owner, one owned by another form, and one
// owned by the element's own form. Each block has its own scope, so owners, elements and scripts
// are destroyed before the next block begins.
TEST(WlCustomInputComponent, DestroyedScriptLeavesNoInvokerReferringToIt) {
  for (const Kind& kind : Kinds()) {
    {
      auto element = kind.make();
      auto script = MakeScript("gone");
      // The raw pointer is kept for the invokers, because script.reset() destroys the script
      // through its unique_ptr.
      TWlJavascript* raw = script.get();
      ExpectScriptGoneAfter(
          kind, *element, raw, [&] { script.reset(); }, "without owner");
    }
    {
      vcl::TForm form, dataModule;
      // The pointer is released before the form takes ownership, so element stays usable while
      // form owns it. The form destroys it at the end of the block.
      TWlVisibleComponent* element = kind.make().release();
      form.InsertComponent(std::unique_ptr<TWlVisibleComponent>(element));
      TWlJavascript* script = MakeScript("gone").release();
      dataModule.InsertComponent(std::unique_ptr<TWlJavascript>(script));
      // The script is deleted while dataModule still holds it, which is the cross-owner case the
      // file's header calls free notification.
      ExpectScriptGoneAfter(
          kind, *element, script, [&] { delete script; }, "of another owner");
    }
    {
      vcl::TForm form;
      TWlVisibleComponent* element = kind.make().release();
      form.InsertComponent(std::unique_ptr<TWlVisibleComponent>(element));
      TWlJavascript* script = MakeScript("gone").release();
      form.InsertComponent(std::unique_ptr<TWlJavascript>(script));
      ExpectScriptGoneAfter(
          kind, *element, script, [&] { delete script; }, "of the same owner");
    }
  }
}

// The element dies first while the script lives on in dataModule. The script must still answer
// with its function name afterwards.
TEST(WlCustomInputComponent, ElementDestroyedBeforeItsScript) {
  for (const Kind& kind : Kinds()) {
    vcl::TForm dataModule;
    TWlJavascript* script = MakeScript("stays").release();
    dataModule.InsertComponent(std::unique_ptr<TWlJavascript>(script));
    {
      auto element = kind.make();
      for (TWlScriptInvoker* invoker : kind.invokers(*element)) invoker->setScript(script);
    }
    EXPECT_EQ(script->getScriptFunctionName(), "stays") << kind.name;
  }
}

// RemoveComponent hands each component to a unique_ptr, so both scripts stay alive; only leaving
// the owner is tested, not destruction.
TEST(WlCustomInputComponent, RemovalNotificationClearsOnlyTheVerificationScript) {
  vcl::TForm form;
  auto* field = vcl::Create<TWlTextInputField>(&form);
  auto* verify = vcl::Create<TWlJavascript>(&form);
  auto* other = vcl::Create<TWlJavascript>(&form);
  field->JSVerifyInput().setScript(verify);
  field->JSOnBlur().setScript(verify);

  // Another component leaving the owner changes nothing.
  std::unique_ptr<vcl::TComponent> removedOther = form.RemoveComponent(other);
  // A different component leaving the owner must not clear a reference to verify.
  EXPECT_EQ(field->JSVerifyInput().getScript(), verify);

  // The verification script leaving its owner (still alive) clears only that reference.
  std::unique_ptr<vcl::TComponent> removedVerify = form.RemoveComponent(verify);
  // Only the verification invoker is cleared. JSOnBlur still points at the same live script, so
  // the removal notification does not reach every invoker.
  EXPECT_EQ(field->JSVerifyInput().getScript(), nullptr);
  EXPECT_EQ(field->JSOnBlur().getScript(), verify);
}

}  // namespace
}  // namespace webloom
