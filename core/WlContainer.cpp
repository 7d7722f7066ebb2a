// WlContainer: the base of elements that hold children, and their table layout.
//
// The table is written row by row from a sparse view of the grid: for each row band the
// children whose blocks cross it, resolved into disjoint column segments (where blocks
// overlap, the child later in child order owns the shared cells). Runs of empty cells
// are counted rather than visited, so time and memory follow the number of children and
// bands, not rows x columns.
#include "webloom/core/WlContainer.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <queue>
#include <vector>

#include "webloom/vcl/StrUtils.h"

namespace webloom {

namespace {

constexpr std::int32_t kMaxPosition = std::numeric_limits<std::int32_t>::max();

// One child of a layout pass, with the band numbers the scan lists gave it.
struct TLayoutChild {
  explicit TLayoutChild(TWlComponent& child)
      : Component(&child),
        Left(child.GridLeft),
        Right(child.GridRight),
        Top(child.GridTop),
        Bottom(child.GridBottom) {}

  vcl::TComponentRef<TWlComponent> Component;  // cleared if a sibling's put destroys it
  std::int32_t Left, Right, Top, Bottom;
};

// A child's columns [Left, Right) in the row being written; Child indexes the children.
struct TSpan {
  std::int32_t Left, Right;
  int Child;
};

// The owners of one row: for the spans crossing it, sorted by (Left, Child), appends the
// disjoint segments in column order, each owned by the latest child covering it.
void ResolveRow(const std::vector<TSpan>& spans, std::vector<TSpan>& segments) {
  auto earlier = [](const TSpan& a, const TSpan& b) { return a.Child < b.Child; };
  std::priority_queue<TSpan, std::vector<TSpan>, decltype(earlier)> open(earlier);
  std::int32_t column = 0;
  size_t next = 0;
  while (next < spans.size() || !open.empty()) {
    if (open.empty()) column = std::max(column, spans[next].Left);
    while (next < spans.size() && spans[next].Left <= column) open.push(spans[next++]);
    while (!open.empty() && open.top().Right <= column) open.pop();
    if (open.empty()) continue;
    std::int32_t end = open.top().Right;
    if (next < spans.size()) end = std::min(end, spans[next].Left);
    segments.push_back(TSpan{column, end, open.top().Child});
    column = end;
  }
}

// Writes the rows of one table: sized empty cells, runs of pending empty cells, and the
// flushes around children's cells.
class TTableRows {
 public:
  TTableRows(std::string& html, std::vector<TWlSize> columns)
      : FHtml(html), FColumns(std::move(columns)), FUnused(FColumns.size()) {}

  std::int32_t Columns() const { return static_cast<std::int32_t>(FColumns.size()); }

  void BeginRow(std::int32_t height) {
    FHtml += "<TR VALIGN=\"top\" ALIGN=\"left\">";
    FHeight = height;
    FFirst = true;
    FPending = 0;
  }

  // Columns [from, to) of the row hold no child. An empty cell is written with its
  // HEIGHT (and WIDTH while its column is unused) when it starts the row or its column
  // is unused; otherwise it joins the pending run. Empty cells never flush.
  void Empty(std::int32_t from, std::int32_t to) {
    if (FUnused == 0) {
      if (from < to && FFirst) SizedCell(from++);
      if (from < to) FPending += to - from;
      return;
    }
    for (std::int32_t i = from; i < to; ++i) {
      if (FFirst || !FColumns[static_cast<size_t>(i)].Used)
        SizedCell(i);
      else
        ++FPending;
    }
  }

  // A cell owned by a child: the pending run is written first.
  void Occupied() {
    Flush();
    FFirst = false;
  }

  void EndRow() {
    if (FPending > 1)
      AppendColspan();
    else if (FPending == 0)
      FHtml += "<TD></TD>";
    FHtml += "</TR>";
  }

  std::int32_t Height() const { return FHeight; }

 private:
  void SizedCell(std::int32_t column) {
    TWlSize& band = FColumns[static_cast<size_t>(column)];
    FHtml += "<TD HEIGHT=";
    vcl::AppendInt(FHtml, FHeight);
    if (!band.Used) {
      FHtml += " WIDTH=";
      vcl::AppendInt(FHtml, band.Size);
      band.Used = true;
      --FUnused;
    }
    FHtml += " ></TD>";
    FFirst = false;
  }

