// WlText: the text element of the palette.
//
// It adds nothing to the text behaviour but makes AutoLineBreak and the text lines
// available to programs and the designer.
#pragma once

#include "webloom/content/WlCustomText.h"
#include "webloom/vcl/Palette.h"

namespace webloom {

/// The published text element.
class TWlText : public TWlCustomText {
 public:
  /// The class's name in stored forms and messages.
  static constexpr const char* kClassName = "TWlText";
  /// The published properties, the base class's first; the table is in the source.
  static const vcl::TPropList& Properties();

  TWlText() = default;

  using TWlCustomText::AutoLineBreak;
  using TWlCustomText::SetAutoLineBreak;
  using TWlCustomText::WriteText;
};

namespace WlText {
/// What the unit offers a designer: TWlText on the palette page "WebLoom".
inline constexpr vcl::TRegistration Registration{"WebLoom", &vcl::ClassInfoOf<TWlText>};
/// Puts TWlText on the designer's palette; only a designer loading the package calls it.
void Register();
}  // namespace WlText

}  // namespace webloom
