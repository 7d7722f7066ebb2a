// WlText: the text element of the palette.
#include "webloom/content/WlText.h"

#include "webloom/vcl/Properties.h"

namespace webloom {

const vcl::TPropList& TWlText::Properties() {
  using P = vcl::TPublished<TWlText>;
  using C = TWlText;
  static const vcl::TPropList list(
      TWlText::kClassName, &TWlCustomText::Properties(),
      {P::Boolean("AutoLineBreak", &C::AutoLineBreak, &C::SetAutoLineBreak),
       P::Strings(
           "Text", [](const C& text) -> const vcl::TStrings& { return text.readText(); },
           &C::WriteText)});
  return list;
}

namespace WlText {
void Register() { vcl::RegisterComponents(Registration); }
}  // namespace WlText

}  // namespace webloom
