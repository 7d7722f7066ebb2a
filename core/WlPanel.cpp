// WlPanel: the general-purpose container, written as a nested table in its parent's cell.
#include "core/WlPanel.h"

namespace webloom {

std::string TWlPanel::put(TWlCustomOptimizer* optimizer) {
  return PutFramed([&](std::string& html) {
    html += IterateChildren(WlCollapseStringList(GetHTMLInside()), "", optimizer);
  });
}

}  // namespace webloom
