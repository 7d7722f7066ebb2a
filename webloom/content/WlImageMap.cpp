// WlImageMap: one rectangular area of an image's map.
#include "webloom/content/WlImageMap.h"

#include "webloom/vcl/Properties.h"

namespace webloom {

TWlImageMap::TWlImageMap() {
  // Transparent in the designer, so the picture underneath shows through.
  SetControlStyle(ControlStyle() & ~static_cast<unsigned>(vcl::csOpaque));
  SetBounds(Left(), Top(), 50, 25);
}

void TWlImageMap::setLink(std::string url) {
  FHyperLink.SetURL(std::move(url));
  vcl::TGraphicControl::invalidate();
}

const vcl::TPropList& TWlImageMap::Properties() {
  using P = vcl::TPublished<TWlImageMap>;
  using C = TWlImageMap;
  static const vcl::TPropList list(TWlImageMap::kClassName, &vcl::TControl::Properties(),
                                   {P::String("Link", &C::getLink, &C::setLink),
                                    P::String("AltText", &C::AltText, &C::SetAltText),
                                    P::Object("HyperLink", &C::FHyperLink, TWlLink::Properties())});
  return list;
}

namespace WlImageMap {
void Register() { vcl::RegisterComponents(Registration); }
}  // namespace WlImageMap

}  // namespace webloom
