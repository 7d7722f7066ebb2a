// WlRadioButton: the radio button of a form, an INPUT of type RADIO.
#include "webloom/forms/WlRadioButton.h"

namespace webloom {

TWlRadioButton::TWlRadioButton() : TWlCustomCheckInput("RADIO") {}

}  // namespace webloom
