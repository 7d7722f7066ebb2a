// WlImage: the image element of the palette.
//
// It publishes the image's properties and accepts image-map areas as children.
#pragma once

#include "webloom/content/WlCustomImage.h"
#include "webloom/vcl/Palette.h"

namespace webloom {

/// The published image: 100 by 100 pixels, accepting areas as children.
class TWlImage : public TWlCustomImage {
 public:
  /// The class's name in stored forms and messages.
  static constexpr const char* kClassName = "TWlImage";
  /// The published properties, the base class's first; the table is in the source.
  static const vcl::TPropList& Properties();

  TWlImage();
};

namespace WlImage {
/// What the unit offers a designer: TWlImage on the palette page "WebLoom".
inline constexpr vcl::TRegistration Registration{"WebLoom", &vcl::ClassInfoOf<TWlImage>};
/// Puts TWlImage on the designer's palette; only a designer loading the package calls it.
void Register();
}  // namespace WlImage

}  // namespace webloom
