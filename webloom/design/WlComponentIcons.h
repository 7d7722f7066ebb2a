// WlComponentIcons: where the designer shows a form's non-visual components, and with what.
//
// Scripts, optimizers and CGI gateways are components, not controls: they have no bounds
// of their own, and the stored form keeps no place for them. The designer shows each as its
// class's palette bitmap, 32 x 32 pixels, in a row along the bottom of the form: 8 pixels
// from the left and bottom edges, 40 pixels apart, in the order the form owns them; when a
// row is full the next one stands 40 pixels above it.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "webloom/design/bitmaps/WlPaletteBitmap.h"
#include "webloom/vcl/Control.h"
#include "webloom/vcl/graphics/Bitmap.h"

namespace webloom {

/// A non-visual component of a form and where its icon stands.
struct TWlComponentIcon {
  const vcl::TComponent* Component = nullptr;  // a reference: the form owns it
  vcl::TRect Bounds;                           // in form coordinates
};

/// The side of an icon, and the margin and step of the rows they stand in.
inline constexpr int kWlIconSize = TWlPicture::Size;
inline constexpr int kWlIconMargin = 8;
inline constexpr int kWlIconStep = kWlIconSize + 8;

/// The components form owns that are not controls, in ownership order, each with its
/// icon's place. Only the form itself (a control without parent) shows them; any other
/// control gives none.
std::vector<TWlComponentIcon> WlComponentIcons(const vcl::TControl& form);

/// The picture as a 32 x 32 bitmap in the 16 standard colours.
std::unique_ptr<vcl::TBitmap> WlPictureBitmap(const TWlPicture& picture);

/// The palette bitmap of the class named className as a bitmap; none when the package
/// carries no bitmap for it.
std::unique_ptr<vcl::TBitmap> WlPaletteImage(std::string_view className);

}  // namespace webloom
