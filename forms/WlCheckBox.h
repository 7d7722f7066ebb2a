// WlCheckBox: the check box of a form, an INPUT of type CHECKBOX.
#pragma once

#include "webloom/forms/WlCustomCheckInput.h"

namespace webloom {

/// An on/off input written as TYPE=CHECKBOX.
class TWlCheckBox : public TWlCustomCheckInput {
 public:
  /// The class's name in stored forms and messages.
  static constexpr const char* kClassName = "TWlCheckBox";
  TWlCheckBox();
};

}  // namespace webloom
