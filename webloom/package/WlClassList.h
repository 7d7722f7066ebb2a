// WlClassList: the package's named class list for stored forms.
//
// Every component class a form file may name: the form itself and each component class
// of the package that a designer can drop on a form. The list is built once, on first
// use, and never changes afterwards; the form reader and writer take it as their
// registry.
#pragma once

#include "webloom/vcl/Properties.h"

namespace webloom {

/// The registry of TForm and every component class of the package.
const vcl::TClassRegistry& WlClassList();

}  // namespace webloom
