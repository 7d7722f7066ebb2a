// WlComponentIcons: where the designer shows a form's non-visual components, and with what.
#include "webloom/design/WlComponentIcons.h"

#include <algorithm>
#include <cstdint>

#include "webloom/design/WlResources.h"

namespace webloom {

std::vector<TWlComponentIcon> WlComponentIcons(const vcl::TControl& form) {
  std::vector<TWlComponentIcon> icons;
  if (form.Parent()) return icons;
  // In 64 bits, saturated at the edges: a form of any width and height places its icons
  // without overflow.
  const std::int64_t perRow =
      std::max<std::int64_t>(1, (std::int64_t{form.Width()} - kWlIconMargin) / kWlIconStep);
  for (int i = 0; i < form.ComponentCount(); ++i) {
    const vcl::TComponent* component = form.Components(i);
    if (dynamic_cast<const vcl::TControl*>(component)) continue;
    const auto n = static_cast<std::int64_t>(icons.size());
    const std::int64_t left = kWlIconMargin + (n % perRow) * kWlIconStep;
    const std::int64_t top =
        std::int64_t{form.Height()} - kWlIconMargin - kWlIconSize - (n / perRow) * kWlIconStep;
    icons.push_back({component,
                     {vcl::ClampToInt(left), vcl::ClampToInt(top),
                      vcl::ClampToInt(left + kWlIconSize), vcl::ClampToInt(top + kWlIconSize)}});
  }
  return icons;
}

std::unique_ptr<vcl::TBitmap> WlPictureBitmap(const TWlPicture& picture) {
  auto bitmap = std::make_unique<vcl::TBitmap>(TWlPicture::Size, TWlPicture::Size);
  for (int y = 0; y < TWlPicture::Size; ++y) {
    std::uint32_t* row = bitmap->ScanLine(y);
    for (int x = 0; x < TWlPicture::Size; ++x) {
      // Picture colours are 0x00RRGGBB; bitmap pixels keep the colour value's 0x00BBGGRR.
      const std::uint32_t rgb =
          WlPictureColors[picture.Pixels[static_cast<std::size_t>(y * TWlPicture::Size + x)]];
      row[x] = ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | (rgb >> 16);
    }
  }
  return bitmap;
}

std::unique_ptr<vcl::TBitmap> WlPaletteImage(std::string_view className) {
  const std::string_view bmp = WlFindPaletteBitmap(className);
  if (bmp.empty()) return nullptr;
  return WlPictureBitmap(WlReadBmp(bmp, className));
}

}  // namespace webloom
