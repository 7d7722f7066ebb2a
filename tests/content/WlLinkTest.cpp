// Tests of TWlLink: anchor attributes, linked text, script list and copying.
#include <gtest/gtest.h>

#include <memory>

#include "ContentTestSupport.h"
#include "webloom/content/WlLink.h"
#include "webloom/vcl/Form.h"

namespace webloom {
namespace {

using wltest::MakeScript;

class WlLinkTest : public ::testing::Test {
 protected:
  vcl::TForm form;
  TWlLink link{&form};
};

TEST_F(WlLinkTest, LinkedTextExamples) {
  TWlJavascript* hi = MakeScript(&form, "hi");
  struct Case {
    const char* label;
    bool mouseOver;
    std::string target, colour, expected;
  };
  for (
      const Case& c : std::vector<Case>{
          {"plain", false, "", "", R"x(<A HREF="a.html"   >Hi</A>)x"},
          {"colour", false, "", "FF0000",
           R"x(<A HREF="a.html"   ><font color=#FF0000>Hi</font></A>)x"},
          {"script, target, colour", true, "main", "FF0000",
           R"x(<A HREF="a.html" onMouseOver="hi()"   target="main"><font color=#FF0000>Hi</font></A>)x"},
      }) {
    TWlLink l(&form);
    l.SetURL("a.html");
    l.SetTarget(c.target);
    if (c.mouseOver) l.JSOnMouseOver().setScript(hi);
    EXPECT_EQ(l.CreateLinkedText("Hi", c.colour), c.expected) << c.label;
  }
}

TEST_F(WlLinkTest, CreateHREFKeepsTheSeparatingBlanks) {
  TWlJavascript* go = MakeScript(&form, "go");
  struct Case {
    const char* label;
    std::string url, target;
    bool click;
    std::string expected;
  };
  for (const Case& c : std::vector<Case>{
           {"address only", "a.html", "", false, R"x(HREF="a.html"   )x"},
           {"with target", "a.html", "_blank", false, R"x(HREF="a.html"    target="_blank")x"},
           {"only onClick", "a.html", "", true, R"x(HREF="a.html"   onClick="go()")x"},
           {"empty URL", "", "", false, R"x(HREF=""   )x"},
           {"target with blank and quote", "x", "a \"b", false, "HREF=\"x\"    target=\"a \"b\""},
       }) {
    TWlLink l(&form);
    l.SetURL(c.url);
    l.SetTarget(c.target);
    if (c.click) l.JSOnClick().setScript(go);
    EXPECT_EQ(l.CreateHREF(), c.expected) << c.label;
  }
}

TEST_F(WlLinkTest, EmptyURLReturnsTextUnchangedWhateverElseIsSet) {
  TWlJavascript* go = MakeScript(&form, "go");
  link.SetTarget("main");
  link.JSOnMouseOver().setScript(go);
  link.JSOnMouseOut().setScript(go);
  link.JSOnClick().setScript(go);
  EXPECT_EQ(link.CreateLinkedText("<B>Hi</B>", "FF0000"), "<B>Hi</B>");
  EXPECT_EQ(link.CreateLinkedText("", ""), "");
}

TEST_F(WlLinkTest, ScriptListInEventOrderWithoutRepetition) {
  EXPECT_EQ(link.ScriptList()->numberOfScripts(), 0);

  TWlJavascript* a = MakeScript(&form, "a");
  TWlJavascript* b = MakeScript(&form, "b");
  link.JSOnClick().setScript(a);
  link.JSOnMouseOver().setScript(b);
  auto list = link.ScriptList();
  ASSERT_EQ(list->numberOfScripts(), 2);
  EXPECT_EQ(list->GetScript(0), b);
  EXPECT_EQ(list->GetScript(1), a);

  link.JSOnMouseOut().setScript(a);
  link.JSOnMouseOver().setScript(a);
  list = link.ScriptList();
  ASSERT_EQ(list->numberOfScripts(), 1);
  EXPECT_EQ(list->GetScript(0), a);
}

TEST_F(WlLinkTest, InvokersBelongToTheOwningComponent) {
  EXPECT_EQ(link.OwningComponent(), &form);
  EXPECT_EQ(link.JSOnMouseOver().OwningComponent(), &form);
  EXPECT_EQ(link.JSOnMouseOut().OwningComponent(), &form);
  EXPECT_EQ(link.JSOnClick().OwningComponent(), &form);
}

TEST_F(WlLinkTest, AssigningCopiesIntoTheOwnedObjects) {
  TWlJavascript* go = MakeScript(&form, "go");
  vcl::TForm otherOwner;
  auto source = std::make_unique<TWlLink>(&otherOwner);
  source->SetURL("b.html");
  source->SetTarget("top");
  source->JSOnClick().setScript(go);
  source->JSOnClick().setParameterlist(vcl::TStringList({"1"}));

  TWlScriptInvoker* ownClick = &link.JSOnClick();
  link.Assign(*source);
  source.reset();  // the copy must not depend on the source

  EXPECT_EQ(&link.JSOnClick(), ownClick);
  EXPECT_EQ(link.JSOnClick().OwningComponent(), &form);
  EXPECT_EQ(link.CreateHREF(), R"x(HREF="b.html"   onClick="go(1)" target="top")x");

  TWlScriptInvoker invoker(&otherOwner);
  invoker.setScript(go);
  link.SetJSOnMouseOut(invoker);
  EXPECT_EQ(link.JSOnMouseOut().getScript(), go);
  EXPECT_EQ(link.JSOnMouseOut().OwningComponent(), &form);

  link.Assign(link);  // self-assignment keeps everything
  EXPECT_EQ(link.URL(), "b.html");
}

TEST_F(WlLinkTest, DestroyedScriptLeavesEveryInvokerWithoutScript) {
  vcl::TForm scriptForm;  // a script on another form
  TWlJavascript* go = MakeScript(&scriptForm, "go");
  link.SetURL("a.html");
  link.JSOnMouseOver().setScript(go);
  link.JSOnMouseOut().setScript(go);
  link.JSOnClick().setScript(go);
  wltest::Destroy(go);

  EXPECT_EQ(link.JSOnClick().getScript(), nullptr);
  EXPECT_EQ(link.ScriptList()->numberOfScripts(), 0);
  EXPECT_EQ(link.CreateLinkedText("Hi", ""), R"x(<A HREF="a.html"   >Hi</A>)x");
}

}  // namespace
}  // namespace webloom
