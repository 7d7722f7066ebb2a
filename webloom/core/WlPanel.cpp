// WlPanel: the general-purpose container, written as a nested table in its parent's cell.
#include "webloom/core/WlPanel.h"

namespace webloom {

void TWlPanel::putTo(std::string& out, TWlCustomOptimizer* optimizer) {
  PutFramed(out, [&](std::string& html) {
    AppendTable(html, WlCollapseStringList(GetHTMLInside()), "", optimizer);
  });
}

const vcl::TPropList& TWlPanel::Properties() {
  static const vcl::TPropList list(TWlPanel::kClassName, &TWlVisibleComponent::Properties(), {});
  return list;
}

namespace WlPanel {
void Register() { vcl::RegisterComponents(Registration); }
}  // namespace WlPanel

}  // namespace webloom
