// Tests of the text element: FONT and style-sheet output, line breaks, links, font.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ContentTestSupport.h"
#include "webloom/content/WlText.h"
#include "webloom/core/WlVisibleComponent.h"
#include "webloom/style/WlOptimizer.h"
#include "webloom/vcl/Exception.h"
#include "webloom/vcl/Form.h"

namespace webloom {
namespace {

using wltest::Destroy;
using wltest::MakeScript;

constexpr const char* kFontTag = R"(<FONT SIZE="2" FACE="ARIAL,SYSTEM" COLOR="000000" >)";

class WlTextTest : public ::testing::Test {
 protected:
  WlTextTest() {
    text = vcl::Create<TWlText>(&form);
    text->SetParent(&form);
  }
  void SetLines(std::vector<std::string> lines) {
    text->WriteText(vcl::TStringList(std::move(lines)));
  }

  vcl::TForm form;
  TWlText* text;
};

TEST_F(WlTextTest, ConstructorValues) {
  EXPECT_EQ(text->Width(), 70);
  EXPECT_EQ(text->Height(), 20);
  EXPECT_EQ(text->Align(), taLeft);
  EXPECT_TRUE(text->AutoLineBreak());
  EXPECT_EQ(text->readText().Count(), 0);
  EXPECT_EQ(text->getLink(), "");
  EXPECT_EQ(text->HyperLink().Target(), "");
  EXPECT_EQ(text->HyperLink().JSOnClick().OwningComponent(), text);
  const TWlFont& font = text->GetFont();
  EXPECT_EQ(font.PrimaryFont(), "ARIAL");
  EXPECT_EQ(font.SecondaryFonts(), "SYSTEM");
  EXPECT_EQ(font.GetFontSize(), 2);
  EXPECT_EQ(font.Color(), 0);
  EXPECT_FALSE(font.Bold() || font.Italic() || font.Underline() || font.Strikeout());
  EXPECT_TRUE(text->IsBackgroundTransparent());
  EXPECT_TRUE(text->CSSClass.empty());
}

TEST_F(WlTextTest, FontForm) {
  struct Case {
    const char* label;
    std::vector<std::string> lines;
    bool autoLineBreak;
    std::string expected;
  };
  const std::string tag = kFontTag;
  for (const Case& c : std::vector<Case>{
           {"example", {"Hello", "World"}, true, tag + "Hello<br>World<br></FONT>"},
           {"no line breaks", {"Hello", "World"}, false, tag + "HelloWorld</FONT>"},
           {"no lines", {}, true, tag + "</FONT>"},
           {"one line", {"x"}, true, tag + "x<br></FONT>"},
           {"markup unchanged", {"<B>x</B> & <y"}, false, tag + "<B>x</B> & <y</FONT>"},
       }) {
    SetLines(c.lines);
    text->SetAutoLineBreak(c.autoLineBreak);
    EXPECT_EQ(text->put(nullptr), c.expected) << c.label;
  }
}

TEST_F(WlTextTest, LinkedTextExample) {
  SetLines({"Hello", "World"});
  text->SetLink("a.html");
  EXPECT_EQ(text->put(nullptr), std::string(R"(<A HREF="a.html"   ><font color=#000000>)") +
                                    kFontTag + "Hello<br>World<br></FONT></font></A>");
}

TEST_F(WlTextTest, AnchorEnclosesTheSnippets) {
  SetLines({"Hi"});
  text->SetHTMLBefore(vcl::TStringList({"<P>"}));
  text->SetHTMLInside(vcl::TStringList({"<SUP>1</SUP>"}));
  text->SetHTMLAfter(vcl::TStringList({"</P>"}));
  text->GetFont().SetColor(vcl::clRed);
  text->SetLink("a.html");
  EXPECT_EQ(text->put(nullptr),
            R"(<A HREF="a.html"   ><font color=#FF0000> <P><FONT SIZE="2" FACE="ARIAL,SYSTEM" )"
            R"(COLOR="FF0000" >Hi<br></FONT> <SUP>1</SUP> </P></font></A>)");
}

TEST_F(WlTextTest, FontWithoutColourUnderALinkWritesTheMarkersLowBits) {
  // The FONT tag has no COLOR, while the anchor's font element carries FFFFFF.
  SetLines({"Hi"});
  text->GetFont().SetColor(vcl::clNone);
  text->SetLink("a.html");
  EXPECT_EQ(text->put(nullptr),
            R"(<A HREF="a.html"   ><font color=#FFFFFF><FONT SIZE="2" FACE="ARIAL,SYSTEM"  >)"
            R"(Hi<br></FONT></font></A>)");
}

TEST_F(WlTextTest, TargetAndScriptsOfTheHyperLink) {
  TWlJavascript* over = MakeScript(&form, "over");
  TWlJavascript* click = MakeScript(&form, "click");
  SetLines({"Hi"});
  text->SetLink("a.html");
  text->HyperLink().SetTarget("main");
  text->HyperLink().JSOnMouseOver().setScript(over);
  text->HyperLink().JSOnClick().setScript(click);
  EXPECT_EQ(text->put(nullptr),
            R"x(<A HREF="a.html" onMouseOver="over()"  onClick="click()" target="main">)x"
            R"x(<font color=#000000>)x" +
                std::string(kFontTag) + "Hi<br></FONT></font></A>");
  auto list = text->ScriptList();
  ASSERT_EQ(list->numberOfScripts(), 2);
  EXPECT_EQ(list->GetScript(0), over);
  EXPECT_EQ(list->GetScript(1), click);
}

TEST_F(WlTextTest, LinkAndHyperLinkURLAreOneValue) {
  text->SetLink("a.html");
  EXPECT_EQ(text->HyperLink().URL(), "a.html");
  text->HyperLink().SetURL("b.html");
  EXPECT_EQ(text->getLink(), "b.html");
  text->SetLink("");
  SetLines({"x"});
  EXPECT_EQ(text->put(nullptr), std::string(kFontTag) + "x<br></FONT>");
}

TEST_F(WlTextTest, StyleSheetModeHandsTheClassToTheCell) {
  TWlOptimizer optimizer;
  ASSERT_TRUE(optimizer.getUseCSS());
  SetLines({"Hello", "World"});
  text->SetLink("a.html");
  EXPECT_EQ(text->put(&optimizer),
            R"(<A HREF="a.html"   ><font color=#000000>Hello<br>World<br></font></A>)");
  EXPECT_EQ(text->CSSClass, "T0");

  // The class stands for font, effective background colour and alignment.
  auto* other = vcl::Create<TWlText>(&form);
  other->SetParent(&form);
  EXPECT_EQ(other->put(&optimizer), "");
  EXPECT_EQ(other->CSSClass, "T0");
  other->SetAlign(taRight);
  other->put(&optimizer);
  EXPECT_EQ(other->CSSClass, "T1");
  ASSERT_EQ(optimizer.ClassCount(), 2);
  EXPECT_EQ(optimizer.ClassItem(1).Alignment(), taRight);

  TWlVisibleComponent panel;  // a coloured container the text inherits its colour from
  panel.SetContainer(true);
  panel.SetBackGroundColor(vcl::clYellow);
  other->SetParent(&panel);
  other->put(&optimizer);
  EXPECT_EQ(other->CSSClass, "T2");
  EXPECT_EQ(optimizer.ClassItem(2).BackGroundColor(), vcl::clYellow);
  other->SetParent(&form);
}

TEST_F(WlTextTest, FontFormLeavesCSSClassAlone) {
  TWlOptimizer optimizer;
  optimizer.setUseCSS(false);
  SetLines({"x"});
  text->CSSClass = "earlier";
  for (TWlCustomOptimizer* o :
       {static_cast<TWlCustomOptimizer*>(&optimizer), static_cast<TWlCustomOptimizer*>(nullptr)}) {
    EXPECT_EQ(text->put(o), std::string(kFontTag) + "x<br></FONT>");
    EXPECT_EQ(text->CSSClass, "earlier");
  }
  EXPECT_EQ(optimizer.ClassCount(), 0);
}

TEST_F(WlTextTest, PutEventsFrameTheOutput) {
  std::vector<std::string> events;
  text->OnBeforePut = [&](vcl::TObject* sender) {
    EXPECT_EQ(sender, text);
    events.push_back("before");
    text->SetLink("late.html");
  };
  text->OnAfterPut = [&](vcl::TObject*) { events.push_back("after"); };
  EXPECT_EQ(text->put(nullptr).rfind(R"(<A HREF="late.html")", 0), 0u);
  EXPECT_EQ(events, (std::vector<std::string>{"before", "after"}));
}

TEST_F(WlTextTest, ChangesRedrawOnlyWhileDesigning) {
  struct Case {
    const char* label;
    std::function<void()> change;
  };
  const std::vector<Case> cases{
      {"font property", [&] { text->GetFont().SetBold(true); }},
      {"text lines", [&] { SetLines({"x"}); }},
      {"link", [&] { text->SetLink("a.html"); }},
      {"align", [&] { text->SetAlign(taCenter); }},
      {"font copied in", [&] { text->SetFont(TWlFont()); }},
  };
  for (const Case& c : cases) {
    const int before = text->RedrawRequests();
    c.change();
    EXPECT_EQ(text->RedrawRequests(), before) << c.label << " at run time";
  }
  form.SetDesigning(true);
  for (const Case& c : cases) {
    const int before = text->RedrawRequests();
    c.change();
    EXPECT_GT(text->RedrawRequests(), before) << c.label << " in the designer";
  }
}

TEST_F(WlTextTest, SetFontCopiesAndNeverHooksTheCallersFont) {
  auto given = std::make_unique<TWlFont>();
  int givenChanges = 0;
  given->OnChanged = [&](vcl::TObject*) { ++givenChanges; };
  given->SetPrimaryFont("Verdana");
  given->SetSecondaryFonts("");
  given->SetFontSize(4);
  given->SetColor(vcl::clNone);
  given->SetItalic(true);
  givenChanges = 0;

  TWlFont* own = &text->GetFont();
  text->SetFont(*given);
  EXPECT_EQ(&text->GetFont(), own);
  EXPECT_TRUE(text->GetFont().isEqual(*given));
  given->SetBold(true);  // still the caller's handler, and no effect on the text
  EXPECT_EQ(givenChanges, 1);
  EXPECT_FALSE(text->GetFont().Bold());
  given.reset();

  SetLines({"x"});
  EXPECT_EQ(text->put(nullptr), R"(<FONT SIZE="4" FACE="Verdana"  ><I>x<br></I></FONT>)");

  form.SetDesigning(true);  // the text's own handler is still installed
  const int before = text->RedrawRequests();
  text->GetFont().SetUnderline(true);
  EXPECT_EQ(text->RedrawRequests(), before + 1);

  text->SetFont(text->GetFont());  // its own font: nothing changes
  EXPECT_TRUE(text->GetFont().Underline());
}

TEST_F(WlTextTest, SetHyperLinkCopiesIntoTheOwnedLink) {
  TWlJavascript* go = MakeScript(&form, "go");
  TWlLink* own = &text->HyperLink();
  {
    TWlLink given(&form);
    given.SetURL("a.html");
    given.JSOnClick().setScript(go);
    text->SetHyperLink(given);
  }
  EXPECT_EQ(&text->HyperLink(), own);
  EXPECT_EQ(text->getLink(), "a.html");
  EXPECT_EQ(text->HyperLink().JSOnClick().OwningComponent(), text);
  EXPECT_EQ(text->ScriptList()->GetScript(0), go);
}

TEST_F(WlTextTest, DestroyedScriptIsNoLongerUsed) {
  vcl::TForm scriptForm;
  TWlJavascript* go = MakeScript(&scriptForm, "go");
  text->SetLink("a.html");
  text->HyperLink().JSOnClick().setScript(go);
  Destroy(go);
  EXPECT_EQ(text->ScriptList()->numberOfScripts(), 0);
  EXPECT_EQ(text->put(nullptr).find("onClick"), std::string::npos);
  Destroy(text);
}

TEST_F(WlTextTest, RefusesChildren) {
  auto* other = vcl::Create<TWlText>(&form);
  try {
    other->SetParent(text);
    ADD_FAILURE() << "accepted";
  } catch (const vcl::Exception& e) {
    EXPECT_EQ(e.Message(), "Cannot place component in a non-container");
  }
  EXPECT_EQ(text->ControlCount(), 0);
}

TEST_F(WlTextTest, ReadTextIsTheOwnedListAndWriteTextCopies) {
  vcl::TStringList lines({"a"});
  text->WriteText(lines);
  lines.Add("b");
  EXPECT_EQ(text->readText().Count(), 1);
  text->readText().Add("c");
  SetLines(text->readText().Lines());
  EXPECT_EQ(text->put(nullptr), std::string(kFontTag) + "a<br>c<br></FONT>");
}

}  // namespace
}  // namespace webloom
