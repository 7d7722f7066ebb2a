#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>

#include "WlLayoutFixtures.h"
#include "webloom/core/WlContainer.h"
#include "webloom/core/WlLargeArray.h"
#include "webloom/core/WlPanel.h"
#include "webloom/scripts/WlJavascript.h"

namespace webloom {
namespace {

using wltest::LogPuts;
using wltest::Place;
using wltest::TBareElement;
using wltest::TFixedElement;

const std::string kOpen = "<TABLE BORDER=0 CELLSPACING=0 CELLPADDING=0 WIDTH=";
const std::string kRow = "<TR VALIGN=\"top\" ALIGN=\"left\">";

// ---------------------------------------------------------------------------------------
// The dense reference: the layout written cell by cell over a full TLargeArray grid,
// straight from its step-by-step description, on the same layout rectangles.

// A child that is no visible component writes an empty, unattributed cell.
std::string DenseCell(TWlComponent& c, std::int32_t height) {
  auto* v = dynamic_cast<TWlVisibleComponent*>(&c);
  auto span = [](const char* name, int n) {
    return n > 1 ? std::string(" ") + name + std::to_string(n) : std::string(" ");
  };
  std::string align = !v                       ? ""
                      : v->Align() == taRight  ? "ALIGN=\"right\""
                      : v->Align() == taCenter ? "ALIGN=\"center\""
                                               : "";
  std::string colour = !v || v->IsBackgroundTransparent()
                           ? ""
                           : "BGCOLOR=\"#" + WlMakeWebColor(v->GetBackGroundColor()) + "\"";
  std::string content = v ? v->put(nullptr) : "";
  std::string cls = !v || v->CSSClass.empty() ? "" : " class=\"" + v->CSSClass + "\"";
  return "<TD " + align + " HEIGHT=" + std::to_string(height) + span("ROWSPAN=", c.CalcRowSpan()) +
         span("COLSPAN=", c.CalcColSpan()) + " " + colour + cls + " >" + content + "</TD>";
}

std::string DenseTable(TWlCustomContainer& container) {
  std::vector<TWlComponent*> children;
  for (int i = 0; i < container.ControlCount(); ++i)
    if (auto* c = dynamic_cast<TWlComponent*>(container.Controls(i))) children.push_back(c);
  int right = std::max(container.Width(), 0), bottom = std::max(container.Height(), 0);
  for (TWlComponent* c : children) {
    right = std::max(right, WlLayoutRect(*c).Right);
    bottom = std::max(bottom, WlLayoutRect(*c).Bottom);
  }
  TWlScanList xs(XLISTTYPE), ys(YLISTTYPE);
  auto add = [](TWlScanList& list, TWlComponent* c, bool start, int p, int cross) {
    list.Add(std::make_unique<TWlScanListMember>(c, start, p, cross));
  };
  add(xs, nullptr, true, 0, 0);
  add(xs, nullptr, false, right, bottom);
  add(ys, nullptr, true, 0, 0);
  add(ys, nullptr, false, bottom, right);
  for (size_t k = children.size(); k-- > 0;) {
    TWlLayoutRect r = WlLayoutRect(*children[k]);
    add(xs, children[k], true, r.Left, r.Top);
    add(xs, children[k], false, r.Right, r.Bottom);
    add(ys, children[k], true, r.Top, r.Left);
    add(ys, children[k], false, r.Bottom, r.Right);
  }
  xs.Sort(ScanListSort);
  ys.Sort(ScanListSort);
  xs.NotifyComponents();
  ys.NotifyComponents();

  std::string html = container.IsBackgroundTransparent()
                         ? kOpen
                         : "<TABLE BGCOLOR=\"#" + WlMakeWebColor(container.GetBackGroundColor()) +
                               "\" BORDER=0 CELLSPACING=0 CELLPADDING=0 WIDTH=";
  html += std::to_string(container.Width()) + ">";

  auto bands = [](const TWlScanList& list) {
    std::vector<TWlSize> result;
    for (int b = 0; b + 1 < list.Count(); ++b)
      if (list.Items(b + 1).Position - list.Items(b).Position > 0)
        result.push_back({list.Items(b + 1).Position - list.Items(b).Position, false});
    return result;
  };
  std::vector<TWlSize> rows = bands(ys), columns = bands(xs);
  TLargeArray grid(static_cast<int>(columns.size()) + 1, static_cast<int>(rows.size()));
  for (TWlComponent* c : children) {
    for (int x = c->GridLeft; x < c->GridRight; ++x)
      for (int y = c->GridTop; y < c->GridBottom; ++y)
        grid.insert(x, y, std::make_unique<TWlGridInfo>(c, TWlGridInfo::Covered));
    auto* origin = dynamic_cast<TWlGridInfo*>(
        grid.extract(xs.GetElementPosition(c), ys.GetElementPosition(c)));
    if (!origin || origin->Component.Get() != c) {
      ADD_FAILURE() << "origin lookup missed the child's own top-left cell";
      return "";
    }
    origin->Kind = TWlGridInfo::Origin;
  }

  for (size_t r = 0; r < rows.size(); ++r) {
    html += kRow;
    bool first = true;
    int pending = 0;
    auto flush = [&] {
      if (pending > 1) html += "<TD COLSPAN=" + std::to_string(pending) + "></TD>";
      if (pending == 1) html += "<TD></TD>";
      pending = 0;
    };
    for (size_t i = 0; i < columns.size(); ++i) {
      std::string width = columns[i].Used ? "" : " WIDTH=" + std::to_string(columns[i].Size);
      auto* entry =
          dynamic_cast<TWlGridInfo*>(grid.extract(static_cast<int>(i), static_cast<int>(r)));
      if (!entry) {
        if (first || !columns[i].Used)
          html += "<TD HEIGHT=" + std::to_string(rows[r].Size) + width + " ></TD>";
        else
          ++pending;
        columns[i].Used = true;
      } else if (entry->Kind == TWlGridInfo::Origin) {
        flush();
        html += DenseCell(*entry->Component.Get(), rows[r].Size);
      } else {
        flush();
      }
      first = false;
    }
    if (pending > 1) html += "<TD COLSPAN=" + std::to_string(pending) + "></TD>";
    if (pending == 0) html += "<TD></TD>";
    html += "</TR>";
  }
  return html + "</TABLE>";
}

// Checks the table's shape: no two cells claim one grid slot, no span reaches past the
// last band, and each row accounts for every column except the algorithm's own end of
// row (one trailing "<TD></TD>" when nothing is pending, one unwritten last cell when a
// single empty cell is pending).
void ExpectWellFormed(const std::string& html) {
  std::vector<std::vector<std::string>> rows;
  for (size_t at = html.find("<TR"); at != std::string::npos; at = html.find("<TR", at + 1)) {
    size_t end = html.find("</TR>", at);
    rows.emplace_back();
    for (size_t td = html.find("<TD", at); td < end; td = html.find("<TD", td + 1))
      rows.back().push_back(html.substr(td, html.find('>', td) - td + 1));
  }
  if (rows.empty()) return;
  size_t columns = 0;
  for (const std::string& cell : rows[0]) columns += cell.find(" WIDTH=") != std::string::npos;
  auto number = [](const std::string& cell, const std::string& name) {
    size_t at = cell.find(name);
    return at == std::string::npos ? 1 : std::stoi(cell.substr(at + name.size()));
  };
  std::vector<std::vector<bool>> taken(rows.size(), std::vector<bool>(columns, false));
  for (size_t r = 0; r < rows.size(); ++r) {
    size_t col = 0;
    for (size_t k = 0; k < rows[r].size(); ++k) {
      while (col < columns && taken[r][col]) ++col;
      const std::string& cell = rows[r][k];
      if (col == columns) {
        EXPECT_TRUE(k + 1 == rows[r].size() && cell == "<TD>") << "row " << r << ": " << html;
        continue;
      }
      size_t cs = static_cast<size_t>(number(cell, "COLSPAN=")),
             rs = static_cast<size_t>(number(cell, "ROWSPAN="));
      ASSERT_LE(col + cs, columns) << "row " << r << ": " << html;
      ASSERT_LE(r + rs, rows.size()) << "row " << r << ": " << html;
      for (size_t y = r; y < r + rs; ++y)
        for (size_t x = col; x < col + cs; ++x) {
          EXPECT_FALSE(taken[y][x]) << "slot " << x << "," << y << " twice: " << html;
          taken[y][x] = true;
        }
      col += cs;
    }
    size_t missing = 0;
    for (size_t x = 0; x < columns; ++x) missing += !taken[r][x];
    EXPECT_TRUE(missing == 0 || (missing == 1 && !taken[r][columns - 1]))
        << "row " << r << ": " << html;
  }
}

// ---------------------------------------------------------------------------------------

TEST(TWlCustomContainer, WorkedExample) {
  TWlPanel panel;
  panel.SetBounds(1, 1, 200, 100);
  TFixedElement t("Hi"), i("<IMG SRC=\"a.gif\">");
  Place(t, panel, 10, 10, 80, 20);
  Place(i, panel, 100, 10, 50, 60);
  i.SetBackGroundColor(0x000000FF);
  i.SetAlign(taCenter);
  EXPECT_EQ(panel.IterateChildren("", "", nullptr),
            kOpen + "200>" + kRow +
                "<TD HEIGHT=10 WIDTH=10 ></TD><TD HEIGHT=10 WIDTH=80 ></TD><TD HEIGHT=10 "
                "WIDTH=10 ></TD><TD HEIGHT=10 WIDTH=50 ></TD><TD HEIGHT=10 WIDTH=50 "
                "></TD><TD></TD></TR>" +
                kRow +
                "<TD HEIGHT=20 ></TD><TD  HEIGHT=20    >Hi</TD><TD></TD><TD ALIGN=\"center\" "
                "HEIGHT=20 ROWSPAN=2  BGCOLOR=\"#FF0000\" ><IMG SRC=\"a.gif\"></TD></TR>" +
                kRow + "<TD HEIGHT=40 ></TD><TD COLSPAN=2></TD></TR>" + kRow +
                "<TD HEIGHT=30 ></TD><TD COLSPAN=4></TD></TR></TABLE>");
  EXPECT_EQ((std::vector<int>{t.GridLeft, t.GridRight, t.GridTop, t.GridBottom}),
            (std::vector<int>{1, 2, 1, 2}));
  EXPECT_EQ((std::vector<int>{i.GridLeft, i.GridRight, i.GridTop, i.GridBottom}),
            (std::vector<int>{3, 4, 1, 3}));
}

// Tables whose layout the cases below build on a fresh 200 x 100 panel.
TEST(TWlCustomContainer, EdgeCases) {
  struct Case {
    const char* name;
    std::function<void(TWlPanel&, std::vector<std::unique_ptr<vcl::TControl>>&)> build;
    std::string inside, closing, expected;
    bool wellFormed = true;  // overlapping children leave holes and double claims
  };
  auto fixed = [](auto& keep, TWlPanel& panel, std::string text, int l, int t, int w, int h) {
    auto c = std::make_unique<TFixedElement>(std::move(text));
    Place(*c, panel, l, t, w, h);
    auto* result = c.get();
    keep.push_back(std::move(c));
    return result;
  };
  const std::string rowOf = kRow + "<TD HEIGHT=10 WIDTH=10 ></TD>";
  std::vector<Case> cases = {
      {"empty container", [](TWlPanel&, auto&) {}, "<!--i-->", "<!--c-->",
       kOpen + "200><!--i-->" + kRow +
           "<TD HEIGHT=100 WIDTH=200 ></TD><TD></TD></TR><!--c--></TABLE>"},
      {"height 0 without children", [](TWlPanel& p, auto&) { p.SetHeight(0); }, "<!--i-->",
       "<!--c-->", kOpen + "200><!--i--><!--c--></TABLE>"},
      {"coloured container", [](TWlPanel& p, auto&) { p.SetBackGroundColor(0x00FF8000); }, "", "",
       "<TABLE BGCOLOR=\"#0080FF\" BORDER=0 CELLSPACING=0 CELLPADDING=0 WIDTH=200>" + kRow +
           "<TD HEIGHT=100 WIDTH=200 ></TD><TD></TD></TR></TABLE>"},
      {"child on the right border",
       [&](TWlPanel& p, auto& keep) { fixed(keep, p, "X", 10, 10, 190, 20); }, "", "",
       kOpen + "200>" + rowOf + "<TD HEIGHT=10 WIDTH=190 ></TD><TD></TD></TR>" + kRow +
           "<TD HEIGHT=20 ></TD><TD  HEIGHT=20    >X</TD><TD></TD></TR>" + kRow +
           "<TD HEIGHT=70 ></TD></TR></TABLE>"},
      {"shared top, and a top on another child's bottom",
       [&](TWlPanel& p, auto& keep) {
         fixed(keep, p, "A", 10, 10, 40, 20);
         fixed(keep, p, "B", 60, 10, 40, 20);
         fixed(keep, p, "C", 10, 30, 40, 20);
       },
       "", "",
       kOpen + "200>" + rowOf +
           "<TD HEIGHT=10 WIDTH=40 ></TD><TD HEIGHT=10 WIDTH=10 ></TD><TD HEIGHT=10 WIDTH=40 "
           "></TD><TD HEIGHT=10 WIDTH=100 ></TD><TD></TD></TR>" +
           kRow +
           "<TD HEIGHT=20 ></TD><TD  HEIGHT=20    >A</TD><TD></TD><TD  HEIGHT=20    "
           ">B</TD></TR>" +
           kRow + "<TD HEIGHT=20 ></TD><TD  HEIGHT=20    >C</TD><TD COLSPAN=3></TD></TR>" + kRow +
           "<TD HEIGHT=50 ></TD><TD COLSPAN=4></TD></TR></TABLE>"},
      {"right-aligned child with a class set by its put",
       [&](TWlPanel& p, auto& keep) {
         auto* c = fixed(keep, p, "S", 10, 10, 190, 90);
         c->SetAlign(taRight);
         c->ClassOnPut = "S1";
       },
       "", "",
       kOpen + "200>" + rowOf + "<TD HEIGHT=10 WIDTH=190 ></TD><TD></TD></TR>" + kRow +
           "<TD HEIGHT=90 ></TD><TD ALIGN=\"right\" HEIGHT=90    class=\"S1\" "
           ">S</TD><TD></TD></TR></TABLE>"},
      {"a control that is no page element",
       [](TWlPanel& p, auto& keep) {
         auto button = std::make_unique<vcl::TCustomControl>();
         Place(*button, p, 10, 10, 50, 50);
         keep.push_back(std::move(button));
       },
       "", "", kOpen + "200>" + kRow + "<TD HEIGHT=100 WIDTH=200 ></TD><TD></TD></TR></TABLE>"},
      {"a later child takes over an earlier one's origin",
       [&](TWlPanel& p, auto& keep) {
         fixed(keep, p, "Early", 10, 10, 50, 50);
         fixed(keep, p, "Late", 10, 10, 20, 20);
       },
       "", "",
       kOpen + "200>" + rowOf +
           "<TD HEIGHT=10 WIDTH=20 ></TD><TD HEIGHT=10 WIDTH=30 ></TD><TD HEIGHT=10 "
           "WIDTH=140 ></TD><TD></TD></TR>" +
           kRow + "<TD HEIGHT=20 ></TD><TD  HEIGHT=20    >Late</TD></TR>" + kRow +
           "<TD HEIGHT=30 ></TD></TR>" + kRow +
           "<TD HEIGHT=40 ></TD><TD COLSPAN=3></TD></TR></TABLE>",
       false},
      {"a later child inside an earlier one, origin kept",
       [&](TWlPanel& p, auto& keep) {
         fixed(keep, p, "Outer", 10, 10, 50, 50);
         fixed(keep, p, "Inner", 20, 20, 10, 10);
       },
       "", "",
       kOpen + "200>" + rowOf +
           "<TD HEIGHT=10 WIDTH=10 ></TD><TD HEIGHT=10 WIDTH=10 ></TD><TD HEIGHT=10 WIDTH=30 "
           "></TD><TD HEIGHT=10 WIDTH=140 ></TD><TD></TD></TR>" +
           kRow + "<TD HEIGHT=10 ></TD><TD  HEIGHT=10 ROWSPAN=3 COLSPAN=3  >Outer</TD></TR>" +
           kRow + "<TD HEIGHT=10 ></TD><TD  HEIGHT=10    >Inner</TD></TR>" + kRow +
           "<TD HEIGHT=30 ></TD></TR>" + kRow +
           "<TD HEIGHT=40 ></TD><TD COLSPAN=4></TD></TR></TABLE>",
       false},
      {"child past the right and bottom borders widens the grid",
       [&](TWlPanel& p, auto& keep) { fixed(keep, p, "W", 150, 60, 100, 60); }, "", "",
       kOpen + "200>" + kRow +
           "<TD HEIGHT=60 WIDTH=150 ></TD><TD HEIGHT=60 WIDTH=100 ></TD><TD></TD></TR>" + kRow +
           "<TD HEIGHT=60 ></TD><TD  HEIGHT=60    >W</TD><TD></TD></TR></TABLE>"},
      {"zero-size child gets one pixel",
       [&](TWlPanel& p, auto& keep) { fixed(keep, p, "Z", 50, 50, 0, 0); }, "", "",
       kOpen + "200>" + kRow +
           "<TD HEIGHT=50 WIDTH=50 ></TD><TD HEIGHT=50 WIDTH=1 ></TD><TD HEIGHT=50 WIDTH=149 "
           "></TD><TD></TD></TR>" +
           kRow + "<TD HEIGHT=1 ></TD><TD  HEIGHT=1    >Z</TD></TR>" + kRow +
           "<TD HEIGHT=49 ></TD><TD COLSPAN=2></TD></TR></TABLE>"},
      {"child in a container of height 0",
       [&](TWlPanel& p, auto& keep) {
         p.SetHeight(0);
         fixed(keep, p, "H", 10, 10, 20, 5);
       },
       "", "",
       kOpen + "200>" + rowOf +
           "<TD HEIGHT=10 WIDTH=20 ></TD><TD HEIGHT=10 WIDTH=170 ></TD><TD></TD></TR>" + kRow +
           "<TD HEIGHT=5 ></TD><TD  HEIGHT=5    >H</TD></TR></TABLE>"},
      {"page element at left and top below 1 starts at 1",
       [](TWlPanel& p, auto& keep) {
         auto bare = std::make_unique<TBareElement>();
         Place(*bare, p, -5, 0, 20, 11);
         keep.push_back(std::move(bare));
       },
       "", "",
       kOpen + "200>" + kRow +
           "<TD HEIGHT=1 WIDTH=1 ></TD><TD HEIGHT=1 WIDTH=14 ></TD><TD HEIGHT=1 WIDTH=185 "
           "></TD><TD></TD></TR>" +
           kRow + "<TD HEIGHT=10 ></TD><TD  HEIGHT=10    ></TD></TR>" + kRow +
           "<TD HEIGHT=89 ></TD><TD COLSPAN=2></TD></TR></TABLE>"},
  };
  for (const Case& c : cases) {
    TWlPanel panel;
    panel.SetBounds(1, 1, 200, 100);
    std::vector<std::unique_ptr<vcl::TControl>> keep;
    c.build(panel, keep);
    std::string html = panel.IterateChildren(c.inside, c.closing, nullptr);
    EXPECT_EQ(html, c.expected) << c.name;
    if (c.wellFormed) ExpectWellFormed(html);
  }
}

// Random layouts, overlapping or not, with children beyond the borders, of size 0 or
// less, at left and top below 1, and controls that are no page elements: the fast
// writer gives the dense reference's bytes, and a table without overlaps is well formed.
TEST(TWlCustomContainer, MatchesTheDenseReferenceOnRandomLayouts) {
  std::mt19937 random(20240601);
  auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  for (int round = 0; round < 3000; ++round) {
    TWlPanel panel;
    panel.SetBounds(1, 1, pick(0, 40), pick(0, 40));
    if (pick(0, 3) == 0) panel.SetBackGroundColor(0x00102030);
    std::vector<std::unique_ptr<vcl::TControl>> children;
    int count = pick(0, 8);
    for (int k = 0; k < count; ++k) {
      std::unique_ptr<vcl::TControl> child;
      int kind = pick(0, 9);
      if (kind == 0) {
        child = std::make_unique<TBareElement>();
      } else if (kind == 1) {
        child = std::make_unique<vcl::TCustomControl>();
      } else {
        auto element = std::make_unique<TFixedElement>("#" + std::to_string(k) + "#");
        element->SetAlign(static_cast<t_WlTextAlign>(pick(0, 3)));
        if (pick(0, 2) == 0) element->SetBackGroundColor(0x000000FF);
        if (pick(0, 2) == 0) element->ClassOnPut = "C" + std::to_string(k);
        child = std::move(element);
      }
      int w = pick(0, 4) == 0 ? pick(-2, 0) : pick(1, 25);
      int h = pick(0, 4) == 0 ? pick(-2, 0) : pick(1, 25);
      Place(*child, panel, pick(-3, panel.Width() + 5), pick(-3, panel.Height() + 5), w, h);
      children.push_back(std::move(child));
    }
    std::string fast = panel.IterateChildren("", "", nullptr);
    std::string dense = DenseTable(panel);
    ASSERT_EQ(fast, dense) << "round " << round;

    std::vector<TWlLayoutRect> rects;
    for (auto& child : children)
      if (dynamic_cast<TWlComponent*>(child.get())) rects.push_back(WlLayoutRect(*child));
    bool overlap = false;
    for (size_t a = 0; a < rects.size(); ++a)
      for (size_t b = a + 1; b < rects.size(); ++b)
        overlap |= rects[a].Left < rects[b].Right && rects[b].Left < rects[a].Right &&
                   rects[a].Top < rects[b].Bottom && rects[b].Top < rects[a].Bottom;
    if (overlap) continue;
    ExpectWellFormed(fast);
    for (int k = 0; k < count; ++k)
      if (auto* element = dynamic_cast<TFixedElement*>(children[static_cast<size_t>(k)].get())) {
        size_t at = fast.find(element->Text);
        EXPECT_TRUE(at != std::string::npos &&
                    fast.find(element->Text, at + 1) == std::string::npos)
            << "child " << k << " once, round " << round << ": " << fast;
      }
    if (HasFailure()) return;
  }
}

TEST(TWlCustomContainer, PutsChildrenInRowOrderWhateverTheirChildOrder) {
  TWlPanel panel;
  std::vector<std::string> log;
  TFixedElement bottom, middle, top;
  Place(bottom, panel, 10, 200, 20, 20);
  Place(middle, panel, 100, 100, 20, 20);
  Place(top, panel, 50, 10, 20, 20);
  LogPuts(bottom, log, "bottom");
  LogPuts(middle, log, "middle");
  LogPuts(top, log, "top");
  LogPuts(panel, log, "panel");
  panel.put(nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"panel<", "top<", "top>", "middle<", "middle>",
                                           "bottom<", "bottom>", "panel>"}));
}

