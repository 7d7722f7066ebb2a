// WlImage: the image element of the palette.
#include "content/WlImage.h"

namespace webloom {

TWlImage::TWlImage() {
  SetBounds(Left(), Top(), 100, 100);
  SetImagePath("");
  SetContainer(true);
}

}  // namespace webloom
