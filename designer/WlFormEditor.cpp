// WlFormEditor: applies a designer's edits to a form, one at a time, with undo and redo.
#include "designer/WlFormEditor.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "webloom/design/WlFormPainter.h"
#include "webloom/vcl/FormReader.h"
#include "webloom/vcl/FormWriter.h"
#include "webloom/vcl/StrUtils.h"

namespace webloom {

namespace {

using vcl::Abbreviated;

// The message of a refusal, without a position: the lines the editor reads are its own.
std::string Why(const std::exception& error) {
  if (const auto* form = dynamic_cast<const vcl::EFormError*>(&error)) return form->Detail();
  return error.what();
}

}  // namespace

TWlFormEditor::TWlFormEditor(const std::string& text, const vcl::TClassRegistry& classes,
                             std::string fileName)
    : FClasses(classes), FFileName(std::move(fileName)) {
  FForm = vcl::ReadForm(text, FClasses, FFileName);
  FHistory.push_back(vcl::WriteForm(*FForm, FClasses));
}

TWlFormEditor::~TWlFormEditor() = default;

std::unique_ptr<vcl::TForm> TWlFormEditor::Read(const std::string& text) const {
  return vcl::ReadForm(text, FClasses, FFileName);
}

template <class TChange>
void TWlFormEditor::Edit(const TChange& change) {
  std::string text;
  std::unique_ptr<vcl::TForm> next;
  try {
    change(*FForm);
    text = vcl::WriteForm(*FForm, FClasses);
    // The new state must load as it will be saved: a reference cycle, for one, shows
    // only when the whole form is read.
    next = Read(text);
  } catch (const std::exception& error) {
    FForm = Read(Text());  // the change may have gone half way
    throw EWlEditRefused(Why(error));
  }
  FForm = std::move(next);
  if (text == Text()) return;
  FHistory.resize(FCurrent + 1);
  FHistory.push_back(std::move(text));
  if (FHistory.size() > kHistoryLimit) FHistory.erase(FHistory.begin());
  FCurrent = FHistory.size() - 1;
  ++FVersion;
}

vcl::TComponent& TWlFormEditor::Find(const std::string& name) const {
  if (name.empty() || vcl::SameText(name, FForm->Name())) return *FForm;
  vcl::TComponent* component = FForm->FindComponent(name);
  if (!component)
    throw EWlEditRefused("no component named '" + Abbreviated(name) + "' in the form");
  return *component;
}

std::string TWlFormEditor::FreshName(const std::string& className) const {
  // TWlText -> Text1, Text2, ...; TForm -> Form1.
  std::string base = className;
  if (base.rfind("TWl", 0) == 0 && base.size() > 3)
    base.erase(0, 3);
  else if (base.rfind("T", 0) == 0 && base.size() > 1)
    base.erase(0, 1);
  for (int n = 1;; ++n) {
    std::string name = base + std::to_string(n);
    if (!FForm->FindComponent(name) && !vcl::SameText(name, FForm->Name())) return name;
  }
}

std::string TWlFormEditor::Create(const std::string& className, const std::string& parent,
                                  TWlBounds bounds) {
  const vcl::TClassInfo* info = FClasses.Find(className);
  if (!info) throw EWlEditRefused("unknown class '" + Abbreviated(className) + "'");
  std::string name;
  Edit([&](vcl::TForm& form) {
    std::unique_ptr<vcl::TComponent> component = info->Create();
    if (dynamic_cast<vcl::TForm*>(component.get()))
      throw EWlEditRefused("a " + info->Name + " can only be the root object");
    name = FreshName(info->Name);
    component->SetName(name);
    auto* control = dynamic_cast<vcl::TControl*>(component.get());
    vcl::TComponent& holder = Find(parent);
    auto* container = dynamic_cast<vcl::TWinControl*>(&holder);
    if (control && !container)
      throw EWlEditRefused("cannot place " + name + " in " + Abbreviated(holder.Name()) + ": " +
                           Abbreviated(holder.Name()) + " cannot hold controls");
    if (!control && &holder != &form)
      throw EWlEditRefused(name + " (" + info->Name +
                           ") is not a control; non-visual components stand directly in the form");
    form.InsertComponent(std::move(component));
    if (!control) return;
    control->SetParent(container);
    control->SetBounds(bounds.Left, bounds.Top, bounds.Width > 0 ? bounds.Width : control->Width(),
                       bounds.Height > 0 ? bounds.Height : control->Height());
  });
  return name;
}

void TWlFormEditor::SetProperty(const std::string& component, const std::string& line) {
  Edit([&](vcl::TForm& form) {
    vcl::ReadProperty(form, Find(component), line, FClasses, FFileName);
  });
}

void TWlFormEditor::Assign(const std::string& component,
                           const std::function<void(vcl::TForm&, vcl::TComponent&)>& assign) {
  Edit([&](vcl::TForm& form) {
    vcl::TComponent& target = Find(component);
    struct TLoading {
      vcl::TForm& Form;
      ~TLoading() { Form.SetLoading(false); }
    } loading{form};
    form.SetLoading(true);
    assign(form, target);
  });
}

void TWlFormEditor::Rename(const std::string& component, const std::string& name) {
  Edit([&](vcl::TForm&) {
    vcl::TComponent& target = Find(component);
    if (name.empty()) throw EWlEditRefused("a component needs a name");
    target.SetName(name);
  });
}

void TWlFormEditor::Delete(const std::vector<std::string>& components) {
  Edit([&](vcl::TForm& form) {
    std::vector<vcl::TComponent*> doomed;
    for (const std::string& name : components) {
      vcl::TComponent& component = Find(name);
      if (&component == &form) throw EWlEditRefused("the form itself cannot be deleted");
      doomed.push_back(&component);
    }
    // The controls standing on a deleted container go with it.
    for (int i = 0; i < form.ComponentCount(); ++i) {
      auto* control = dynamic_cast<vcl::TControl*>(form.Components(i));
      if (!control) continue;
      for (vcl::TComponent* gone : std::vector<vcl::TComponent*>(doomed)) {
        auto* container = dynamic_cast<vcl::TWinControl*>(gone);
        if (container && container != control && container->Contains(control)) {
          doomed.push_back(control);
          break;
        }
      }
    }
    std::sort(doomed.begin(), doomed.end());
    doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
    for (vcl::TComponent* component : doomed) form.RemoveComponent(component).reset();
  });
}

vcl::TControl& TWlFormEditor::FindControl(const std::string& name) const {
  auto* control = dynamic_cast<vcl::TControl*>(&Find(name));
  if (!control) throw EWlEditRefused(Abbreviated(name) + " is not a control; it has no bounds");
  return *control;
}

void TWlFormEditor::Place(const std::vector<TWlPlacement>& placements) {
  Edit([&](vcl::TForm&) {
    for (const TWlPlacement& placement : placements) {
      const TWlBounds& b = placement.Bounds;
      FindControl(placement.Name).SetBounds(b.Left, b.Top, b.Width, b.Height);
    }
  });
}

void TWlFormEditor::Reparent(const std::vector<TWlPlacement>& placements,
                             const std::string& parent) {
  Edit([&](vcl::TForm& form) {
    vcl::TComponent& holder = Find(parent);
    auto* container = dynamic_cast<vcl::TWinControl*>(&holder);
    for (const TWlPlacement& placement : placements) {
      vcl::TControl& control = FindControl(placement.Name);
      if (&control == &form) throw EWlEditRefused("the form itself has no parent");
      if (!container)
        throw EWlEditRefused("cannot move " + Abbreviated(control.Name()) + " into " +
                             Abbreviated(holder.Name()) + ": " + Abbreviated(holder.Name()) +
                             " cannot hold controls");
      const TWlBounds& b = placement.Bounds;
      control.SetBounds(b.Left, b.Top, b.Width, b.Height);
      if (control.Parent() == container) continue;
      const vcl::TPoint at = WlFormPosition(control);
      control.SetParent(container);  // the new parent's insertion check runs here
      const vcl::TPoint origin = WlFormPosition(*container);
      // In 64 bits, saturated: places at the ends of the range do not wrap round.
      control.SetBounds(vcl::ClampToInt(std::int64_t{at.X} - origin.X),
                        vcl::ClampToInt(std::int64_t{at.Y} - origin.Y), b.Width, b.Height);
    }
  });
}

void TWlFormEditor::Reorder(const std::vector<std::string>& controls, bool front) {
  Edit([&](vcl::TForm& form) {
    std::vector<vcl::TControl*> chosen;
    for (const std::string& name : controls) {
      vcl::TControl& control = FindControl(name);
      if (&control == &form) throw EWlEditRefused("the form itself has no siblings");
      chosen.push_back(&control);
    }
    // A control joins the end of its parent's list when it is set on the parent again,
    // so moving the chosen ones there brings them to the front, and moving the others
    // there sends the chosen ones to the back. Each parent is taken once, in the order the
    // chosen controls name them.
    std::vector<vcl::TWinControl*> parents;
    for (vcl::TControl* control : chosen)
      if (control->Parent() &&
          std::find(parents.begin(), parents.end(), control->Parent()) == parents.end())
        parents.push_back(control->Parent());
    for (vcl::TWinControl* parent : parents) {
      std::vector<vcl::TControl*> moving;
      for (int i = 0; i < parent->ControlCount(); ++i) {
        vcl::TControl* sibling = parent->Controls(i);
        const bool isChosen = std::find(chosen.begin(), chosen.end(), sibling) != chosen.end();
        if (isChosen == front) moving.push_back(sibling);
      }
      for (vcl::TControl* control : moving) {
        control->SetParent(nullptr);
        control->SetParent(parent);
      }
    }
  });
}

void TWlFormEditor::BringToFront(const std::vector<std::string>& controls) {
  Reorder(controls, true);
}

void TWlFormEditor::SendToBack(const std::vector<std::string>& controls) {
  Reorder(controls, false);
}

bool TWlFormEditor::Undo() {
  if (!CanUndo()) return false;
  FForm = Read(FHistory[FCurrent - 1]);
  --FCurrent;
  ++FVersion;
  return true;
}

bool TWlFormEditor::Redo() {
  if (!CanRedo()) return false;
  FForm = Read(FHistory[FCurrent + 1]);
  ++FCurrent;
  ++FVersion;
  return true;
}

}  // namespace webloom
