// WlBasePreview: the preview every visible element draws without one of its own, and the
// dashed outline the other previews reuse.
//
// Previews draw on the control's canvas in the control's own coordinates, (0, 0) being its
// top-left corner. They change no property.
#pragma once

#include "webloom/core/WlVisibleComponent.h"
#include "webloom/vcl/graphics/Canvas.h"

namespace webloom {

/// The dashed outline along the control's border: the pen inverts what lies under it, so
/// the outline shows on any background and drawing it twice removes it. Leaves the pen in
/// copy mode, dashed and black.
void PaintOutline(vcl::TCanvas& canvas, const vcl::TControl& control);

/// The standard preview: the element's effective background, its name in grey at (5, 5)
/// and the outline.
void PaintStandardPreview(vcl::TCanvas& canvas, const TWlVisibleComponent& element);

}  // namespace webloom
