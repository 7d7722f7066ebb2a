// WlColumnCheck: finds the columns that an engine sizes by their content, not their WIDTH.
#include "webloom/design/WlColumnCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "webloom/content/WlText.h"
#include "webloom/core/WlContainer.h"
#include "webloom/design/WlBrowserCheck.h"
#include "webloom/vcl/StrUtils.h"

namespace webloom {

namespace {

// The browser lays out in 1/64 pixels; less than that moves nothing that shows.
constexpr double kLayoutUnit = 1.0 / 64;
// A width no line of text reaches.
constexpr double kUnbounded = 1e9;

std::string Pixels(double pixels) {
  std::string text;
  vcl::AppendInt(text, static_cast<long long>(std::ceil(pixels - 1e-6)));
  return text;
}

// A text that holds more on one line than its column, which it has to itself.
struct TFreeing {
  const TWlText* Text;
  double Unwrapped;  // its widest paragraph on one line
};

// A column whose WIDTH the engine drops: its designed width, what its cells take on one
// line (the widest) and at the least (the widest word), and the texts that free it.
struct TFreeColumn {
  std::int32_t Left = 0, Width = 0;
  double Longest = 0, Least = 0;
  std::vector<TFreeing> Texts;
  double Share = 0;  // the width the engine gives it
};

}  // namespace

void WlCheckColumns(const vcl::TWinControl& container, const TWlEngine& engine,
                    TWlTextMetrics& metrics, const TWlFindingSink& findings,
                    const vcl::TControl* only) {
  if (!engine.WrappedCellFreesColumn || !dynamic_cast<const TWlComponent*>(&container)) return;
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
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

  // The columns freed by a text whose cell is one column wide: no other edge lies inside it.
  std::vector<TFreeColumn> columns;
  for (int i = 0; i < container.ControlCount(); ++i) {
    const auto* text = dynamic_cast<const TWlText*>(container.Controls(i));
    if (!text || text->Width() <= 0 || text->readText().Count() == 0) continue;
    const TWlLayoutRect r = WlLayoutRect(*text);
    const auto next = std::upper_bound(edges.begin(), edges.end(), r.Left);
    if (next == edges.end() || *next != r.Right) continue;
    const std::int32_t width = r.Right - r.Left;
    // Set on one unbounded line: its width and widest word are what the column sees.
    const TWlTextLayout layout = WlTextLayoutIn(*text, engine, metrics, kUnbounded);
    if (layout.Unwrapped <= width + kLayoutUnit) continue;
    auto column = std::find_if(columns.begin(), columns.end(),
                               [&](const TFreeColumn& c) { return c.Left == r.Left; });
    if (column == columns.end()) {
      columns.emplace_back();
      column = columns.end() - 1;
      column->Left = r.Left;
      column->Width = width;
    }
    column->Longest = std::max(column->Longest, layout.Unwrapped);
    column->Least = std::max(column->Least, layout.WidestWord);
    column->Texts.push_back({text, layout.Unwrapped});
  }
  if (columns.size() < 2) return;

  // The engine's shares: what the freed columns had, in proportion to their longest line,
  // in column order, none narrower than its widest word.
  std::sort(columns.begin(), columns.end(),
            [](const TFreeColumn& a, const TFreeColumn& b) { return a.Left < b.Left; });
  double available = 0, longest = 0;
  for (const TFreeColumn& c : columns) {
    available += c.Width;
    longest += c.Longest;
  }
  bool moved = false;
  for (TFreeColumn& c : columns) {
    c.Share = std::max(c.Least, longest > 0 ? available * c.Longest / longest : 0.0);
    available -= c.Share;
    longest -= c.Longest;
    moved = moved || std::abs(c.Share - c.Width) > kLayoutUnit;
  }
  if (!moved) return;

  const std::string others = std::to_string(columns.size() - 1);
  for (const TFreeColumn& c : columns)
    for (const TFreeing& f : c.Texts) {
      if (only && f.Text != only) continue;
      const std::string fix = "make it " + Pixels(f.Unwrapped) + " pixels wide";
      findings({WlFindingName(*f.Text),
                "column-width",
                "takes " + Pixels(f.Unwrapped) + " pixels on one line in a column of " +
                    WlFindingName(container) + " that it has alone, " + Pixels(c.Width) +
                    " wide; " + std::string(WlEngineMark) + " then sizes that column and the " +
                    others + (columns.size() == 2 ? " other" : " others") +
                    " like it by their text, giving it " + Pixels(c.Share) +
                    " pixels, and the page beside it moves; " + fix,
                TWlBoxSize{f.Unwrapped, static_cast<double>(f.Text->Height())},
                TWlBoxSize{static_cast<double>(c.Width), static_cast<double>(f.Text->Height())},
                fix,
                {}});
    }
}

}  // namespace webloom
