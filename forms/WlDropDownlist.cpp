// WlDropDownlist: the drop-down list of a form, a plain SELECT shown as a closed list.
#include "webloom/forms/WlDropDownlist.h"

#include "webloom/vcl/Properties.h"

namespace webloom {

// Keeps the inherited position and sets the size to 125 by 25.
TWlDropDownlist::TWlDropDownlist() { SetBounds(Left(), Top(), 125, 25); }

void TWlDropDownlist::SetSelected(std::int32_t value) {
  // Negative values become 0, so -3 gives 0. The value is not bounded by the number of options
  // here.
  FSelected = value < 0 ? 0 : value;
  HasChanged();
}

void TWlDropDownlist::AppendStartTagRest(std::string& html) const {
  // Only the events and the closing of the tag are added here, after whatever the SELECT start tag
  // already holds.
  AppendEvents(html);
  html += " >";
}

const vcl::TPropList& TWlDropDownlist::Properties() {
  using P = vcl::TPublished<TWlDropDownlist>;
  using C = TWlDropDownlist;
  // One invoker table is shared by the three event entries.
  const vcl::TPropList& invoker = TWlScriptInvoker::Properties();
  // Built on the first call and kept. The base's table is passed as parent, so its properties come
  // before OptionValues, Selected and the three events.
  static const vcl::TPropList list(
      TWlDropDownlist::kClassName, &TWlCustomInputComponent::Properties(),
      {P::Strings("OptionValues", &C::GetOptions, &C::SetOptions),
       P::Integer("Selected", &C::Selected, &C::SetSelected),
       P::Object("JSOnBlur", &C::JSOnBlur, invoker), P::Object("JSOnFocus", &C::JSOnFocus, invoker),
       P::Object("JSOnChange", &C::JSOnChange, invoker)});
  return list;
}

namespace WlDropDownlist {
void Register() { vcl::RegisterComponents(Registration); }
}  // namespace WlDropDownlist

}  // namespace webloom
