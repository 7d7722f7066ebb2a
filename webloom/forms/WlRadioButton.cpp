// WlRadioButton: the radio button of a form, an INPUT of type RADIO.
#include "webloom/forms/WlRadioButton.h"

namespace webloom {

TWlRadioButton::TWlRadioButton() : TWlCustomCheckInput("RADIO") {}

const vcl::TPropList& TWlRadioButton::Properties() {
  static const vcl::TPropList list(TWlRadioButton::kClassName, &TWlCustomCheckInput::Properties(),
                                   {});
  return list;
}

namespace WlRadioButton {
void Register() { vcl::RegisterComponents(Registration); }
}  // namespace WlRadioButton

}  // namespace webloom
