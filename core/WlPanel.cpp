// WlPanel: the general-purpose container, written as a nested table in its parent's cell.
#include "webloom/core/WlPanel.h"

namespace webloom {

std::string TWlPanel::put(TWlCustomOptimizer* optimizer) {
  return PutFramed([&](std::string& html) {
    AppendTable(html, WlCollapseStringList(GetHTMLInside()), "", optimizer);
  });
}

const vcl::TPropList& TWlPanel::Properties() {
  static const vcl::TPropList list("TWlPanel", &TWlVisibleComponent::Properties(), {});
  return list;
}

namespace WlPanel {
void Register() { vcl::RegisterComponents(Registration); }
}  // namespace WlPanel

}  // namespace webloom
