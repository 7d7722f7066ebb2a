// WlFontFaces: the face names a form's Font.Name can give that fontconfig resolves.
#include "designer/WlFontFaces.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>

#include "webloom/text/WlLatin1.h"
#include "webloom/vcl/Exception.h"
#include "webloom/vcl/StrUtils.h"

namespace webloom {

// Each fontconfig object is held by a unique_ptr with its destroy function, so all are released on
// return and on every throw.
std::vector<std::string> WlFontFaces() {
  const std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> config(FcInitLoadConfigAndFonts(),
                                                                     &FcConfigDestroy);
  if (!config) throw vcl::Exception("Cannot load the fontconfig configuration");
  // Only scalable fonts are listed, and each listed pattern carries only its family names.
  const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(
      FcPatternBuild(nullptr, FC_SCALABLE, FcTypeBool, FcTrue, nullptr), &FcPatternDestroy);
  const std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> wanted(
      FcObjectSetBuild(FC_FAMILY, nullptr), &FcObjectSetDestroy);
  const std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> fonts(
      FcFontList(config.get(), pattern.get(), wanted.get()), &FcFontSetDestroy);
  std::vector<std::string> faces;
  // A null list from FcFontList gives no faces instead of failing.
  for (int i = 0; fonts && i < fonts->nfont; ++i) {
    FcChar8* family = nullptr;
    // A font may carry several family names; indexes run until the first one fontconfig does not
    // return.
    for (int n = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, n, &family) == FcResultMatch;
         ++n) {
      const std::string name = reinterpret_cast<const char*>(family);
      try {
        WlUtf8ToLatin1(name, "a face name");  // a form keeps Latin-1
      } catch (const vcl::Exception&) {
        continue;
      }
      faces.push_back(name);
    }
  }
  // Case-blind order with exact bytes breaking ties, so "ARIAL" and "Arial" sit side by side and
  // unique keeps the first of them in that order.
  const auto less = [](const std::string& a, const std::string& b) {
    const std::string ua = vcl::UpperCase(a), ub = vcl::UpperCase(b);
    return ua != ub ? ua < ub : a < b;
  };
  std::sort(faces.begin(), faces.end(), less);
  faces.erase(
      std::unique(faces.begin(), faces.end(),
                  [](const std::string& a, const std::string& b) { return vcl::SameText(a, b); }),
      faces.end());
  return faces;
}

}  // namespace webloom
