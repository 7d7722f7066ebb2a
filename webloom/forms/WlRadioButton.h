// WlRadioButton: the radio button of a form, an INPUT of type RADIO.
#pragma once

#include "webloom/forms/WlCustomCheckInput.h"
#include "webloom/vcl/Palette.h"

namespace webloom {

/// An on/off input written as TYPE=RADIO; equal field names group radio buttons.
class TWlRadioButton : public TWlCustomCheckInput {
 public:
  /// The class's name in stored forms and messages.
  static constexpr const char* kClassName = "TWlRadioButton";
  TWlRadioButton();
  /// Published properties: those of TWlCustomCheckInput; the class adds none.
  static const vcl::TPropList& Properties();
};

namespace WlRadioButton {
/// What the unit offers a designer: TWlRadioButton on the palette page "WebLoom".
inline constexpr vcl::TRegistration Registration{"WebLoom", &vcl::ClassInfoOf<TWlRadioButton>};
/// Puts TWlRadioButton on the designer's palette; only a designer loading the package calls it.
void Register();
}  // namespace WlRadioButton

}  // namespace webloom
