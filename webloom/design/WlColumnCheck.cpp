// WlColumnCheck: finds the columns that an engine sizes by their content, not their WIDTH.
#include "webloom/design/WlColumnCheck.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "webloom/core/WlContainer.h"
#include "webloom/design/WlBrowserCheck.h"

namespace webloom {

namespace {

// A width no line of text reaches.
constexpr double kUnbounded = 1e9;

}  // namespace

// Memoizes per pair of text and engine: try_emplace inserts a default entry only on the first
// request, which is then filled by a layout at a width no line reaches, so nothing wraps. The
// returned reference points into a std::map, so later insertions leave it valid.
const TWlOneLine& TWlOneLines::Of(const TWlText& text, const TWlEngine& engine,
                                  TWlTextMetrics& metrics) {
  auto [place, added] = FKnown.try_emplace({&text, &engine});
  if (added) {
    const TWlTextLayout layout = WlTextLayoutIn(text, engine, metrics, kUnbounded);
    place->second = {layout.Unwrapped, layout.WidestWord};
  }
  return place->second;
}

std::vector<TWlFreedColumn> WlFreedColumns(const vcl::TWinControl& container,
                                           const TWlEngine& engine, TWlTextMetrics& metrics,
                                           TWlOneLines& lines) {
  // Empty when the engine keeps every designed width, or when the container is not a component.
  if (!engine.WrappedCellFreesColumn || !dynamic_cast<const TWlComponent*>(&container)) return {};
  // The column edges, as the table's layout takes them.
  std::vector<std::int32_t> edges;
  for (int i = 0; i < container.ControlCount(); ++i)
    if (const vcl::TControl* child = container.Controls(i);
        dynamic_cast<const TWlComponent*>(child)) {
      const TWlLayoutRect r = WlLayoutRect(*child);
      edges.push_back(r.Left);
      edges.push_back(r.Right);
    }
  std::sort(edges.begin(), edges.end());
  // Sorting and dropping duplicates lets adjoining children share an edge, so that upper_bound
  // below finds the next distinct edge.
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

  // The columns freed by a text whose cell is one column wide: no other edge lies inside it.
  std::vector<TWlFreedColumn> columns;
  for (int i = 0; i < container.ControlCount(); ++i) {
    const auto* text = dynamic_cast<const TWlText*>(container.Controls(i));
    if (!text || text->Width() <= 0 || text->readText().Count() == 0) continue;
    const TWlLayoutRect r = WlLayoutRect(*text);
    // A cell is one column wide when the first edge after its Left is its Right. With edges
    // {0,100,250}, a text from 0 to 100 qualifies, but one from 0 to 250 meets 100 first and is
    // skipped.
    const auto next = std::upper_bound(edges.begin(), edges.end(), r.Left);
    if (next == edges.end() || *next != r.Right) continue;
    const std::int32_t width = r.Right - r.Left;
    const TWlOneLine& line = lines.Of(*text, engine, metrics);
    // A line no wider than the cell plus one layout unit does not wrap, so it frees nothing.
    if (line.Width <= width + WlLayoutUnit) continue;
    // Texts with the same Left share one column; the first one found sets its designed Width.
    auto column = std::find_if(columns.begin(), columns.end(),
                               [&](const TWlFreedColumn& c) { return c.Left == r.Left; });
    if (column == columns.end()) {
      columns.emplace_back();
      column = columns.end() - 1;
      column->Left = r.Left;
      column->Width = width;
    }
    column->Longest = std::max(column->Longest, line.Width);
    column->Least = std::max(column->Least, line.WidestWord);
    column->Texts.push_back({i, line.Width});
  }
  // A lone freed column takes what the others leave, so the table does not move.
  if (columns.size() < 2) return {};

  // The engine's shares: what the freed columns had, in proportion to their longest line,
  // in column order, none narrower than its widest word.
  std::sort(columns.begin(), columns.end(),
            [](const TWlFreedColumn& a, const TWlFreedColumn& b) { return a.Left < b.Left; });
  double available = 0, longest = 0;
  for (const TWlFreedColumn& c : columns) {
    available += c.Width;
    longest += c.Longest;
  }
  bool moved = false;
  for (TWlFreedColumn& c : columns) {
    // Each share takes what is still available, in proportion to its longest line among the
    // columns still to come, but never less than its widest word. Widths 100 and 100 with longest
    // 300 and 100 give 200·300/400 = 150, then 50·100/100 = 50.
    c.Share = std::max(c.Least, longest > 0 ? available * c.Longest / longest : 0.0);
    available -= c.Share;
    longest -= c.Longest;
    moved = moved || std::abs(c.Share - c.Width) > WlLayoutUnit;
  }
  // Every share within a layout unit of its design: the table holds, and nothing is reported.
  if (!moved) columns.clear();
  return columns;
}

void WlCheckColumns(const vcl::TWinControl& container, const TWlEngine& engine,
                    TWlTextMetrics& metrics, const TWlFindingSink& findings,
                    const vcl::TControl* only) {
  TWlOneLines lines;
  const std::vector<TWlFreedColumn> columns = WlFreedColumns(container, engine, metrics, lines);
  // The number of other freed columns, for the wording of the message.
  const std::string others = std::to_string(columns.size() - 1);
  for (const TWlFreedColumn& c : columns)
    for (const TWlFreeingText& freeing : c.Texts) {
      // Child is the index that WlFreedColumns recorded for this same container.
      const vcl::TControl& text = *container.Controls(freeing.Child);
      if (only && &text != only) continue;
      const double width = freeing.Width;
      const std::string fix = "make it " + WlPixelsText(width) + " pixels wide";
      // The wanted size is the text's one-line width; the given size is the designed column width,
      // both at the text's own height.
      findings({WlFindingName(text),
                "column-width",
                "takes " + WlPixelsText(width) + " pixels on one line in a column of " +
                    WlFindingName(container) + " that it has alone, " + WlPixelsText(c.Width) +
                    " wide; " + std::string(WlEngineMark) + " then sizes that column and the " +
                    others + (columns.size() == 2 ? " other" : " others") +
                    " like it by their text, giving it " + WlPixelsText(c.Share) +
                    " pixels, and the page beside it moves; " + fix,
                TWlBoxSize{width, static_cast<double>(text.Height())},
                TWlBoxSize{static_cast<double>(c.Width), static_cast<double>(text.Height())},
                fix,
                {}});
    }
}

}  // namespace webloom
