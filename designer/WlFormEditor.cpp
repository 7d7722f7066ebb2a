// WlFormEditor: applies a designer's edits to a form, one at a time, with undo and redo.
#include "designer/WlFormEditor.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string_view>
#include <utility>

#include "designer/WlFormText.h"
#include "webloom/design/WlFormFix.h"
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

// The controls of the form whose width or height is below 0, by name, with those sizes: a
// stored form may hold them and an edit may keep them, but no edit makes one.
std::map<std::string, std::pair<int, int>> Shrunken(const vcl::TForm& form) {
  std::map<std::string, std::pair<int, int>> shrunken;
  for (int i = -1; i < form.ComponentCount(); ++i) {
    const auto* control = i < 0 ? &form : dynamic_cast<const vcl::TControl*>(form.Components(i));
    if (control && (control->Width() < 0 || control->Height() < 0))
      shrunken[control->Name()] = {control->Width(), control->Height()};
  }
  return shrunken;
}

void CheckSizes(const vcl::TForm& form, const std::map<std::string, std::pair<int, int>>& before) {
  for (const auto& [name, size] : Shrunken(form)) {
    const auto kept = before.find(name);
    if (kept != before.end() && kept->second == size) continue;
    const bool narrow = size.first < 0;
    throw EWlEditRefused(std::string(narrow ? "Width" : "Height") + " of " + Abbreviated(name) +
                         " must be 0 or more, found " +
                         std::to_string(narrow ? size.first : size.second) +
                         "; a control with no area cannot be clicked");
  }
}

void CheckName(const std::string& name) {
  if (name.size() > TWlFormEditor::kMaxNameBytes)
    throw EWlEditRefused("the name '" + Abbreviated(name) + "' has " + std::to_string(name.size()) +
                         " bytes; a name may have at most " +
                         std::to_string(TWlFormEditor::kMaxNameBytes));
}

// One object of a pasted text, found by the first word of its lines.
struct TPastedObject {
  std::string Name, Class;
  size_t Begin = 0, End = 0;  // its lines in the text
  int Line = 0;               // its first line, from 1
  bool Top = false;           // not inside another pasted object
};

bool IsWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// The objects of a pasted text. Only the first word of each line is read: "object",
// "inherited" or "inline" opens an object, "item" a collection item, "end" closes the
// latest (a word followed by "=" or "." starts a property line). Everything else is left
// to the form reader, which reads the objects in their place in the form.
std::vector<TPastedObject> PastedObjects(std::string_view text) {
  std::vector<TPastedObject> objects;
  std::vector<long> open;  // indexes of the objects open, -1 for an item
  size_t at = 0;
  int line = 0;
  while (at < text.size()) {
    ++line;
    size_t next = text.find('\n', at);
    next = next == std::string_view::npos ? text.size() : next + 1;
    const std::string_view body = Trimmed(text.substr(at, next - at));
    size_t length = 0;
    while (length < body.size() && IsWordChar(body[length])) ++length;
    const std::string word = vcl::UpperCase(body.substr(0, length));
    const std::string_view rest = Trimmed(body.substr(length));
    const bool property = rest.starts_with('=') || rest.starts_with('.');
    const std::string where = "the pasted text, line " + std::to_string(line) + ": ";
    if (!property && (word == "OBJECT" || word == "INHERITED" || word == "INLINE")) {
      TPastedObject object;
      const size_t colon = rest.find(':');
      if (colon == std::string_view::npos)
        throw EWlEditRefused(where + "the object of class '" + Abbreviated(std::string(rest)) +
                             "' has no name; expected 'object NAME: CLASS'");
      object.Name = Trimmed(rest.substr(0, colon));
      object.Class = Trimmed(rest.substr(colon + 1));
      object.Begin = at;
      object.Line = line;
      object.Top = open.empty();
      open.push_back(static_cast<long>(objects.size()));
      objects.push_back(std::move(object));
    } else if (!property && word == "ITEM") {
      open.push_back(-1);
    } else if (!property && word == "END") {
      if (open.empty()) throw EWlEditRefused(where + "'end' closes no object");
      if (open.back() >= 0) objects[static_cast<size_t>(open.back())].End = next;
      open.pop_back();
    } else if (open.empty() && !body.empty()) {
      throw EWlEditRefused(where + "expected 'object', found '" + Abbreviated(std::string(body)) +
                           "'");
    }
    at = next;
  }
  if (!open.empty())
    throw EWlEditRefused("the pasted text ends inside an object; expected its 'end'");
  if (objects.empty()) throw EWlEditRefused("the pasted text holds no object");
  return objects;
}

