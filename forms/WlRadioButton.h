// WlRadioButton: the radio button of a form, an INPUT of type RADIO.
#pragma once

#include "webloom/forms/WlCustomCheckInput.h"

namespace webloom {

/// An on/off input written as TYPE=RADIO; equal field names group radio buttons.
class TWlRadioButton : public TWlCustomCheckInput {
 public:
  /// The class's name in stored forms and messages.
  static constexpr const char* kClassName = "TWlRadioButton";
  TWlRadioButton();
};

}  // namespace webloom
