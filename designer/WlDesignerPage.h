// WlDesignerPage: the designer's page, script and style, compiled into the designer.
//
// The build embeds the files of design/page/ (HTML, CSS and JavaScript, used as they
// are, with no build step); the design server hands them out by name.
#pragma once

#include <span>

#include "webloom/design/WlResources.h"

namespace webloom {

/// The page's files, each under its file name ("designer.html").
std::span<const TWlResource> WlDesignerFiles();

}  // namespace webloom
