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

#include "webloom/design/WlControlMetrics.h"
#include "webloom/design/WlFormCheck.h"
#include "webloom/design/WlTextMetrics.h"
#include "webloom/vcl/Control.h"

namespace webloom {

/// Reports a "column-width" finding for each text of container that frees its column in
/// engine when that moves the table's columns: what the text takes on one line, the width
/// its column gets instead of the designed one, and the width that keeps the text on one
/// line. With only set, just the findings about that child. Nothing for an engine that
/// keeps every WIDTH.
void WlCheckColumns(const vcl::TWinControl& container, const TWlEngine& engine,
                    TWlTextMetrics& metrics, const TWlFindingSink& findings,
                    const vcl::TControl* only = nullptr);

}  // namespace webloom
