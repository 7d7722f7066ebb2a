// WlCheckBox: the check box of a form, an INPUT of type CHECKBOX.
#pragma once

#include "webloom/forms/WlCustomCheckInput.h"
#include "webloom/vcl/Palette.h"

namespace webloom {

/// An on/off input written as TYPE=CHECKBOX.
class TWlCheckBox : public TWlCustomCheckInput {
 public:
  /// The class's name in stored forms and messages.
  static constexpr const char* kClassName = "TWlCheckBox";
  TWlCheckBox();
  /// Published properties: those of TWlCustomCheckInput; the class adds none.
  static const vcl::TPropList& Properties();
};

namespace WlCheckBox {
/// What the unit offers a designer: TWlCheckBox on the palette page "WebLoom".
inline constexpr vcl::TRegistration Registration{"WebLoom", &vcl::ClassInfoOf<TWlCheckBox>};
/// Puts TWlCheckBox on the designer's palette; only a designer loading the package calls it.
void Register();
}  // namespace WlCheckBox

}  // namespace webloom