TEST(TWlCustomContainer, CellAttributesAreReadBeforeThePutAndTheClassAfterIt) {
  TWlPanel panel;
  panel.SetBounds(1, 1, 100, 100);
  TFixedElement child("x");
  Place(child, panel, 10, 10, 90, 90);
  child.OnBeforePut = [&](vcl::TObject*) {
    child.SetAlign(taCenter);
    child.SetBackGroundColor(0x00FF0000);
    child.CSSClass = "K";
  };
  std::string first = panel.IterateChildren("", "", nullptr);
  EXPECT_NE(first.find("<TD  HEIGHT=90    class=\"K\" >x</TD>"), std::string::npos) << first;
  std::string second = panel.IterateChildren("", "", nullptr);
  EXPECT_NE(second.find("<TD ALIGN=\"center\" HEIGHT=90   BGCOLOR=\"#0000FF\" class=\"K\" >x</TD>"),
            std::string::npos)
      << second;
}

TEST(TWlCustomContainer, SiblingDestroyedByAPutLeavesAnEmptyCell) {
  TWlPanel panel;
  panel.SetBounds(1, 1, 100, 100);
  TFixedElement first("first");
  auto second = std::make_unique<TFixedElement>("second");
  second->SetAlign(taRight);
  Place(first, panel, 10, 10, 80, 20);
  Place(*second, panel, 10, 50, 80, 20);
  first.OnAfterPut = [&](vcl::TObject*) { second.reset(); };
  std::string html = panel.IterateChildren("", "", nullptr);
  EXPECT_EQ(html.find("second"), std::string::npos);
  EXPECT_NE(html.find(kRow + "<TD HEIGHT=20 ></TD><TD  HEIGHT=20    ></TD>"), std::string::npos)
      << html;
  ExpectWellFormed(html);
}

