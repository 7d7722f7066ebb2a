// WlContainer: the base of elements that hold children, and their table layout.
//
// The table is written row by row from a sparse view of the grid: for each row band the
// children whose blocks cross it, resolved into disjoint column segments (where blocks
// overlap, the child later in child order owns the shared cells). Runs of empty cells
// are counted rather than visited, so time and memory follow the number of children and
// bands, not rows x columns. The pass allocates a handful of arrays per table and
// nothing per child, row or cell.
#include "webloom/core/WlContainer.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "webloom/vcl/StrUtils.h"

namespace webloom {

namespace {

using namespace std::string_view_literals;

constexpr std::int32_t kMaxPosition = std::numeric_limits<std::int32_t>::max();

// One child of a layout pass, with the band numbers of its edges.
struct TLayoutChild {
  TLayoutChild(TWlComponent& child, TWlVisibleComponent* visible)
      : Component(&child), Visible(visible) {}

  vcl::TComponentRef<TWlComponent> Component;  // cleared if a sibling's put destroys it
  TWlVisibleComponent* Visible;  // the same child when it writes HTML; read while Component is set
  std::int32_t Left = 0, Right = 0, Top = 0, Bottom = 0;
};

// An edge along an axis while sorting: its position in the high half, its index in the
// axis's list of positions in the low half.
using TEdge = std::uint64_t;

// Sorts edges by position, a byte per pass; a pass whose byte is the same in every edge
// is skipped, so positions below 65,536 take two passes. Positions are never negative.
// A few edges (a container of a few children) are sorted by comparison, which costs less
// than one pass over the counts; the order is the same, as the low halves are distinct and
// ascending.
void SortEdges(std::vector<TEdge>& edges) {
  if (edges.size() <= 64) {
    std::sort(edges.begin(), edges.end());
    return;
  }
  std::vector<TEdge> scratch(edges.size());
  for (int shift = 32; shift < 64; shift += 8) {
    std::array<size_t, 256> count{};
    for (TEdge edge : edges) ++count[(edge >> shift) & 0xFF];
    if (count[(edges.front() >> shift) & 0xFF] == edges.size()) continue;
    size_t at = 0;
    for (size_t& c : count) at += std::exchange(c, at);
    for (TEdge edge : edges) scratch[count[(edge >> shift) & 0xFF]++] = edge;
    edges.swap(scratch);
  }
}

// The edge positions of one axis (every one at least 1) and what the layout derives
// from them.
struct TAxis {
  std::vector<std::int32_t> Positions;
  std::int32_t Lowest = kMaxPosition, Highest = 0;

  void Add(std::int32_t position) {
    Positions.push_back(position);
    Lowest = std::min(Lowest, position);
    Highest = std::max(Highest, position);
  }

