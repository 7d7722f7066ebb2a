// WlPreview: the preview of any control, chosen by its class.
#pragma once

#include "webloom/vcl/Control.h"
#include "webloom/vcl/graphics/Canvas.h"

namespace webloom {

/// The colour of a form's own surface in the designer.
inline constexpr vcl::TColor kWlFormColor = vcl::clSilver;

/// Paints control's preview on canvas in the control's own coordinates: the preview of
/// the most specialised class that has one. A form fills itself with kWlFormColor; other
/// controls without a preview (the base of page elements) draw nothing.
void WlPaintPreview(vcl::TCanvas& canvas, const vcl::TControl& control);

}  // namespace webloom
