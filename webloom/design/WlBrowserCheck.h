// WlBrowserCheck: finds elements that the browser draws larger than their rectangles.
//
// A table cell grows to hold what the browser puts in it, and every row and column it
// shares moves with it. Text is wrapped as the browser wraps it, with the faces the
// browser uses; form controls take the sizes the browser gives them; an unstretched
// image takes the size of its file. Each finding names the element, the pixels it needs
// against those it has, and a setting that would make it fit.
#pragma once

#include <vector>

#include "webloom/design/WlFormCheck.h"
#include "webloom/design/WlTextMetrics.h"
#include "webloom/vcl/Component.h"

namespace webloom {

/// Reports the findings about component (any component; only page elements have any).
void WlCheckBrowserFit(const vcl::TComponent& component, TWlTextMetrics& metrics,
                       const std::string& imageFolder, const TWlFindingSink& findings);

}  // namespace webloom
