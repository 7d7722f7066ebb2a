// wlpack: the package's own unit: its units in order, its information, and the entry point
// through which a designer loads it.
#include "webloom/package/wlpack.h"

#include <array>
#include <iterator>

#include "webloom/content/WlImage.h"
#include "webloom/content/WlImageMap.h"
#include "webloom/content/WlJavaApplet.h"
#include "webloom/content/WlText.h"
#include "webloom/core/WlPage.h"
#include "webloom/core/WlPanel.h"
#include "webloom/forms/WlCheckBox.h"
#include "webloom/forms/WlDropDownlist.h"
#include "webloom/forms/WlInputForm.h"
#include "webloom/forms/WlListBox.h"
#include "webloom/forms/WlRadioButton.h"
#include "webloom/forms/WlSubmitButton.h"
#include "webloom/forms/WlTextArea.h"
#include "webloom/forms/WlTextInputField.h"
#include "webloom/scripts/WlJavascript.h"
#include "webloom/server/WlCGI.h"
#include "webloom/style/WlOptimizer.h"
#include "webloom/text/WlMiscTools.h"

#ifndef WL_VERSION
#error "the build defines WL_VERSION, the package version"
#endif

namespace webloom {

namespace {

// A unit that offers a component: its Register and what that puts on the palette.
#define WL_REGISTERING_UNIT(unit) \
  { #unit, &unit::Register, &unit::Registration }
// A unit without a Register routine.
#define WL_PLAIN_UNIT(unit) \
  { #unit, nullptr, nullptr }

constexpr TWlUnit kUnits[] = {
    WL_PLAIN_UNIT(wlpack),
    WL_REGISTERING_UNIT(WlJavascript),
    WL_PLAIN_UNIT(WlJavascriptList),
    WL_REGISTERING_UNIT(WlOptimizer),
    {"WlMiscTools", &WlMiscTools::Register, nullptr},
    WL_PLAIN_UNIT(WlGifMaker),
    WL_PLAIN_UNIT(WlFont),
    WL_PLAIN_UNIT(WlScriptInvoker),
    WL_PLAIN_UNIT(WlVisibleComponent),
    WL_REGISTERING_UNIT(WlPage),
    WL_PLAIN_UNIT(WlComponent),
    WL_REGISTERING_UNIT(WlImageMap),
    WL_PLAIN_UNIT(WlLink),
    WL_PLAIN_UNIT(WlContainer),
    WL_REGISTERING_UNIT(WlPanel),
    WL_REGISTERING_UNIT(WlText),
    WL_PLAIN_UNIT(WlCustomText),
    WL_REGISTERING_UNIT(WlInputForm),
    WL_PLAIN_UNIT(WlCustomInputComponent),
    WL_PLAIN_UNIT(WlLargeArray),
    WL_REGISTERING_UNIT(WlCheckBox),
    WL_REGISTERING_UNIT(WlTextInputField),
    WL_REGISTERING_UNIT(WlTextArea),
    WL_REGISTERING_UNIT(WlSubmitButton),
    WL_REGISTERING_UNIT(WlRadioButton),
    WL_REGISTERING_UNIT(WlListBox),
    WL_REGISTERING_UNIT(WlJavaApplet),
    WL_REGISTERING_UNIT(WlImage),
    WL_PLAIN_UNIT(WlCustomImage),
    WL_REGISTERING_UNIT(WlDropDownlist),
    WL_PLAIN_UNIT(WlScanList),
    WL_PLAIN_UNIT(WlDefines),
    WL_REGISTERING_UNIT(WlCGI),
};

#undef WL_REGISTERING_UNIT
#undef WL_PLAIN_UNIT

constexpr int kUnitCount = static_cast<int>(std::size(kUnits));

// The unit names as the C view of the package information hands them out.
constexpr auto kUnitNames = [] {
  std::array<const char*, std::size(kUnits)> names{};
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = kUnits[i].Name;
  return names;
}();

// The class library's base and extension libraries.
constexpr const char* kRequires[] = {"wlvcl", "wlgraphics"};

constexpr TWlPackageInfo kInfo = {
    "WebLoom " WL_VERSION ": components for web pages laid out in pixels",
    1,
    1,
    kRequires,
    static_cast<int>(std::size(kRequires)),
    kUnitNames.data(),
    kUnitCount,
};

}  // namespace

std::span<const TWlUnit> WlPackageUnits() { return kUnits; }

}  // namespace webloom

extern "C" const TWlPackageInfo* WlLoadPackage(void) {
  // A designer that loads the package again finds its classes already on the palette.
  static const bool registered = [] {
    for (const webloom::TWlUnit& unit : webloom::kUnits)
      if (unit.Register) unit.Register();
    return true;
  }();
  (void)registered;
  return &webloom::kInfo;
}
