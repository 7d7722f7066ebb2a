// WlFormFix: applies the check's fixes to a form.
//
// An element that the browser draws larger than its rectangle (wrapped text, a form
// control, an unstretched image) is fixed by growing the rectangle to what the element
// takes. Growing one dimension can change the other (a text widened to hold its longest
// word wraps into fewer lines), so the check runs again on what was grown, round after
// round, until nothing changes. A text that makes an engine size its table's columns by
// their texts is widened to hold its line. A rectangle is grown only where that makes no
// new fault: a growth that would overlap a sibling it did not overlap, or reach past its
// container, is reported and left undone, for the designer to decide.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "webloom/design/WlFormCheck.h"
#include "webloom/vcl/Control.h"
#include "webloom/vcl/Form.h"

namespace webloom {

/// A rectangle's width and height in whole pixels.
struct TWlPixelSize {
  int Width = 0;
  int Height = 0;

  bool operator==(const TWlPixelSize&) const = default;
};

/// The size a finding asks the element's rectangle to grow to from current, or none for a
/// finding that no growth fixes (an overlap, an empty call). A word wider than its text
/// grows only the width and wrapped lines only the height; a control or an image grows to
/// the size it takes.
std::optional<TWlPixelSize> WlGrownSize(const TWlFinding& finding, TWlPixelSize current);

/// Why growing control to size would make a new fault: "it would overlap Image1" or "it
/// would reach past its container Panel1 (right edge 700 > width 660)"; empty when it would
/// not.
std::string WlGrowthObstacle(const vcl::TControl& control, TWlPixelSize size);

/// The size control needs to hold what the browser draws in it (its own size when it
/// already fits): its findings applied, round after round, on a copy of its size. The
/// control is left as it was.
TWlPixelSize WlFittingSize(vcl::TControl& control, const TWlCheckOptions& options = {});

/// One control that the fix grew, or would have grown but for an obstacle.
struct TWlFixResult {
  std::string Element;   // the control's name, cut as findings cut it
  TWlPixelSize From;     // its size before the fix
  TWlPixelSize To;       // its size after it
  TWlPixelSize Needed;   // the size it needs: To, unless an obstacle stopped the growth
  std::string Obstacle;  // why it was not grown to Needed; empty when it was
};

/// Grows every control of form that the check finds too small, until a check of the
/// grown form finds nothing more to grow: first what the controls draw, then the texts of
/// columns that an engine sizes by their length, a column at a time, all of a column's
/// texts or none. Each control is reported once,
/// in the order it was first grown or held back, with its first size and its last; one
/// held back that needs nothing once its neighbours grew is not reported as held back.
std::vector<TWlFixResult> WlFixForm(vcl::TForm& form, const TWlCheckOptions& options = {});

}  // namespace webloom
