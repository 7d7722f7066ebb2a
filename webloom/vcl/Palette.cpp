// Palette: the component palette that a designer fills when it loads a package.
#include "webloom/vcl/Palette.h"

#include <algorithm>

namespace vcl {

// The page is looked up with exact comparison, unlike PageOf's case-insensitive one. A new page is
// pushed and then found is set again, because push_back may reallocate and leave the earlier
// iterator invalid. The page is created even when every class in the list is then skipped.
void TPalette::Register(std::string_view page, std::initializer_list<const TClassInfo*> classes) {
  auto found = std::find_if(FPages.begin(), FPages.end(),
                            [&](const TPalettePage& p) { return p.Name == page; });
  if (found == FPages.end()) {
    FPages.push_back(TPalettePage{std::string(page), {}});
    found = FPages.end() - 1;
  }
  for (const TClassInfo* info : classes)
    if (info && !PageOf(info->Name)) found->Classes.push_back(info);
}

// Pages are searched in order, so the first page holding a class of that name wins.
const TPalettePage* TPalette::PageOf(std::string_view className) const {
  for (const TPalettePage& page : FPages)
    for (const TClassInfo* info : page.Classes)
      if (SameText(info->Name, className)) return &page;
  return nullptr;
}

std::vector<const TClassInfo*> TPalette::Classes() const {
  std::vector<const TClassInfo*> classes;
  for (const TPalettePage& page : FPages)
    classes.insert(classes.end(), page.Classes.begin(), page.Classes.end());
  return classes;
}

// A function-local static, so the palette is created on the first call and shared by every later
// caller.
TPalette& ComponentPalette() {
  static TPalette palette;
  return palette;
}

void RegisterComponents(std::string_view page, std::initializer_list<const TClassInfo*> classes) {
  ComponentPalette().Register(page, classes);
}

// Calls the registration's function to reach the class's static information.
void RegisterComponents(const TRegistration& registration) {
  RegisterComponents(registration.Page, {&registration.Class()});
}

}  // namespace vcl
