// WlCheckBox: the check box of a form, an INPUT of type CHECKBOX.
#include "webloom/forms/WlCheckBox.h"

namespace webloom {

TWlCheckBox::TWlCheckBox() : TWlCustomCheckInput("CHECKBOX") {}

}  // namespace webloom
