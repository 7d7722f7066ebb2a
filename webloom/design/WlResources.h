// WlResources: the palette bitmaps and the icon that the package carries.
//
// The build draws them from the text pictures in design/bitmaps/ (see WlPaletteBitmap) and
// compiles them into the library; a designer finds a class's bitmap under the class name
// in upper case.
#pragma once

#include <span>
#include <string_view>

namespace webloom {

/// A resource of the package: its name and its bytes (a complete BMP or ICO file).
struct TWlResource {
  std::string_view Name;
  std::string_view Data;
};

/// Every palette bitmap, sorted by name: one per registered class and the bitmaps carried
/// for classes the package does not contain.
std::span<const TWlResource> WlPaletteBitmaps();

/// The BMP file of a class's palette bitmap, found under the class name in upper case
/// ("TWlPage" finds "TWLPAGE"); empty when the package carries none.
std::string_view WlFindPaletteBitmap(std::string_view className);

/// The package icon: an ICO file with one 32 x 32, 16-colour image.
TWlResource WlPackageIcon();

}  // namespace webloom