TEST(TWlCustomContainer, ScriptListMergesVisibleChildrenInChildOrder) {
  TWlJavascript a, b, shared;

  // Reports fixed scripts as its own.
  class TScripted : public TFixedElement {
   public:
    std::vector<TWlJavascript*> Scripts;
    std::unique_ptr<TWlJavascriptlist> ScriptList() override {
      auto list = TFixedElement::ScriptList();
      for (TWlJavascript* s : Scripts) list->AddScript(s);
      return list;
    }
  };
  TWlPanel outer, inner;
  TScripted first, nested;
  TBareElement bare;
  first.Scripts = {&b, &shared};
  nested.Scripts = {&shared, &a};
  Place(first, outer, 10, 10, 10, 10);
  Place(bare, outer, 30, 10, 10, 10);
  Place(inner, outer, 50, 10, 50, 50);
  Place(nested, inner, 10, 10, 10, 10);
  auto list = outer.ScriptList();
  ASSERT_EQ(list->numberOfScripts(), 3);
  EXPECT_EQ(list->GetScript(0), &b);
  EXPECT_EQ(list->GetScript(1), &shared);
  EXPECT_EQ(list->GetScript(2), &a);
  EXPECT_EQ(TWlPanel().ScriptList()->numberOfScripts(), 0);
}