  // Replaces each position by its number among the distinct positions, from 1, and
  // returns the bands between the border at 0, the positions and the far border end (no
  // smaller than any position). Positions that lie close together (the usual case) are
  // numbered through a table indexed by position, others by sorting.
  std::vector<TWlSize> Rank(std::int32_t end) {
    std::vector<TWlSize> bands;
    std::int32_t previous = 0, rank = 0;
    auto band = [&](std::int32_t position) {
      bands.push_back(TWlSize{position - previous, false});
      previous = position;
      return ++rank;
    };
    const size_t range = Positions.empty() ? 0 : static_cast<size_t>(Highest - Lowest) + 1;
    if (range <= 4 * Positions.size() + 64) {
      std::vector<std::int32_t> rankAt(range);
      for (std::int32_t p : Positions) rankAt[static_cast<size_t>(p - Lowest)] = 1;
      for (size_t at = 0; at < range; ++at)
        if (rankAt[at]) rankAt[at] = band(Lowest + static_cast<std::int32_t>(at));
      for (std::int32_t& p : Positions) p = rankAt[static_cast<size_t>(p - Lowest)];
    } else {
      std::vector<TEdge> edges(Positions.size());
      for (size_t i = 0; i < edges.size(); ++i)
        edges[i] = std::uint64_t{static_cast<std::uint32_t>(Positions[i])} << 32 | i;
      SortEdges(edges);
      for (TEdge edge : edges) {
        const auto position = static_cast<std::int32_t>(edge >> 32);
        if (position != previous) band(position);
        Positions[static_cast<std::uint32_t>(edge)] = rank;
      }
    }
    if (end > previous) bands.push_back(TWlSize{end - previous, false});
    return bands;
  }
};

// Child indices ordered by key (a band number below limit), child order kept among equal
// keys: a counting sort.
void OrderBy(std::vector<int>& order, std::vector<int>& scratch,
             const std::vector<TLayoutChild>& layout, std::int32_t TLayoutChild::*key,
             size_t limit) {
  std::vector<int> count(limit + 1);
  for (int child : order) ++count[static_cast<size_t>(layout[static_cast<size_t>(child)].*key) + 1];
  for (size_t k = 1; k < count.size(); ++k) count[k] += count[k - 1];
  scratch.resize(order.size());
  for (int child : order)
    scratch[static_cast<size_t>(
        count[static_cast<size_t>(layout[static_cast<size_t>(child)].*key)]++)] = child;
  order.swap(scratch);
}

// What a child control is to the layout, found with one dynamic_cast per run of children
// of the same class (usually one per class) instead of one per child. A control class
// derives from TControl once, so the same class always converts the same way.
class TChildKinds {
 public:
  /// The control as a page element and as a visible one; either may be none.
  std::pair<TWlComponent*, TWlVisibleComponent*> Of(vcl::TControl& control) {
    const std::type_info& type = typeid(control);
    if (!FType || *FType != type) {
      FType = &type;
      FVisible = dynamic_cast<TWlVisibleComponent*>(&control) != nullptr;
      FElement = FVisible || dynamic_cast<TWlComponent*>(&control) != nullptr;
    }
    if (FVisible) {
      auto* visible = static_cast<TWlVisibleComponent*>(&control);
      return {visible, visible};
    }
    return {FElement ? static_cast<TWlComponent*>(&control) : nullptr, nullptr};
  }

 private:
  const std::type_info* FType = nullptr;
  bool FVisible = false, FElement = false;
};

// A child's columns [Left, Right) in the row being written; Child indexes the children.
struct TSpan {
  std::int32_t Left, Right;
  int Child;
};

bool ByLeft(const TSpan& a, const TSpan& b) {
  return a.Left != b.Left ? a.Left < b.Left : a.Child < b.Child;
}

// The owners of one row: for the spans crossing it, sorted by (Left, Child), appends the
// disjoint segments in column order, each owned by the latest child covering it. open is
// the caller's scratch heap, empty on return.
void ResolveRow(const std::vector<TSpan>& spans, std::vector<TSpan>& open,
                std::vector<TSpan>& segments) {
  auto earlier = [](const TSpan& a, const TSpan& b) { return a.Child < b.Child; };
  auto push = [&](const TSpan& span) {
    open.push_back(span);
    std::push_heap(open.begin(), open.end(), earlier);
  };
  auto pop = [&] {
    std::pop_heap(open.begin(), open.end(), earlier);
    open.pop_back();
  };
  std::int32_t column = 0;
  size_t next = 0;
  while (next < spans.size() || !open.empty()) {
    if (open.empty()) column = std::max(column, spans[next].Left);
    while (next < spans.size() && spans[next].Left <= column) push(spans[next++]);
    while (!open.empty() && open.front().Right <= column) pop();
    if (open.empty()) continue;
    std::int32_t end = open.front().Right;
    if (next < spans.size()) end = std::min(end, spans[next].Left);
    segments.push_back(TSpan{column, end, open.front().Child});
    column = end;
  }
}

// Whether no two spans (sorted by Left) share a column: then each span is its own segment.
bool Disjoint(const std::vector<TSpan>& spans) {
  for (size_t i = 1; i < spans.size(); ++i)
    if (spans[i].Left < spans[i - 1].Right) return false;
  return true;
}

// Writes the rows of one table: sized empty cells, runs of pending empty cells, and the
// flushes around children's cells.
class TTableRows {
 public:
  TTableRows(std::string& html, std::vector<TWlSize> columns)
      : FHtml(html), FColumns(std::move(columns)), FUnused(FColumns.size()) {}

