// Palette: the component palette that a designer fills when it loads a package.
//
// A package's units call RegisterComponents with a palette page name and the classes to
// offer there; the palette keeps its pages in the order they first appear and each page's
// classes in registration order, and the designer reads it back from ComponentPalette().
// Page names are kept as registered: names that differ only in case are different pages.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "webloom/vcl/Properties.h"

namespace vcl {

/// One page of the palette: its name and its classes in registration order.
struct TPalettePage {
  std::string Name;
  std::vector<const TClassInfo*> Classes;  // references to static class information
};

/// A unit's registration: the palette page and the class it offers there.
struct TRegistration {
  const char* Page;
  const TClassInfo& (*Class)();
};

/// The pages and classes registered so far.
class TPalette {
 public:
  /// Adds classes to the page, creating the page after the others when it is new. A class
  /// already on the palette (on any page) stays where it is and is not added again.
  void Register(std::string_view page, std::initializer_list<const TClassInfo*> classes);
  const std::vector<TPalettePage>& Pages() const { return FPages; }
  /// The page that holds the class of that name (compared without regard to case), or none.
  const TPalettePage* PageOf(std::string_view className) const;
  /// Every registered class, page by page.
  std::vector<const TClassInfo*> Classes() const;

 private:
  std::vector<TPalettePage> FPages;
};

/// The designer's palette.
TPalette& ComponentPalette();

/// Puts classes on the designer's palette page of that name.
void RegisterComponents(std::string_view page, std::initializer_list<const TClassInfo*> classes);
/// Puts a unit's registered class on the designer's palette.
void RegisterComponents(const TRegistration& registration);

}  // namespace vcl
