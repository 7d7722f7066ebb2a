// WlCheckBox: the check box of a form, an INPUT of type CHECKBOX.
#pragma once

#include "webloom/forms/WlCustomCheckInput.h"

namespace webloom {

/// An on/off input written as TYPE=CHECKBOX.
class TWlCheckBox : public TWlCustomCheckInput {
 public:
  TWlCheckBox();
};

}  // namespace webloom
