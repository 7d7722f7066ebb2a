// FormWriter: writes a form and every component it owns in the text form format.
//
// The output is canonical: two blanks of indentation per level, property lines in
// declaration order (base class first) before nested objects, controls nested in their
// parents in z-order, non-visual components after the form's controls in ownership
// order. Every published property is written; reading the text back gives the same
// values, and writing that again gives the same bytes.
#pragma once

#include <string>

#include "webloom/vcl/Form.h"
#include "webloom/vcl/Properties.h"

namespace vcl {

/// The form's text. Raises Exception when a component's class is not registered or a
/// reference names a component that is not part of the form.
std::string WriteForm(const TForm& form, const TClassRegistry& classes);

}  // namespace vcl
