// WlText: the text element of the palette.
//
// It adds nothing to the text behaviour but makes AutoLineBreak and the text lines
// available to programs and the designer.
#pragma once

#include "webloom/content/WlCustomText.h"

namespace webloom {

/// The published text element.
class TWlText : public TWlCustomText {
 public:
  /// Published properties: those of TWlCustomText, then AutoLineBreak, Text.
  static const vcl::TPropList& Properties();

  TWlText() = default;

  using TWlCustomText::AutoLineBreak;
  using TWlCustomText::SetAutoLineBreak;
  using TWlCustomText::WriteText;
};

}  // namespace webloom
