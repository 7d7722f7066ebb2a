/*
 * Checks the whole document that TWlPage::put writes. A fixed head holds the title, meta lines,
 * the generator tag and one script block. The body tag carries colours and load or unload calls.
 * The layout table takes the page's size. Cases cover snippets, centering, background, merged
 * script lists, the style sheet an optimizer adds, and the order of put events.
 */
#include <gtest/gtest.h>

#include "WlLayoutFixtures.h"
#include "webloom/content/WlText.h"
#include "webloom/core/WlPage.h"
#include "webloom/core/WlPanel.h"
#include "webloom/scripts/WlJavascript.h"
#include "webloom/style/WlOptimizer.h"
#include "webloom/vcl/Form.h"

namespace webloom {
namespace {

using wltest::LogPuts;
using wltest::Place;
using wltest::TFixedElement;

// Pieces of the document for a page titled "Home" with default settings; the expected strings are
// built by joining them.
constexpr char kHead[] =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\"><HTML><HEAD><TITLE>Home</TITLE>";
constexpr char kGenerator[] = "<META NAME=\"Generator\" CONTENT=\"Tarnwick WebLoom (C)\">";
constexpr char kEmptyScripts[] = "<script language=\"JavaScript\">\r\n</script>";
constexpr char kBody[] =
    "<BODY BGCOLOR=\"#FFFFFF\" LINK=\"#000000\" VLINK=\"000000\" TEXT=\"000000\"  >";
// An empty 500 x 300 page lays out as one row: a cell with the page's full size, then an empty
// cell.
constexpr char kTable[] =
    "<TABLE BGCOLOR=\"#FFFFFF\" BORDER=0 CELLSPACING=0 CELLPADDING=0 WIDTH=500>"
    "<TR VALIGN=\"top\" ALIGN=\"left\"><TD HEIGHT=300 WIDTH=500 ></TD><TD></TD></TR></TABLE>";

// The form owns the page and every script made by Script, so nothing is freed by hand.
class WlPageTest : public ::testing::Test {
 protected:
  WlPageTest() {
    page = vcl::Create<TWlPage>(&form);
    page->SetParent(&form);
    // The title must match the one written into kHead.
    page->SetPageTitle("Home");
  }
  // Adds to the form a script whose text is an empty function with the given name, written as two
  // lines.
  TWlJavascript* Script(const std::string& function) {
    auto* script = vcl::Create<TWlJavascript>(&form);
    script->script().Add("function " + function + "() {");
    script->script().Add("}");
    return script;
  }
  vcl::TForm form;
  TWlPage* page;
};

TEST_F(WlPageTest, FreshPageIsTheWrittenDocument) {
  // A null optimizer writes no style sheet; the script block is written even when empty.
  EXPECT_EQ(page->put(nullptr), std::string(kHead) + kGenerator + kEmptyScripts + "</HEAD>" +
                                    kBody + kTable + "</BODY></HTML>");
}

TEST_F(WlPageTest, ConstructorValues) {
  EXPECT_EQ(page->Left(), 0);
  EXPECT_EQ(page->Top(), 0);
  EXPECT_EQ(page->Width(), 500);
  EXPECT_EQ(page->Height(), 300);
  EXPECT_EQ(page->GetBackGroundColor(), vcl::clWhite);
  EXPECT_FALSE(page->CenterContents());
  // SetBounds keeps a negative Left as given.
  page->SetBounds(-5, 0, 500, 300);
  EXPECT_EQ(page->Left(), -5);
  EXPECT_EQ(page->Top(), 0);
}

TEST_F(WlPageTest, DocumentPieces) {
  struct Case {
    std::string name;
    std::function<void(TWlPage&)> setup;
    std::string expected;
  };
  // Each case builds its own form and page, so one case's settings cannot leak into the next.
  for (const Case& c : std::vector<Case>{
           {"centered", [](TWlPage& p) { p.SetCenterContents(true); },
            std::string(kHead) + kGenerator + kEmptyScripts + "</HEAD>" + kBody + "<center>" +
                kTable + "</center></BODY></HTML>"},
           {"background image", [](TWlPage& p) { p.SetBackGroundImage("bg.gif"); },
            std::string(kHead) + kGenerator + kEmptyScripts + "</HEAD>" +
                "<BODY BGCOLOR=\"#FFFFFF\" LINK=\"#000000\" VLINK=\"000000\" TEXT=\"000000\" "
                "BACKGROUND=\"bg.gif\"  >" +
                kTable + "</BODY></HTML>"},
           {"meta and script lines",
            [](TWlPage& p) {
              // Each meta line becomes a META tag ahead of the generator tag, while script lines
              // are copied with a trailing space ahead of the script block.
              p.SetMetaTags(vcl::TStringList({"NAME=\"robots\" CONTENT=\"noindex\""}));
              p.SetScripts(vcl::TStringList({"<SCRIPT SRC=a.js></SCRIPT>", "<!-- x -->"}));
            },
            std::string(kHead) + "<META NAME=\"robots\" CONTENT=\"noindex\">" + kGenerator +
                "<SCRIPT SRC=a.js></SCRIPT> <!-- x --> " + kEmptyScripts + "</HEAD>" + kBody +
                kTable + "</BODY></HTML>"},
           {"snippets",
            [](TWlPage& p) {
              // Before comes first in the document, Inside follows the table's opening tag, and
              // After follows HTML's closing tag; each snippet gets a leading space.
              p.SetHTMLBefore(vcl::TStringList({"<!-- b -->"}));
              p.SetHTMLInside(vcl::TStringList({"<CAPTION>c</CAPTION>"}));
              p.SetHTMLAfter(vcl::TStringList({"<!-- a -->"}));
            },
            std::string(" <!-- b -->") + kHead + kGenerator + kEmptyScripts + "</HEAD>" + kBody +
                "<TABLE BGCOLOR=\"#FFFFFF\" BORDER=0 CELLSPACING=0 CELLPADDING=0 WIDTH=500> "
                "<CAPTION>c</CAPTION><TR VALIGN=\"top\" ALIGN=\"left\"><TD HEIGHT=300 WIDTH=500 "
                "></TD><TD></TD></TR></TABLE></BODY></HTML> <!-- a -->"},
           {"colours and a transparent page",
            [](TWlPage& p) {
              p.SetLinkColor(vcl::clRed);
              p.SetVLinkColor(vcl::clBlue);
              // 0x00336699 is written as 996633, the low byte first, the same order that turns
              // clRed into FF0000.
              p.SetDefaultTextColor(0x00336699);
              // clNone drops BGCOLOR from the table only; the body tag still writes white.
              p.SetBackGroundColor(vcl::clNone);
            },
            std::string(kHead) + kGenerator + kEmptyScripts + "</HEAD>" +
                "<BODY BGCOLOR=\"#FFFFFF\" LINK=\"#FF0000\" VLINK=\"0000FF\" TEXT=\"996633\"  >"
                "<TABLE BORDER=0 CELLSPACING=0 CELLPADDING=0 WIDTH=500><TR VALIGN=\"top\" "
                "ALIGN=\"left\"><TD HEIGHT=300 WIDTH=500 ></TD><TD></TD></TR></TABLE>"
                "</BODY></HTML>"},
       }) {
    vcl::TForm form;
    auto* fresh = vcl::Create<TWlPage>(&form);
    fresh->SetParent(&form);
    fresh->SetPageTitle("Home");
    c.setup(*fresh);
    EXPECT_EQ(fresh->put(nullptr), c.expected) << c.name;
  }
}

// The load script depends on helper, so helper is written first. All three functions share one
// script block. The body calls each function by name, and the unload call passes its parameter as
// stop(1).
TEST_F(WlPageTest, LoadAndUnloadScriptsAndTheScriptBlock) {
  TWlJavascript* helper = Script("helper");
  TWlJavascript* load = Script("start");
  load->DependList().Add()->setScript(helper);
  TWlJavascript* unload = Script("stop");
  page->JSOnLoad().setScript(load);
  page->JSOnUnload().setScript(unload);
  page->JSOnUnload().getParameterlist().Add("1");
  const std::string html = page->put(nullptr);
  EXPECT_NE(html.find("<script language=\"JavaScript\">\r\nfunction helper() {\r\n}\r\n"
                      "function start() {\r\n}\r\nfunction stop() {\r\n}\r\n</script></HEAD>"),
            std::string::npos);
  EXPECT_NE(html.find("TEXT=\"000000\" onLoad=\"start()\" onUnload=\"stop(1)\">"),
            std::string::npos);
}

// The text's click script is reached through the panel, so scripts of nested children are
// collected. They come before the page's own load script, and the caller owns the returned list.
TEST_F(WlPageTest, ScriptListMergesChildrenBeforeTheOwnInvokers) {
  TWlJavascript* childScript = Script("c");
  TWlJavascript* load = Script("l");
  auto* panel = vcl::Create<TWlPanel>(&form);
  Place(*panel, *page, 10, 10, 100, 100);
  auto* text = vcl::Create<TWlText>(&form);
  Place(*text, *panel, 5, 5, 50, 20);
  text->SetLink("a.html");
  text->HyperLink().JSOnClick().setScript(childScript);
  page->JSOnLoad().setScript(load);
  // ScriptList hands back a new list that the caller owns.
  std::unique_ptr<TWlJavascriptlist> list = page->ScriptList();
  ASSERT_EQ(list->numberOfScripts(), 2);
  EXPECT_EQ(list->GetScript(0), childScript);
  EXPECT_EQ(list->GetScript(1), load);
}

TEST_F(WlPageTest, StyleSheetListsTheClassesOfTheBody) {
  auto* text = vcl::Create<TWlText>(&form);
  Place(*text, *page, 10, 10, 80, 20);
  text->WriteText(vcl::TStringList({"Hi"}));
  TWlOptimizer optimizer;
  // With an optimizer, the head gains a style block naming the class T0. The text's cell carries
  // that class.
  const std::string html = page->put(&optimizer);
  const auto style = html.find("<STYLE TYPE=\"text/css\" media=\"SCREEN\">");
  ASSERT_NE(style, std::string::npos);
  EXPECT_NE(html.find(".T0", style), std::string::npos);
  EXPECT_LT(html.find("</STYLE></HEAD>"), html.find("<BODY"));
  EXPECT_NE(html.find("<TD  HEIGHT=20    class=\"T0\" >Hi<br></TD>"), std::string::npos);

  // Turning CSS use off, or passing no optimizer, leaves the style block out entirely.
  optimizer.SetCSSuse(false);
  EXPECT_EQ(page->put(&optimizer).find("<STYLE"), std::string::npos);
  EXPECT_EQ(page->put(nullptr).find("<STYLE"), std::string::npos);
}

TEST_F(WlPageTest, PageEventsFrameTheChildrensEvents) {
  std::vector<std::string> log;
  // The lower element is placed first, but the output follows position from top to bottom, so
  // upper is written first.
  auto* lower = vcl::Create<TFixedElement>(&form, "b");
  auto* upper = vcl::Create<TFixedElement>(&form, "a");
  Place(*lower, *page, 10, 100, 10, 10);
  Place(*upper, *page, 10, 10, 10, 10);
  LogPuts(*page, log, "page");
  LogPuts(*lower, log, "lower");
  LogPuts(*upper, log, "upper");
  page->put(nullptr);
  EXPECT_EQ(log,
            (std::vector<std::string>{"page<", "upper<", "upper>", "lower<", "lower>", "page>"}));
}

}  // namespace
}  // namespace webloom
