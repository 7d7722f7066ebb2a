// WlDropDownlist: the drop-down list of a form, a plain SELECT shown as a closed list.
#include "webloom/forms/WlDropDownlist.h"

#include "webloom/vcl/Properties.h"

namespace webloom {

TWlDropDownlist::TWlDropDownlist() { SetBounds(Left(), Top(), 125, 25); }

void TWlDropDownlist::SetSelected(std::int32_t value) {
  FSelected = value < 0 ? 0 : value;
  HasChanged();
}

void TWlDropDownlist::AppendStartTagRest(std::string& html) const {
  AppendEvents(html);
  html += " >";
}

const vcl::TPropList& TWlDropDownlist::Properties() {
  using C = TWlDropDownlist;
  static const vcl::TPropList list(
      C::kClassName, &TWlCustomInputComponent::Properties(),
      WlJoinProperties({PublishedOptions<C>(),
                        TWlCustomSelect::Group::Published<C>(kWlSelectEvents, &C::FEvents)}));
  return list;
}

namespace WlDropDownlist {
void Register() { vcl::RegisterComponents(Registration); }
}  // namespace WlDropDownlist

}  // namespace webloom
