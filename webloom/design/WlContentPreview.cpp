// WlContentPreview: the previews of the text element and of an image-map area.
#include "webloom/design/WlContentPreview.h"

#include <algorithm>
#include <cstdint>

#include "webloom/design/WlBasePreview.h"
#include "webloom/design/WlDrawString.h"

namespace webloom {

void PaintTextPreview(vcl::TCanvas& canvas, const TWlCustomText& text) {
  vcl::TRect row{0, 0, text.Width(), text.Height()};
  const vcl::TColor background = text.GetBackGroundColor();
  canvas.Brush().Color = background;
  canvas.FillRect(row);
  const vcl::TStrings& lines = text.readText();
  for (int i = 0; i < lines.Count(); ++i) {
    const std::int32_t height =
        WlDrawString(WlstripHTML(lines[i]), text.GetFont(), canvas, row, background, text.Align());
    // Rows below the bottom edge are clipped away by the drawing itself.
    row.Top = static_cast<int>(std::min<std::int64_t>(std::int64_t{row.Top} + height, INT32_MAX));
  }
  PaintOutline(canvas, text);
}

void PaintAreaPreview(vcl::TCanvas& canvas, const TWlImageMap& area) {
  const int right = vcl::ClampToInt(std::int64_t{area.Width()} - 1);
  const int bottom = vcl::ClampToInt(std::int64_t{area.Height()} - 1);
  canvas.Pen().Style = vcl::psDash;
  canvas.Polyline({{0, 0}, {0, bottom}, {right, bottom}, {right, 0}, {0, 0}});
}

}  // namespace webloom
