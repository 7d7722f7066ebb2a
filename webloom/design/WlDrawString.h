// WlDrawString: one line of text drawn the way a web font roughly looks in a browser.
//
// The designer's text previews call it once per line and stack the lines by the height it
// returns. It draws one line only: nothing wraps, and what does not fit is clipped at the
// rectangle.
#pragma once

#include <cstdint>
#include <string>

#include "webloom/style/WlFont.h"
#include "webloom/text/WlMiscTools.h"
#include "webloom/vcl/graphics/Canvas.h"

namespace webloom {

/// The canvas font height (cell height in pixels) that imitates FONT SIZE size: 13, 16,
/// 18, 21, 27, 36 for sizes 1 to 6, and 8 for any other size.
int WlFontSizeHeight(std::int32_t size);

/// Fills rect with background, then draws text in the font's primary face, styles, height
/// and colour, placed by align one pixel below rect's top and clipped to rect (a line wider
/// than rect starts at its left edge). Returns the height of one line in that font (that
/// of "W" for an empty line). The canvas keeps the brush and font settings afterwards.
std::int32_t WlDrawString(const std::string& text, const TWlFont& font, vcl::TCanvas& canvas,
                          const vcl::TRect& rect, vcl::TColor background, t_WlTextAlign align);

}  // namespace webloom