TEST(TWlCustomContainer, AcceptsChildren) {
  TWlPanel panel;
  EXPECT_TRUE(panel.GetContainer());
  TFixedElement child;
  child.SetParent(&panel);
  EXPECT_EQ(child.Parent(), &panel);
}

TEST(WlLayoutRect, KeepsChildrenInsideThePositiveRangeAndAtLeastOnePixel) {
  struct Case {
    int left, top, width, height;
    TWlLayoutRect expected;
  };
  const int max = std::numeric_limits<int>::max();
  for (const Case& c : std::vector<Case>{
           {10, 20, 30, 40, {10, 20, 40, 60}},
           {-5, 0, 20, 11, {1, 1, 15, 11}},
           {-5, -5, 3, 2, {1, 1, 2, 2}},
           {7, 8, 0, -4, {7, 8, 8, 9}},
           {max, max, max, 5, {max - 1, max - 1, max, max}},
       }) {
    TBareElement element;
    element.SetBounds(c.left, c.top, c.width, c.height);
    TWlLayoutRect r = WlLayoutRect(element);
    EXPECT_EQ(
        (std::vector<int>{r.Left, r.Top, r.Right, r.Bottom}),
        (std::vector<int>{c.expected.Left, c.expected.Top, c.expected.Right, c.expected.Bottom}))
        << c.left << "," << c.top << " " << c.width << "x" << c.height;
  }
}

}  // namespace
}  // namespace webloom