  void Flush() {
    if (FPending > 1)
      AppendColspan();
    else if (FPending == 1)
      FHtml += "<TD></TD>";
    FPending = 0;
  }

  void AppendColspan() {
    FHtml += "<TD COLSPAN=";
    vcl::AppendInt(FHtml, FPending);
    FHtml += "></TD>";
  }

  std::string& FHtml;
  std::vector<TWlSize> FColumns;
  size_t FUnused;  // columns not yet Used
  std::int32_t FHeight = 0;
  bool FFirst = true;
  std::int64_t FPending = 0;
};

// The child's cell: alignment, colour and spans are read before its put, the class
// name after it. A child destroyed by a sibling's put leaves an empty cell of its size.
void AppendChildCell(std::string& html, const TLayoutChild& child, std::int32_t height,
                     TWlCustomOptimizer* optimizer) {
  auto* visible = dynamic_cast<TWlVisibleComponent*>(child.Component.Get());
  html += "<TD ";
  if (visible && visible->Align() == taRight) html += "ALIGN=\"right\"";
  if (visible && visible->Align() == taCenter) html += "ALIGN=\"center\"";
  html += " HEIGHT=";
  vcl::AppendInt(html, height);
  auto appendSpan = [&html](const char* name, std::int32_t span) {
    html += ' ';
    if (span > 1) {
      html += name;
      vcl::AppendInt(html, span);
    }
  };
  appendSpan("ROWSPAN=", child.Bottom - child.Top);
  appendSpan("COLSPAN=", child.Right - child.Left);
  html += ' ';
  if (visible && !visible->IsBackgroundTransparent()) {
    html += "BGCOLOR=\"#";
    html += WlMakeWebColor(visible->GetBackGroundColor());
    html += '"';
  }
  if (!visible) {
    html += " ></TD>";
    return;
  }
  std::string content = visible->put(optimizer);
  if (!visible->CSSClass.empty()) {
    html += " class=\"";
    html += visible->CSSClass;
    html += '"';
  }
  html += " >";
  html += content;
  html += "</TD>";
}

}  // namespace

TWlLayoutRect WlLayoutRect(const vcl::TControl& child) {
  auto clamp = [](std::int64_t value, std::int64_t low, std::int64_t high) {
    return static_cast<std::int32_t>(std::clamp(value, low, high));
  };
  TWlLayoutRect rect;
  rect.Left = clamp(child.Left(), 1, kMaxPosition - 1);
  rect.Top = clamp(child.Top(), 1, kMaxPosition - 1);
  rect.Right = clamp(std::int64_t{child.Left()} + child.Width(), rect.Left + 1, kMaxPosition);
  rect.Bottom = clamp(std::int64_t{child.Top()} + child.Height(), rect.Top + 1, kMaxPosition);
  return rect;
}

std::unique_ptr<TWlJavascriptlist> TWlCustomContainer::ScriptList() {
  auto list = TWlVisibleComponent::ScriptList();
  for (int i = 0; i < ControlCount(); ++i)
    if (auto* child = dynamic_cast<TWlVisibleComponent*>(Controls(i)))
      list->AddList(*child->ScriptList());
  return list;
}

std::string TWlCustomContainer::IterateChildren(const std::string& insideHTML,
                                                const std::string& closingHTML,
                                                TWlCustomOptimizer* optimizer) {
  std::string html;
  AppendTable(html, insideHTML, closingHTML, optimizer);
  return html;
}

void TWlCustomContainer::AppendTable(std::string& html, const std::string& insideHTML,
                                     const std::string& closingHTML,
                                     TWlCustomOptimizer* optimizer) {
  // Edge lists. Children beyond the borders widen the grid, so that every child edge
  // lies inside (0, right] x (0, bottom]: then a child's grid fields and the band index
  // of its first edge agree, and its top-left cell is its origin.
  std::vector<TWlComponent*> children;
  for (int i = 0; i < ControlCount(); ++i)
    if (auto* child = dynamic_cast<TWlComponent*>(Controls(i))) children.push_back(child);
  std::vector<TWlLayoutRect> rects;
  rects.reserve(children.size());
  std::int32_t right = std::max(Width(), 0), bottom = std::max(Height(), 0);
  for (TWlComponent* child : children) {
    rects.push_back(WlLayoutRect(*child));
    right = std::max(right, rects.back().Right);
    bottom = std::max(bottom, rects.back().Bottom);
  }
  TWlScanList xList(XLISTTYPE), yList(YLISTTYPE);
  xList.Add(std::make_unique<TWlScanListMember>(nullptr, true, 0, 0));
  xList.Add(std::make_unique<TWlScanListMember>(nullptr, false, right, bottom));
  yList.Add(std::make_unique<TWlScanListMember>(nullptr, true, 0, 0));
  yList.Add(std::make_unique<TWlScanListMember>(nullptr, false, bottom, right));
  for (size_t k = children.size(); k-- > 0;) {
    const TWlLayoutRect& r = rects[k];
    xList.Add(std::make_unique<TWlScanListMember>(children[k], true, r.Left, r.Top));
    xList.Add(std::make_unique<TWlScanListMember>(children[k], false, r.Right, r.Bottom));
    yList.Add(std::make_unique<TWlScanListMember>(children[k], true, r.Top, r.Left));
    yList.Add(std::make_unique<TWlScanListMember>(children[k], false, r.Bottom, r.Right));
  }
  xList.SortByPosition();
  yList.SortByPosition();
  xList.NotifyComponents();
  yList.NotifyComponents();

  if (IsBackgroundTransparent()) {
    html += "<TABLE BORDER=0 CELLSPACING=0 CELLPADDING=0 WIDTH=";
  } else {
    html += "<TABLE BGCOLOR=\"#";
    html += WlMakeWebColor(GetBackGroundColor());
    html += "\" BORDER=0 CELLSPACING=0 CELLPADDING=0 WIDTH=";
  }
  vcl::AppendInt(html, Width());
  html += '>';
  html += insideHTML;

  // The band numbers are taken before any child's put runs.
  std::vector<TLayoutChild> layout;
  layout.reserve(children.size());
  for (TWlComponent* child : children) layout.emplace_back(*child);
  std::vector<int> byTop(children.size());
  std::iota(byTop.begin(), byTop.end(), 0);
  std::stable_sort(byTop.begin(), byTop.end(),
                   [&](int a, int b) { return layout[a].Top < layout[b].Top; });

  std::vector<TWlSize> rowBands = yList.Bands();
  TTableRows rows(html, xList.Bands());
  // One generous reservation instead of repeated doubling: for a large table the
  // untouched capacity is never given memory pages.
  html.reserve(html.size() + closingHTML.size() + 64 + 40 * static_cast<size_t>(rows.Columns()) +
               80 * rowBands.size() + 160 * children.size());
  std::vector<TSpan> spans, incoming, segments;
  size_t nextChild = 0;
  for (std::int32_t r = 0; r < static_cast<std::int32_t>(rowBands.size()); ++r) {
    std::erase_if(spans, [&](const TSpan& s) { return layout[s.Child].Bottom <= r; });
    incoming.clear();
    for (; nextChild < byTop.size() && layout[byTop[nextChild]].Top == r; ++nextChild) {
      const TLayoutChild& c = layout[byTop[nextChild]];
      incoming.push_back(TSpan{c.Left, c.Right, byTop[nextChild]});
    }
    auto byLeft = [](const TSpan& a, const TSpan& b) {
      return a.Left != b.Left ? a.Left < b.Left : a.Child < b.Child;
    };
    std::sort(incoming.begin(), incoming.end(), byLeft);
    size_t middle = spans.size();
    spans.insert(spans.end(), incoming.begin(), incoming.end());
    std::inplace_merge(spans.begin(), spans.begin() + static_cast<std::ptrdiff_t>(middle),
                       spans.end(), byLeft);
    segments.clear();
    ResolveRow(spans, segments);

    rows.BeginRow(rowBands[static_cast<size_t>(r)].Size);
    std::int32_t column = 0;
    for (const TSpan& segment : segments) {
      rows.Empty(column, segment.Left);
      rows.Occupied();
      const TLayoutChild& owner = layout[static_cast<size_t>(segment.Child)];
      if (owner.Top == r && owner.Left == segment.Left)
        AppendChildCell(html, owner, rows.Height(), optimizer);
      column = segment.Right;
    }
    rows.Empty(column, rows.Columns());
    rows.EndRow();
  }
  html += closingHTML;
  html += "</TABLE>";
}

}  // namespace webloom
