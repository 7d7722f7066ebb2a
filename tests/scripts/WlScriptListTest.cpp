/*
 * Tests TWlJavascriptlist and TWlScriptInvoker. TWlJavascriptlist orders the scripts added to it
 * so each comes after the scripts it depends on, holds each script once, and writes them as one
 * JavaScript block. TWlScriptInvoker builds the call and the event attribute for one script from
 * its parameter list. Script builds a standalone script from its lines, and Order reads back each
 * listed script's first line, so one-letter scripts spell out the list's order.
 */
#include <gtest/gtest.h>

#include "webloom/scripts/WlJavascript.h"
#include "webloom/scripts/WlJavascriptList.h"
#include "webloom/scripts/WlScriptInvoker.h"
#include "webloom/vcl/Exception.h"
#include "webloom/vcl/Form.h"

namespace webloom {
namespace {

// The script has no owner; the returned unique_ptr frees it.
std::unique_ptr<TWlJavascript> Script(const std::vector<std::string>& lines) {
  auto script = std::make_unique<TWlJavascript>();
  for (const auto& line : lines) script->script().Add(line);
  return script;
}

std::string Order(const TWlJavascriptlist& list) {
  std::string order;
  // Only each script's first line is read, so every script used with Order needs at least one
  // line.
  for (int i = 0; i < list.numberOfScripts(); ++i) order += list.GetScript(i)->script()[0];
  return order;
}

TEST(WlJavascriptlist, DependenciesComeFirstAndOnce) {
  auto a = Script({"A"}), b = Script({"B"}), c = Script({"C"}), d = Script({"D"});
  a->DependList().Add()->setScript(b.get());
  a->DependList().Add()->setScript(c.get());
  b->DependList().Add()->setScript(c.get());
  TWlJavascriptlist list;
  list.AddScript(d.get());
  list.AddScript(a.get());
  list.AddScript(b.get());
  list.AddScript(nullptr);
  // D comes first because it needs nothing. A needs B and C, and B needs C, so C, B and A follow.
  // Adding B again adds nothing and null is skipped, giving "DCBA".
  EXPECT_EQ(Order(list), "DCBA");

  TWlJavascriptlist other;
  // AddList keeps the order. Adding a list to itself or adding an empty list changes nothing,
  // because scripts already held are not added again.
  other.AddList(list);
  other.AddList(other);
  TWlJavascriptlist empty;
  other.AddList(empty);
  EXPECT_EQ(Order(other), "DCBA");
  // Index 4 is one past the four scripts; an index out of range on either side throws EListError.
  EXPECT_THROW(list.GetScript(4), vcl::EListError);
  EXPECT_THROW(list.GetScript(-1), vcl::EListError);
}

TEST(WlJavascriptlist, LongDependencyChainsNeedNoCallStack) {
  // 100,000 scripts, each needing the next: one call frame per link would overflow the
  // stack. The chain is built from its head so that every cycle check is short.
  std::vector<std::unique_ptr<TWlJavascript>> chain;
  chain.reserve(100000);
  for (int i = 0; i < 100000; ++i) {
    chain.push_back(std::make_unique<TWlJavascript>());
    chain.back()->script().Add(std::to_string(i));
  }
  // Each script needs the next, so the whole chain comes in through its head.
  for (size_t i = 0; i + 1 < chain.size(); ++i)
    chain[i]->DependList().Add()->setScript(chain[i + 1].get());
  TWlJavascriptlist list;
  list.AddScript(chain.front().get());
  ASSERT_EQ(list.numberOfScripts(), 100000);
  // The deepest dependency comes first, so index k holds chain[99999−k]; for example, 50000 holds
  // chain[49999].
  EXPECT_EQ(list.GetScript(0), chain.back().get());
  EXPECT_EQ(list.GetScript(99999), chain.front().get());
  EXPECT_EQ(list.GetScript(50000), chain[49999].get());
}

TEST(WlJavascriptlist, PutWritesTheBlock) {
  auto one = Script({"function a() {", "", "}"});
  auto two = Script({"var x = \"<b>\";"});
  TWlJavascriptlist list;
  // An empty list still writes the opening and closing tags. Each script line below ends in \r\n,
  // empty lines are kept, and text such as <b> is written as it is.
  EXPECT_EQ(list.Put(), "<script language=\"JavaScript\">\r\n</script>");
  list.AddScript(one.get());
  list.AddScript(two.get());
  EXPECT_EQ(list.Put(),
            "<script language=\"JavaScript\">\r\nfunction a() {\r\n\r\n}\r\nvar x = "
            "\"<b>\";\r\n</script>");
}

TEST(WlScriptInvoker, CallsAndEventAttributes) {
  auto go = Script({"function go(a) {", "}"});
  auto check = Script({"function check(field) {"});
  auto nameless = Script({"var x;"});
  struct Case {
    TWlJavascript* script;
    std::vector<std::string> parameters;
    std::string field, call, event;
  };
  // GetScriptCall joins the parameters with commas after the function name. With no parameters it
  // passes the field's .value, and a single empty parameter counts as none. GetEventCall never
  // uses the field. A script without a function name gives an empty call inside the attribute, and
  // no script gives two empty strings.
  for (const Case& c : std::vector<Case>{
           {go.get(), {}, "", "go()", "onClick=\"go()\""},
           {go.get(), {"1", "2"}, "", "go(1,2)", "onClick=\"go(1,2)\""},
           {go.get(), {""}, "", "go()", "onClick=\"go()\""},
           {check.get(), {}, "email", "check(email.value)", "onClick=\"check()\""},
           {check.get(),
            {"this", "'x'"},
            "email",
            "check(this,'x')",
            "onClick=\"check(this,'x')\""},
           {nameless.get(), {"1"}, "f", "", "onClick=\"\""},
           {nullptr, {"1"}, "f", "", ""},
       }) {
    // The invoker is built with no element here.
    TWlScriptInvoker invoker(nullptr);
    invoker.setScript(c.script);
    invoker.setParameterlist(vcl::TStringList(c.parameters));
    EXPECT_EQ(invoker.GetScriptCall(c.field), c.call);
    EXPECT_EQ(invoker.GetEventCall("onClick"), c.event);
  }
}

/// Records the removals it is told about.
class Element : public vcl::TComponent {
 public:
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override {
    if (operation == vcl::TOperation::opRemove) Removed.push_back(component);
    // The base Notification still runs, so recording removals changes nothing else.
    vcl::TComponent::Notification(component, operation);
  }
  std::vector<vcl::TComponent*> Removed;
};

TEST(WlScriptInvoker, ScriptOnAnotherFormNotifiesTheElementAndIsDropped) {
  vcl::TForm form, otherForm;
  auto* element = vcl::Create<Element>(&form);
  auto* script = vcl::Create<TWlJavascript>(&otherForm);
  script->script().Add("function go() {");
  TWlScriptInvoker invoker(element);
  invoker.setScript(script);
  EXPECT_EQ(invoker.GetEventCall("onLoad"), "onLoad=\"go()\"");
  // Although the script sits on another form, deleting it notifies the element, and the invoker
  // drops it, so the event call turns empty.
  delete script;
  ASSERT_EQ(element->Removed.size(), 1u);
  EXPECT_EQ(invoker.getScript(), nullptr);
  EXPECT_EQ(invoker.GetEventCall("onLoad"), "");
}

TEST(WlScriptInvoker, AssignCopiesScriptAndParameters) {
  auto go = Script({"function go("});
  TWlScriptInvoker a(nullptr), b(nullptr);
  a.setScript(go.get());
  a.getParameterlist().Add("x");
  b.Assign(a);
  // Assign copies the parameters, so clearing a's list afterwards leaves b with "x".
  a.getParameterlist().Clear();
  EXPECT_EQ(b.GetScriptCall(""), "go(x)");
  go.reset();
  // b forgets the destroyed script, and its call becomes empty.
  EXPECT_EQ(b.GetScriptCall(""), "");
}

}  // namespace
}  // namespace webloom
