// WlFormIndex: what the designer's page knows of each component of a form.
#include "designer/WlFormIndex.h"

#include <functional>

#include "designer/WlFormText.h"
#include "webloom/design/WlComponentIcons.h"
#include "webloom/design/WlFormPainter.h"

namespace webloom {

// Name, Children and Own are left out of the comparison; ChangesFrom judges children and own lines
// on their own.
bool TWlIndexEntry::SameShown(const TWlIndexEntry& o) const {
  return Class == o.Class && Parent == o.Parent && Control == o.Control &&
         Container == o.Container && Left == o.Left && Top == o.Top && Width == o.Width &&
         Height == o.Height && X == o.X && Y == o.Y;
}

TWlFormIndex::TWlFormIndex(const vcl::TForm& form, const vcl::TClassRegistry& classes,
                           std::string_view text) {
  // One slot for each component the form owns, plus one for the form itself.
  FEntries.reserve(static_cast<size_t>(form.ComponentCount()) + 1);
  // The form's tree goes in first, parents before their children, so FOrder lists the controls
  // before the non-visual components' icons.
  AddControl(form, classes, "");
  for (const TWlComponentIcon& icon : WlComponentIcons(form)) {
    const vcl::TClassInfo* info = classes.ClassOf(*icon.Component);
    TWlIndexEntry entry;
    entry.Name = icon.Component->Name();
    entry.Class = info ? info->Name : "";
    // An icon has no parent, so its place on the parent and its place on the form are the same
    // point; width and height come from the rectangle's edges.
    entry.Left = entry.X = icon.Bounds.Left;
    entry.Top = entry.Y = icon.Bounds.Top;
    entry.Width = icon.Bounds.Right - icon.Bounds.Left;
    entry.Height = icon.Bounds.Bottom - icon.Bounds.Top;
    FComponents.push_back(entry.Name);
    FOrder.push_back(entry.Name);
    FEntries.emplace(entry.Name, std::move(entry));
  }
  // Own is the hash of the text from an object's start to OwnEnd: its own lines, without its
  // children. Objects of the text whose name the index lacks are skipped.
  const std::hash<std::string_view> hash;
  for (const TWlTextObject& object : WlTextObjects(text)) {
    const auto found = FEntries.find(std::string(object.Name));
    if (found != FEntries.end())
      found->second.Own = hash(text.substr(object.Begin, object.OwnEnd - object.Begin));
  }
}

void TWlFormIndex::AddControl(const vcl::TControl& control, const vcl::TClassRegistry& classes,
                              const std::string& parent) {
  const vcl::TClassInfo* info = classes.ClassOf(control);
  const vcl::TPoint at = WlFormPosition(control);
  TWlIndexEntry entry;
  entry.Name = control.Name();
  entry.Class = info ? info->Name : "";
  entry.Parent = parent;
  entry.Control = true;
  entry.Container = (control.ControlStyle() & vcl::csAcceptsControls) != 0;
  entry.Left = control.Left();
  entry.Top = control.Top();
  entry.Width = control.Width();
  entry.Height = control.Height();
  entry.X = at.X;
  entry.Y = at.Y;
  // The form's nesting is bounded by the reader (vcl::MaxFormNesting), so is this walk.
  if (const auto* holder = dynamic_cast<const vcl::TWinControl*>(&control))
    for (int i = 0; i < holder->ControlCount(); ++i)
      entry.Children.push_back(holder->Controls(i)->Name());
  FOrder.push_back(entry.Name);
  // The name is copied before entry is moved into the map, because the recursion below still needs
  // it as the children's parent.
  const std::string name = entry.Name;
  const std::vector<std::string> children = entry.Children;
  FEntries.emplace(name, std::move(entry));
  // Recursing after emplace keeps a parent ahead of its children in FOrder.
  if (const auto* holder = dynamic_cast<const vcl::TWinControl*>(&control))
    for (int i = 0; i < holder->ControlCount(); ++i)
      AddControl(*holder->Controls(i), classes, name);
}

const TWlIndexEntry* TWlFormIndex::Find(const std::string& name) const {
  const auto found = FEntries.find(name);
  return found == FEntries.end() ? nullptr : &found->second;
}

TWlIndexChanges TWlFormIndex::ChangesFrom(const TWlFormIndex& before) const {
  TWlIndexChanges changes;
  for (const std::string& name : FOrder) {
    const TWlIndexEntry& now = FEntries.at(name);
    const TWlIndexEntry* was = before.Find(name);
    // A new entry, or one whose shown fields differ, goes to Shown; a non-visual one also sets
    // Components.
    if (!was || !now.SameShown(*was)) {
      changes.Shown.push_back(name);
      if (!now.Control) changes.Components = true;
    }
    if (!was || was->Own != now.Own || was->Parent != now.Parent) changes.Touched.push_back(name);
    // A new control counts as reordered only when it has children.
    if (now.Control && (was ? was->Children != now.Children : !now.Children.empty()))
      changes.Orders.push_back(name);
  }
  // A removed name is also Touched, and a removed non-visual component sets Components.
  for (const std::string& name : before.FOrder)
    if (!Find(name)) {
      changes.Removed.push_back(name);
      changes.Touched.push_back(name);
      if (!before.FEntries.at(name).Control) changes.Components = true;
    }
  // A change in the non-visual components' order sets Components even when no entry changed.
  if (FComponents != before.FComponents) changes.Components = true;
  return changes;
}

}  // namespace webloom
