// WlFormIndex: what the designer's page knows of each component of a form, to tell what
// an edit changed.
//
// One entry per component: for a control its class, parent, bounds, place on the form and
// children in z-order, for a non-visual component its icon's rectangle; for both a hash
// of its own lines in the canonical text (its properties, without its children). Two
// indexes of successive states give the changes an edit answers with, so the page gets
// the entries that changed instead of the whole form, and the components whose own
// properties or parent changed, which a stale page may no longer set by absolute values.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "webloom/vcl/Form.h"
#include "webloom/vcl/Properties.h"

namespace webloom {

/// One component as the page shows it.
struct TWlIndexEntry {
  std::string Name, Class, Parent;  // Parent: empty for the form and non-visual components
  bool Control = false, Container = false;
  int Left = 0, Top = 0, Width = 0, Height = 0;  // on the parent; a non-visual one's icon
  int X = 0, Y = 0;                              // on the form
  std::vector<std::string> Children;             // controls standing on it, in z-order
  size_t Own = 0;                                // hash of its own lines of text

  /// Whether the page shows the two alike (the own lines and the children aside).
  bool SameShown(const TWlIndexEntry& other) const;
};

/// What changed between two indexes; names of the later one unless removed.
struct TWlIndexChanges {
  std::vector<std::string> Shown;    // added, or their entry changed
  std::vector<std::string> Removed;  // no longer there
  std::vector<std::string> Orders;   // containers whose children changed
  std::vector<std::string> Touched;  // added, removed, or own lines or parent changed
  bool Components = false;           // a non-visual component was added, removed or moved
};

/// The components of one state of a form.
class TWlFormIndex {
 public:
  TWlFormIndex() = default;
  /// The index of form, whose canonical text is text.
  TWlFormIndex(const vcl::TForm& form, const vcl::TClassRegistry& classes, std::string_view text);

  /// The entry of the component of that exact name, or none.
  const TWlIndexEntry* Find(const std::string& name) const;
  /// The non-visual components in the form's order.
  const std::vector<std::string>& Components() const { return FComponents; }
  /// What changed from before to this.
  TWlIndexChanges ChangesFrom(const TWlFormIndex& before) const;

 private:
  void AddControl(const vcl::TControl& control, const vcl::TClassRegistry& classes,
                  const std::string& parent);

  std::unordered_map<std::string, TWlIndexEntry> FEntries;
  std::vector<std::string> FOrder;  // names in the order found: the tree, then the others
  std::vector<std::string> FComponents;
};

}  // namespace webloom