  std::int32_t Columns() const { return static_cast<std::int32_t>(FColumns.size()); }

  void BeginRow(std::int32_t height) {
    FHtml += "<TR VALIGN=\"top\" ALIGN=\"left\">"sv;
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
      FHtml += "<TD></TD>"sv;
    FHtml += "</TR>"sv;
  }

  std::int32_t Height() const { return FHeight; }

 private:
  void SizedCell(std::int32_t column) {
    TWlSize& band = FColumns[static_cast<size_t>(column)];
    FHtml += "<TD HEIGHT="sv;
    vcl::AppendInt(FHtml, FHeight);
    if (!band.Used) {
      FHtml += " WIDTH="sv;
      vcl::AppendInt(FHtml, band.Size);
      band.Used = true;
      --FUnused;
    }
    FHtml += " ></TD>"sv;
    FFirst = false;
  }

  void Flush() {
    if (FPending > 1)
      AppendColspan();
    else if (FPending == 1)
      FHtml += "<TD></TD>"sv;
    FPending = 0;
  }

  void AppendColspan() {
    FHtml += "<TD COLSPAN="sv;
    vcl::AppendInt(FHtml, FPending);
    FHtml += "></TD>"sv;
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
  TWlVisibleComponent* visible = child.Component ? child.Visible : nullptr;
  html += "<TD "sv;
  if (visible && visible->Align() == taRight) html += "ALIGN=\"right\""sv;
  if (visible && visible->Align() == taCenter) html += "ALIGN=\"center\""sv;
  html += " HEIGHT="sv;
  vcl::AppendInt(html, height);
  auto appendSpan = [&html](std::string_view name, std::int32_t span) {
    html += ' ';
    if (span > 1) {
      html += name;
      vcl::AppendInt(html, span);
    }
  };
  appendSpan("ROWSPAN="sv, child.Bottom - child.Top);
  appendSpan("COLSPAN="sv, child.Right - child.Left);
  html += ' ';
  if (visible && !visible->IsBackgroundTransparent()) {
    html += "BGCOLOR=\"#"sv;
    WlAppendWebColor(html, visible->GetBackGroundColor());
    html += '"';
  }
  if (!visible) {
    html += " ></TD>"sv;
    return;
  }
  // The child writes straight into html; its class name, known only after its put, then
  // goes in before the cell's content.
  const size_t classAt = html.size();
  html += " >"sv;
  visible->putTo(html, optimizer);
  if (!visible->CSSClass.empty()) {
    std::string attribute = " class=\"";
    attribute += visible->CSSClass;
    attribute += '"';
    html.insert(classAt, attribute);
  }
  html += "</TD>"sv;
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
  std::vector<TLayoutChild> layout;
  layout.reserve(static_cast<size_t>(ControlCount()));
  TAxis x, y;  // left and right, top and bottom edge of each child in turn
  TChildKinds kinds;
  x.Positions.reserve(2 * layout.capacity());
  y.Positions.reserve(2 * layout.capacity());
  for (int i = 0; i < ControlCount(); ++i) {
    const auto [child, visible] = kinds.Of(*Controls(i));
    if (!child) continue;
    const TWlLayoutRect r = WlLayoutRect(*child);
    layout.emplace_back(*child, visible);
    x.Add(r.Left);
    x.Add(r.Right);
    y.Add(r.Top);
    y.Add(r.Bottom);
  }
  // The band numbers are taken, and written into the children, before any child's put
  // runs.
  std::vector<TWlSize> columnBands = x.Rank(std::max(Width(), x.Highest));
  const std::vector<TWlSize> rowBands = y.Rank(std::max(Height(), y.Highest));
  for (size_t k = 0; k < layout.size(); ++k) {
    TLayoutChild& c = layout[k];
    c.Left = x.Positions[2 * k];
    c.Right = x.Positions[2 * k + 1];
    c.Top = y.Positions[2 * k];
    c.Bottom = y.Positions[2 * k + 1];
    TWlComponent* child = c.Component.Get();
    child->GridLeft = c.Left;
    child->GridRight = c.Right;
    child->GridTop = c.Top;
    child->GridBottom = c.Bottom;
  }
  // The children by top band, then left band, then child order.
  std::vector<int> order(layout.size()), orderScratch;
  for (size_t k = 0; k < order.size(); ++k) order[k] = static_cast<int>(k);
  auto above = [&layout](int a, int b) {
    const TLayoutChild &first = layout[static_cast<size_t>(a)],
                       &second = layout[static_cast<size_t>(b)];
    return first.Top != second.Top ? first.Top < second.Top : first.Left < second.Left;
  };
  // Children added row by row, left to right, are in that order already.
  if (!std::is_sorted(order.begin(), order.end(), above)) {
    OrderBy(order, orderScratch, layout, &TLayoutChild::Left, columnBands.size());
    OrderBy(order, orderScratch, layout, &TLayoutChild::Top, rowBands.size());
  }

  if (IsBackgroundTransparent()) {
    html += "<TABLE BORDER=0 CELLSPACING=0 CELLPADDING=0 WIDTH="sv;
  } else {
    html += "<TABLE BGCOLOR=\"#"sv;
    WlAppendWebColor(html, GetBackGroundColor());
    html += "\" BORDER=0 CELLSPACING=0 CELLPADDING=0 WIDTH="sv;
  }
  vcl::AppendInt(html, Width());
  html += '>';
  html += insideHTML;

  TTableRows rows(html, std::move(columnBands));
  // One generous reservation instead of repeated doubling: for a large table the
  // untouched capacity is never given memory pages.
  html.reserve(html.size() + closingHTML.size() + 64 + 40 * static_cast<size_t>(rows.Columns()) +
               80 * rowBands.size() + 160 * layout.size());
  // spans: the children crossing the current row, by (Left, Child).
  std::vector<TSpan> spans, merged, open, segments;
  size_t nextChild = 0;
  for (std::int32_t r = 0; r < static_cast<std::int32_t>(rowBands.size()); ++r) {
    // Children ending above this row leave; children starting in it join, in order.
    merged.clear();
    size_t kept = 0;
    for (; nextChild < order.size(); ++nextChild) {
      const int k = order[nextChild];
      const TLayoutChild& c = layout[static_cast<size_t>(k)];
      if (c.Top != r) break;
      const TSpan incoming{c.Left, c.Right, k};
      for (; kept < spans.size() && ByLeft(spans[kept], incoming); ++kept)
        if (layout[static_cast<size_t>(spans[kept].Child)].Bottom > r)
          merged.push_back(spans[kept]);
      merged.push_back(incoming);
    }
    for (; kept < spans.size(); ++kept)
      if (layout[static_cast<size_t>(spans[kept].Child)].Bottom > r) merged.push_back(spans[kept]);
    spans.swap(merged);
    const std::vector<TSpan>* owners = &spans;
    if (!Disjoint(spans)) {
      segments.clear();
      ResolveRow(spans, open, segments);
      owners = &segments;
    }

    rows.BeginRow(rowBands[static_cast<size_t>(r)].Size);
    std::int32_t column = 0;
    for (const TSpan& segment : *owners) {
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
  html += "</TABLE>"sv;
}

}  // namespace webloom
