// WlListBox: the list box of a form, a SELECT element with a visible height in lines.
#include "forms/WlListBox.h"

namespace webloom {

TWlListBox::TWlListBox() {
  SetBounds(Left(), Top(), 200, 75);
  FSelectMultiple = false;
  SetlistSize(3);
}

void TWlListBox::SetlistSize(std::int32_t value) {
  FListSize = value < 1 ? 1 : value;
  HasChanged();
}

void TWlListBox::AppendStartTagRest(std::string& html) const {
  if (FSelectMultiple) html += "MULTIPLE";
  html += " SIZE=";
  WlAppendInt(html, FListSize);
  html += ' ';
  AppendEvents(html);
  html += '>';
}

}  // namespace webloom
