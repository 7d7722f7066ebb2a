// WlListBox: the list box of a form, a SELECT element with a visible height in lines.
#include "webloom/forms/WlListBox.h"

#include "webloom/vcl/Properties.h"
#include "webloom/vcl/StrUtils.h"

namespace webloom {

// Keeps the position the base class gave and sets the 200 by 75 default size. The height of 3
// lines goes through SetlistSize, so it is clamped and HasChanged runs like any later change.
TWlListBox::TWlListBox() {
  SetBounds(Left(), Top(), 200, 75);
  FSelectMultiple = false;
  SetlistSize(3);
}

void TWlListBox::SetlistSize(std::int32_t value) {
  // Any value below 1 becomes 1: 0 or -5 is stored as 1, while 4 stays 4. SIZE therefore never
  // goes out below 1.
  FListSize = value < 1 ? 1 : value;
  HasChanged();
}

void TWlListBox::AppendStartTagRest(std::string& html) const {
  // MULTIPLE gets no leading blank and is followed directly by " SIZE=". The rest of the tag is
  // "MULTIPLE SIZE=3 " plus the events and ">", or " SIZE=3 " and so on without it.
  if (FSelectMultiple) html += "MULTIPLE";
  html += " SIZE=";
  vcl::AppendInt(html, FListSize);
  html += ' ';
  AppendEvents(html);
  html += '>';
}

const vcl::TPropList& TWlListBox::Properties() {
  using P = vcl::TPublished<TWlListBox>;
  using C = TWlListBox;
  // Built once, on first call. ListSize writes through SetlistSize, so a stored value below 1 also
  // becomes 1.
  static const vcl::TPropList list(
      C::kClassName, &TWlCustomInputComponent::Properties(),
      WlJoinProperties({PublishedOptions<C>(),
                        {P::Integer("ListSize", &C::ListSize, &C::SetlistSize),
                         P::Boolean("SelectMultiple", &C::SelectMultiple, &C::SetSelectMultiple)},
                        TWlCustomSelect::Group::Published<C>(kWlSelectEvents, &C::FEvents)}));
  return list;
}

namespace WlListBox {
void Register() { vcl::RegisterComponents(Registration); }
}  // namespace WlListBox

}  // namespace webloom
