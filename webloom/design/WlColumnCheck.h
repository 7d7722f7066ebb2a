// WlColumnCheck: finds the columns that an engine sizes by their content, not their WIDTH.
//
// A container writes its children as a table whose first row band lies above every child,
// so that row gives every column its WIDTH. Chromium and Firefox keep those widths. WebKit,
// in the quirks mode that HTML 3.2 pages are laid out in, drops the WIDTH of a column when
// a cell of that column alone holds more on one line than the column: a text that wraps.
// One such column in a table moves nothing, as it takes what the others leave; two or more
// share what the others leave in proportion to the length of their content on one line,
// and move unless the shares happen to be the designed widths.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "webloom/content/WlText.h"
#include "webloom/design/WlControlMetrics.h"
#include "webloom/design/WlFormCheck.h"
#include "webloom/design/WlTextMetrics.h"
#include "webloom/vcl/Control.h"

namespace webloom {

/// A text set on one line: its widest paragraph and its widest word, in pixels.
struct TWlOneLine {
  double Width = 0;
  double WidestWord = 0;
};

/// Each text's line as an engine sets it, measured once: a text's line does not depend on
/// its rectangle, so checks of a table whose rectangles change ask for it again and again.
/// Keys are the texts and engines themselves: keep it no longer than they live and their
/// lines stay as they are.
class TWlOneLines {
 public:
  const TWlOneLine& Of(const TWlText& text, const TWlEngine& engine, TWlTextMetrics& metrics);

 private:
  std::map<std::pair<const TWlText*, const TWlEngine*>, TWlOneLine> FKnown;
};

/// A text that frees its column: the container's child of that index, and its width on
/// one line.
struct TWlFreeingText {
  int Child = 0;
  double Width = 0;
};

/// A column whose WIDTH the engine drops, in a table whose columns move for it.
struct TWlFreedColumn {
  std::int32_t Left = 0, Width = 0;   ///< where the column starts and its designed width
  double Longest = 0, Least = 0;      ///< its cells' longest line and widest word
  std::vector<TWlFreeingText> Texts;  ///< the texts that free it
  double Share = 0;                   ///< the width the engine gives it
};

/// The freed columns of container's table in engine, in column order, when they move the
/// table; none when it holds (or the engine keeps every WIDTH).
std::vector<TWlFreedColumn> WlFreedColumns(const vcl::TWinControl& container,
                                           const TWlEngine& engine, TWlTextMetrics& metrics,
                                           TWlOneLines& lines);

/// Reports a "column-width" finding for each text that frees a column of WlFreedColumns:
/// what it takes on one line, the width its column gets instead of the designed one, and
/// the width that keeps it on one line. With only set, just the findings about that child.
void WlCheckColumns(const vcl::TWinControl& container, const TWlEngine& engine,
                    TWlTextMetrics& metrics, const TWlFindingSink& findings,
                    const vcl::TControl* only = nullptr);

}  // namespace webloom
