// WlDropDownlist: the drop-down list of a form, a plain SELECT shown as a closed list.
#include "forms/WlDropDownlist.h"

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

}  // namespace webloom
