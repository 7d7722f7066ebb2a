// WlListBox: the list box of a form, a SELECT element with a visible height in lines.
//
// Besides the shared SELECT behaviour it writes SIZE (never below 1) and, when asked,
// MULTIPLE. Selected is a plain value: a negative one marks no option.
#pragma once

#include <cstdint>

#include "webloom/forms/WlCustomSelect.h"
#include "webloom/vcl/Palette.h"

namespace webloom {

/// A SELECT with SIZE and optional MULTIPLE; 200 by 75 pixels by default.
class TWlListBox : public TWlCustomSelect {
 public:
  /// The class's name in stored forms and messages.
  static constexpr const char* kClassName = "TWlListBox";
  /// The published properties, the base class's first; the table is in the source.
  static const vcl::TPropList& Properties();

  TWlListBox();

  /// Stores the index as given.
  void SetSelected(std::int32_t value) { FSelected = value; }
  /// Number of visible lines (the SIZE attribute).
  std::int32_t ListSize() const { return FListSize; }
  /// Stores value, or 1 for any value below 1, then HasChanged.
  void SetlistSize(std::int32_t value);
  bool SelectMultiple() const { return FSelectMultiple; }
  void SetSelectMultiple(bool value) { FSelectMultiple = value; }

 protected:
  void AppendStartTagRest(std::string& html) const override;

 private:
  std::int32_t FListSize = 1;
  bool FSelectMultiple = false;
};

namespace WlListBox {
/// What the unit offers a designer: TWlListBox on the palette page "WebLoom".
inline constexpr vcl::TRegistration Registration{"WebLoom", &vcl::ClassInfoOf<TWlListBox>};
/// Puts TWlListBox on the designer's palette; only a designer loading the package calls it.
void Register();
}  // namespace WlListBox

}  // namespace webloom
