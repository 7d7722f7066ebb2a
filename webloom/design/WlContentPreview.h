// WlContentPreview: the previews of the text element and of an image-map area.
#pragma once

#include "webloom/content/WlCustomText.h"
#include "webloom/content/WlImageMap.h"
#include "webloom/vcl/graphics/Canvas.h"

namespace webloom {

/// The text's lines, stripped of their tags, one row each in an imitation of the element's
/// font on its effective background, each row placed below the previous one by the height
/// that row took; then the outline.
void PaintTextPreview(vcl::TCanvas& canvas, const TWlCustomText& text);

/// A dashed frame along the area's border with the pen's colour, width and mode as the
/// canvas has them; nothing is filled, so the image underneath stays visible.
void PaintAreaPreview(vcl::TCanvas& canvas, const TWlImageMap& area);

}  // namespace webloom
