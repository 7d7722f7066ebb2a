// WlImage: the image element of the palette.
#include "webloom/content/WlImage.h"

#include "webloom/vcl/Properties.h"

namespace webloom {

TWlImage::TWlImage() {
  // Keeps the current position and gives the image its default size of 100 by 100 pixels.
  SetBounds(Left(), Top(), 100, 100);
  SetImagePath("");
  // Sets the accepts-controls flag, which GetContainer reports, so children may be placed on the
  // image.
  SetContainer(true);
}

const vcl::TPropList& TWlImage::Properties() {
  using P = vcl::TPublished<TWlImage>;
  using C = TWlImage;
  static const vcl::TPropList list(
      TWlImage::kClassName, &TWlCustomImage::Properties(),
      {P::String("ImagePath", &C::ImagePath, &C::SetImagePath),
       P::String("Link", &C::getLink, &C::setLink),
       P::Boolean("Stretch", &C::Stretch, &C::setStretch),
       P::Object(
           "Hyperlink", [](auto& image) -> auto& { return image.Hyperlink(); },
           TWlLink::Properties())});
  return list;
}

namespace WlImage {
void Register() { vcl::RegisterComponents(Registration); }
}  // namespace WlImage

}  // namespace webloom
