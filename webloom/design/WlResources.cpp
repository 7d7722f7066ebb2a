// WlResources: the palette bitmaps and the icon that the package carries.
//
// The resources themselves (WlPaletteBitmaps, WlPackageIcon) are defined in a source the
// build writes from the text pictures; this unit looks them up.
#include "webloom/design/WlResources.h"

#include <algorithm>

#include "webloom/vcl/StrUtils.h"

namespace webloom {

std::string_view WlFindPaletteBitmap(std::string_view className) {
  const std::string name = vcl::UpperCase(className);
  const std::span<const TWlResource> bitmaps = WlPaletteBitmaps();
  const auto found = std::lower_bound(
      bitmaps.begin(), bitmaps.end(), name,
      [](const TWlResource& resource, const std::string& key) { return resource.Name < key; });
  if (found == bitmaps.end() || found->Name != name) return {};
  return found->Data;
}

}  // namespace webloom
