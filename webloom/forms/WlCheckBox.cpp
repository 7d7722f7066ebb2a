// WlCheckBox: the check box of a form, an INPUT of type CHECKBOX.
#include "webloom/forms/WlCheckBox.h"

namespace webloom {

TWlCheckBox::TWlCheckBox() : TWlCustomCheckInput("CHECKBOX") {}

const vcl::TPropList& TWlCheckBox::Properties() {
  static const vcl::TPropList list(TWlCheckBox::kClassName, &TWlCustomCheckInput::Properties(), {});
  return list;
}

namespace WlCheckBox {
void Register() { vcl::RegisterComponents(Registration); }
}  // namespace WlCheckBox

}  // namespace webloom
