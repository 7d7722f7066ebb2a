// WlImageMap: one rectangular area of an image's map.
//
// An area is a light graphic control placed on an image in the designer. Its position
// and size relative to the image are the coordinates of its AREA tag; it has its own
// hyperlink (with script events) and alternative text. Areas stand only on images.
#pragma once

#include <memory>
#include <string>

#include "webloom/content/WlLink.h"
#include "webloom/core/WlComponent.h"
#include "webloom/scripts/WlJavascriptList.h"
#include "webloom/vcl/Control.h"
#include "webloom/vcl/Palette.h"

namespace webloom {

/// A light graphic control that stands only on images and becomes one AREA of the
/// image's map.
class TWlImageMap : public vcl::TGraphicControl, public TWlImageArea {
 public:
  /// The class's name in stored forms and messages.
  static constexpr const char* kClassName = "TWlImageMap";
  /// The published properties, the base class's first; the table is in the source.
  static const vcl::TPropList& Properties();

  TWlImageMap();

  /// The URL of HyperLink.
  const std::string& getLink() const { return FHyperLink.URL(); }
  /// Stores the value as the URL of HyperLink, then asks for a redraw.
  void setLink(std::string url);
  const std::string& AltText() const { return FAltText; }
  void SetAltText(std::string text) { FAltText = std::move(text); }
  /// The owned link, edited in place.
  TWlLink& HyperLink() { return FHyperLink; }
  const TWlLink& HyperLink() const { return FHyperLink; }
  /// Copies the settings of link into the owned link.
  void SetHyperLink(const TWlLink& link) { FHyperLink.Assign(link); }

  /// The scripts of HyperLink, in a new list the caller owns.
  std::unique_ptr<TWlJavascriptlist> ScriptList() const { return FHyperLink.ScriptList(); }

 private:
  TWlLink FHyperLink{this};
  std::string FAltText;
};

namespace WlImageMap {
/// What the unit offers a designer: TWlImageMap on the palette page "WebLoom".
inline constexpr vcl::TRegistration Registration{"WebLoom", &vcl::ClassInfoOf<TWlImageMap>};
/// Puts TWlImageMap on the designer's palette; only a designer loading the package calls it.
void Register();
}  // namespace WlImageMap

}  // namespace webloom
