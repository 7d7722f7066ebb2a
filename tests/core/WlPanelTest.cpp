/*
 * Checks how TWlPanel writes its children as one table. Column and row sizes are the gaps between
 * the children's edges, and the panel's snippets frame the table. Nested panels become the content
 * of a cell. A transparent element reports the colour of its nearest coloured parent, and put
 * events nest from the outer container inward.
 */
#include <gtest/gtest.h>

#include "WlLayoutFixtures.h"
#include "webloom/core/WlPanel.h"

namespace webloom {
namespace {

using wltest::LogPuts;
using wltest::Place;
using wltest::TFixedElement;

// Opening tag shared by every table row.
const std::string kRow = "<TR VALIGN=\"top\" ALIGN=\"left\">";

// A child at (5, 5) sized 50 x 20 in a 100 x 50 panel gives columns 5, 50 and 45, and rows 5, 20
// and 25. The child's own row holds a spacer cell and its content. The last row spans two columns.
TEST(TWlPanel, WritesSnippetsAroundItsTable) {
  TWlPanel panel;
  panel.SetBounds(1, 1, 100, 50);
  panel.SetBackGroundColor(0x00C0C0C0);
  panel.SetHTMLBefore(vcl::TStringList({"<!-- p -->"}));
  TFixedElement child("Hi");
  Place(child, panel, 5, 5, 50, 20);
  EXPECT_EQ(panel.put(nullptr),
            " <!-- p --><TABLE BGCOLOR=\"#C0C0C0\" BORDER=0 CELLSPACING=0 CELLPADDING=0 "
            "WIDTH=100>" +
                kRow +
                "<TD HEIGHT=5 WIDTH=5 ></TD><TD HEIGHT=5 WIDTH=50 ></TD><TD HEIGHT=5 WIDTH=45 "
                "></TD><TD></TD></TR>" +
                kRow + "<TD HEIGHT=20 ></TD><TD  HEIGHT=20    >Hi</TD></TR>" + kRow +
                "<TD HEIGHT=25 ></TD><TD COLSPAN=2></TD></TR></TABLE>");

  // Inside comes after the table's opening tag, and After after its closing tag, each with a
  // leading space.
  panel.SetHTMLInside(vcl::TStringList({"<CAPTION>c</CAPTION>"}));
  panel.SetHTMLAfter(vcl::TStringList({"<!-- end -->"}));
  std::string html = panel.put(nullptr);
  EXPECT_NE(html.find("WIDTH=100> <CAPTION>c</CAPTION>" + kRow), std::string::npos) << html;
  EXPECT_TRUE(html.ends_with("</TABLE> <!-- end -->")) << html;
}

// A default panel is 300 x 300 and transparent, so its table has no BGCOLOR.
TEST(TWlPanel, EmptyTransparentPanel) {
  TWlPanel panel;
  EXPECT_EQ(panel.put(nullptr), "<TABLE BORDER=0 CELLSPACING=0 CELLPADDING=0 WIDTH=300>" + kRow +
                                    "<TD HEIGHT=300 WIDTH=300 ></TD><TD></TD></TR></TABLE>");
}

// A transparent panel inside a coloured one, with a text element inside it.
struct NestedPanels {
  // Only the outer panel has a colour; middle and inner stay transparent.
  NestedPanels() {
    outer.SetBounds(1, 1, 200, 100);
    outer.SetBackGroundColor(0x00FF0000);
    Place(middle, outer, 10, 10, 150, 80);
    Place(inner, middle, 10, 10, 100, 50);
    Place(text, inner, 10, 10, 50, 20);
    inner.SetHTMLBefore(vcl::TStringList({"<!--b-->"}));
    inner.SetHTMLAfter(vcl::TStringList({"<!--a-->"}));
  }
  TWlPanel outer, middle, inner;
  TFixedElement text{"T"};
};

TEST(TWlPanel, NestedPanelIsTheContentOfItsCell) {
  NestedPanels n;
  std::string innerHtml = n.inner.put(nullptr);
  EXPECT_TRUE(innerHtml.starts_with(" <!--b--><TABLE ")) << innerHtml;
  EXPECT_TRUE(innerHtml.ends_with("</TABLE> <!--a-->")) << innerHtml;
  std::string middleHtml = n.middle.put(nullptr);
  // The inner panel's full HTML, snippets included, is the content of its cell. The cell height is
  // the child's height of 50.
  EXPECT_NE(middleHtml.find("<TD  HEIGHT=50    >" + innerHtml + "</TD>"), std::string::npos)
      << middleHtml;
  std::string outerHtml = n.outer.put(nullptr);
  EXPECT_NE(outerHtml.find("<TD  HEIGHT=80    >" + middleHtml + "</TD>"), std::string::npos)
      << outerHtml;
  // When find and rfind agree, BGCOLOR occurs at most once.
  EXPECT_EQ(outerHtml.find("BGCOLOR"), outerHtml.rfind("BGCOLOR"))
      << "only the coloured panel's own table carries a colour: " << outerHtml;
}

// A transparent element reports the colour of the nearest coloured ancestor, here two levels up
// for inner and three for text. It still reports itself as transparent.
TEST(TWlPanel, ColourClimbsTheChainOfTransparentParents) {
  NestedPanels n;
  EXPECT_EQ(n.text.GetBackGroundColor(), 0x00FF0000);
  EXPECT_TRUE(n.text.IsBackgroundTransparent());
  EXPECT_EQ(n.inner.GetBackGroundColor(), 0x00FF0000);
  EXPECT_TRUE(n.inner.IsBackgroundTransparent());
}

TEST(TWlPanel, PutEventsOfNestedContainersEncloseTheirChildren) {
  NestedPanels n;
  std::vector<std::string> log;
  LogPuts(n.outer, log, "outer");
  LogPuts(n.middle, log, "middle");
  LogPuts(n.inner, log, "inner");
  LogPuts(n.text, log, "text");
  // Only the outer put is called; each nested container raises its events around those of its
  // children.
  n.outer.put(nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"outer<", "middle<", "inner<", "text<", "text>",
                                           "inner>", "middle>", "outer>"}));
}

}  // namespace
}  // namespace webloom
