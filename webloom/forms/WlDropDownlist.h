// WlDropDownlist: the drop-down list of a form, a plain SELECT shown as a closed list.
//
// It shares the SELECT behaviour with the list box but writes neither SIZE nor MULTIPLE,
// and it keeps Selected at 0 or above.
#pragma once

#include <cstdint>

#include "webloom/forms/WlCustomSelect.h"
#include "webloom/vcl/Palette.h"

namespace webloom {

/// A plain SELECT; 125 by 25 pixels by default.
class TWlDropDownlist : public TWlCustomSelect {
 public:
  /// The class's name in stored forms and messages.
  static constexpr const char* kClassName = "TWlDropDownlist";
  /// The published properties, the base class's first; the table is in the source.
  static const vcl::TPropList& Properties();

  TWlDropDownlist();

  /// Stores value, or 0 for a negative value, then HasChanged.
  void SetSelected(std::int32_t value);

 protected:
  void AppendStartTagRest(std::string& html) const override;
};

namespace WlDropDownlist {
/// What the unit offers a designer: TWlDropDownlist on the palette page "WebLoom".
inline constexpr vcl::TRegistration Registration{"WebLoom", &vcl::ClassInfoOf<TWlDropDownlist>};
/// Puts TWlDropDownlist on the designer's palette; only a designer loading the package calls it.
void Register();
}  // namespace WlDropDownlist

}  // namespace webloom