// What the canonical text says of each named object: its own lines and its parent.
std::map<std::string, std::pair<std::string_view, std::string_view>> OwnTexts(
    std::string_view text) {
  std::map<std::string, std::pair<std::string_view, std::string_view>> own;
  for (const TWlTextObject& object : WlTextObjects(text))
    own[std::string(object.Name)] = {text.substr(object.Begin, object.OwnEnd - object.Begin),
                                     object.Parent};
  return own;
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
void TWlFormEditor::Edit(const TChange& change, TCheck check) {
  if (FBatch) return change(*FForm);  // the batch writes and reads the form once
  Commit([&] { change(*FForm); }, check);
}

void TWlFormEditor::Commit(const std::function<void()>& change, TCheck check) {
  std::string text;
  try {
    const auto shrunken = Shrunken(*FForm);
    change();
    CheckSizes(*FForm, shrunken);
    text = vcl::WriteForm(*FForm, FClasses);
    // The new state must load as it will be saved: a reference cycle, for one, shows
    // only when the whole form is read. Bounds alone are whole numbers the reader takes
    // back as they are, and the form keeps its objects.
    if (check == TCheck::ReadBack) FForm = Read(text);
  } catch (const std::exception& error) {
    FForm = Read(Text());  // the change may have gone half way
    throw EWlEditRefused(Why(error));
  }
  if (text == Text()) return;
  FHistory.resize(FCurrent + 1);
  FHistory.push_back(std::move(text));
  // At most kHistoryLimit states, and of a big form fewer, within kHistoryBytes.
  size_t bytes = 0;
  for (const std::string& state : FHistory) bytes += state.size();
  while (FHistory.size() > 2 && (FHistory.size() > kHistoryLimit || bytes > kHistoryBytes)) {
    bytes -= FHistory.front().size();
    FHistory.erase(FHistory.begin());
  }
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

std::string TWlFormEditor::FreshName(const vcl::TForm& form, const std::string& base) const {
  for (int n = 1;; ++n) {
    std::string name = base + std::to_string(n);
    if (!form.FindComponent(name) && !vcl::SameText(name, form.Name())) return name;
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
    // TWlText -> Text1, Text2, ...
    std::string base = info->Name;
    if (base.rfind("TWl", 0) == 0 && base.size() > 3)
      base.erase(0, 3);
    else if (base.rfind("T", 0) == 0 && base.size() > 1)
      base.erase(0, 1);
    name = FreshName(form, base);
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
    target.SetName(name);  // the component model's rules first, then the designer's bound
    CheckName(name);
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
  Edit(
      [&](vcl::TForm&) {
        for (const TWlPlacement& placement : placements) {
          const TWlBounds& b = placement.Bounds;
          FindControl(placement.Name).SetBounds(b.Left, b.Top, b.Width, b.Height);
        }
      },
      TCheck::BoundsOnly);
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

void TWlFormEditor::Shift(const std::vector<std::string>& controls, TWlShift place, TWlShift size) {
  Edit(
      [&](vcl::TForm&) {
        std::set<vcl::TControl*> done;  // a name given twice moves its control once
        for (const std::string& name : controls) {
          vcl::TControl& control = FindControl(name);
          if (!done.insert(&control).second) continue;
          // In 64 bits, saturated: the ends of the range do not wrap round.
          control.SetBounds(vcl::ClampToInt(std::int64_t{control.Left()} + place.DX),
                            vcl::ClampToInt(std::int64_t{control.Top()} + place.DY),
                            vcl::ClampToInt(std::int64_t{control.Width()} + size.DX),
                            vcl::ClampToInt(std::int64_t{control.Height()} + size.DY));
        }
      },
      TCheck::BoundsOnly);
}

void TWlFormEditor::Move(const std::vector<std::string>& controls, TWlShift shift) {
  Shift(controls, shift, {});
}

void TWlFormEditor::Resize(const std::vector<std::string>& controls, TWlShift shift) {
  Shift(controls, {}, shift);
}

void TWlFormEditor::Replace(const std::string& text) {
  std::unique_ptr<vcl::TForm> next;
  try {
    next = Read(text);
  } catch (const vcl::EFormError& error) {
    throw EWlEditRefused(error.Message());
  }
  Edit([&](vcl::TForm&) { FForm = std::move(next); });
}

void TWlFormEditor::Fit(const std::string& control, const TWlCheckOptions& options) {
  Edit(
      [&](vcl::TForm& form) {
        vcl::TControl& target = FindControl(control);
        if (&target == &form) throw EWlEditRefused("the form itself has no size to fix");
        const TWlPixelSize size = WlFittingSize(target, options);
        const std::string who = Abbreviated(target.Name());
        if (size == TWlPixelSize{target.Width(), target.Height()})
          throw EWlEditRefused(who + " already holds what it shows; nothing to fix");
        const std::string obstacle = WlGrowthObstacle(target, size);
        if (!obstacle.empty())
          throw EWlEditRefused("cannot grow " + who + " to " + std::to_string(size.Width) + " x " +
                               std::to_string(size.Height) + ": " + obstacle);
        target.SetBounds(target.Left(), target.Top(), size.Width, size.Height);
      },
      TCheck::BoundsOnly);
}

void TWlFormEditor::Batch(const std::function<void()>& edits) {
  if (FBatch) throw EWlEditRefused("a batch cannot hold another batch");
  FBatch = true;
  struct TReset {
    bool& Flag;
    ~TReset() { Flag = false; }
  } reset{FBatch};
  Commit(edits, TCheck::ReadBack);
}

std::vector<std::string> TWlFormEditor::Paste(const std::string& text, const std::string& parent,
                                              std::optional<vcl::TPoint> at) {
  const std::vector<TPastedObject> objects = PastedObjects(text);
  std::vector<std::string> names;
  Edit([&](vcl::TForm& form) {
    vcl::TComponent& holder = Find(parent);
    const std::string before = vcl::WriteForm(form, FClasses);
    // The form's components that pasted objects share a name with are renamed while the
    // text is read, so that a reference among the pasted objects finds the pasted copy.
    std::set<std::string> pasted, shadowed;  // upper-case names
    for (const TPastedObject& object : objects) {
      CheckName(object.Name);
      if (!pasted.insert(vcl::UpperCase(object.Name)).second)
        throw EWlEditRefused("the pasted text, line " + std::to_string(object.Line) +
                             ": a second object named '" + Abbreviated(object.Name) + "'");
    }
    std::vector<std::pair<std::string, std::string>> aside;  // temporary and real names
    for (int n = 1; const TPastedObject& object : objects) {
      vcl::TComponent* clash = vcl::SameText(object.Name, form.Name())
                                   ? static_cast<vcl::TComponent*>(&form)
                                   : form.FindComponent(object.Name);
      if (!clash) continue;
      std::string temporary;
      do temporary = "WlPasteAside" + std::to_string(n++);
      while (form.FindComponent(temporary) || pasted.count(vcl::UpperCase(temporary)));
      aside.emplace_back(temporary, clash->Name());
      shadowed.insert(vcl::UpperCase(clash->Name()));
      clash->SetName(temporary);
    }
    // Controls go onto the parent, other components into the form, as the reader wants.
    const std::string canonical = vcl::WriteForm(form, FClasses);
    const std::vector<TWlTextObject> places = WlTextObjects(canonical);
    size_t holderEnd = places.front().EndLine, rootEnd = places.front().EndLine;
    for (const TWlTextObject& place : places)
      if (place.Name == holder.Name() && !holder.Name().empty()) holderEnd = place.EndLine;
    std::string intoHolder, intoRoot;
    for (const TPastedObject& object : objects) {
      if (!object.Top) continue;
      const vcl::TClassInfo* info = FClasses.Find(object.Class);
      const bool control = info && dynamic_cast<vcl::TControl*>(info->Create().get()) != nullptr;
      std::string& into = control ? intoHolder : intoRoot;
      into.append(text, object.Begin, object.End - object.Begin);
      if (!into.ends_with('\n')) into += '\n';
    }
    std::string combined = canonical.substr(0, std::min(holderEnd, rootEnd));
    std::string_view rest = std::string_view(canonical).substr(combined.size());
    const auto lines = [](std::string_view part) {
      return static_cast<int>(std::count(part.begin(), part.end(), '\n'));
    };
    const int firstLine = lines(combined) + 1;
    if (holderEnd < rootEnd) {
      combined += intoHolder;
      combined += rest.substr(0, rootEnd - holderEnd);
      rest = rest.substr(rootEnd - holderEnd);
      combined += intoRoot;
    } else {
      combined += intoRoot;
      combined += intoHolder;
    }
    combined += rest;
    std::unique_ptr<vcl::TForm> next;
    try {
      next = Read(combined);
    } catch (const vcl::EFormError& error) {
      if (error.Line() < firstLine) throw;
      throw EWlEditRefused("the pasted objects cannot join the form: " + error.Detail());
    }
    // Fresh names for the pasted objects whose names the form keeps, then the form's
    // components get their names back.
    for (const TPastedObject& object : objects) {
      vcl::TComponent* copy = next->FindComponent(object.Name);
      if (!copy) throw EWlEditRefused("the pasted object " + Abbreviated(object.Name) + " is gone");
      if (shadowed.count(vcl::UpperCase(object.Name))) {
        std::string base = object.Name;
        while (!base.empty() && base.back() >= '0' && base.back() <= '9') base.pop_back();
        std::string fresh;
        for (int n = 1;; ++n) {
          fresh = (base.empty() ? "Copy" : base) + std::to_string(n);
          if (!next->FindComponent(fresh) && !shadowed.count(vcl::UpperCase(fresh)) &&
              !vcl::SameText(fresh, next->Name()))
            break;
        }
        copy->SetName(fresh);
      }
      names.push_back(copy->Name());
    }
    for (const auto& [temporary, real] : aside) {
      vcl::TComponent* original =
          vcl::SameText(temporary, next->Name()) ? next.get() : next->FindComponent(temporary);
      original->SetName(real);
    }
    if (at) {
      int left = INT32_MAX, top = INT32_MAX;
      std::vector<vcl::TControl*> tops;
      for (const TPastedObject& object : objects)
        if (auto* control = object.Top ? dynamic_cast<vcl::TControl*>(
                                             next->FindComponent(names[&object - objects.data()]))
                                       : nullptr) {
          tops.push_back(control);
          left = std::min(left, control->Left());
          top = std::min(top, control->Top());
        }
      for (vcl::TControl* control : tops)
        control->SetBounds(vcl::ClampToInt(std::int64_t{control->Left()} - left + at->X),
                           vcl::ClampToInt(std::int64_t{control->Top()} - top + at->Y),
                           control->Width(), control->Height());
    }
    // The text may only add objects: every component of the form keeps its own lines and
    // its parent.
    const auto was = OwnTexts(before);
    const std::string after = vcl::WriteForm(*next, FClasses);
    const auto now = OwnTexts(after);
    for (const auto& [name, own] : was) {
      const auto found = now.find(name);
      if (found == now.end() || found->second != own)
        throw EWlEditRefused("the pasted text would change " + Abbreviated(name) +
                             "; expected only whole objects");
    }
    FForm = std::move(next);
  });
  return names;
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
