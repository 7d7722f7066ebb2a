// WlImageMap: one rectangular area of an image's map.
#include "content/WlImageMap.h"

namespace webloom {

TWlImageMap::TWlImageMap() : FHyperLink(std::make_unique<TWlLink>(this)) {
  // Transparent in the designer, so the picture underneath shows through.
  SetControlStyle(ControlStyle() & ~static_cast<unsigned>(vcl::csOpaque));
  SetBounds(Left(), Top(), 50, 25);
}

TWlImageMap::~TWlImageMap() {
  Teardown();
  FHyperLink.reset();
}

void TWlImageMap::setLink(std::string url) {
  FHyperLink->SetURL(std::move(url));
  vcl::TGraphicControl::invalidate();
}

}  // namespace webloom
