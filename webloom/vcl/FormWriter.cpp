// FormWriter: writes a form and every component it owns in the text form format.
#include "webloom/vcl/FormWriter.h"

#include <unordered_set>

#include "webloom/vcl/Exception.h"
#include "webloom/vcl/PropertyValues.h"
#include "webloom/vcl/StrUtils.h"

namespace vcl {

namespace {

/// One write of one form.
class TFormPrinter {
 public:
  TFormPrinter(const TForm& root, const TClassRegistry& classes) : FRoot(root), FClasses(classes) {}

  // Moves the buffer out, so each printer is used for one write.
  std::string Write() {
    WriteObject(FRoot, 0);
    return std::move(FOut);
  }

 private:
  // Two spaces per nesting level.
  void Indent(int level) { FOut.append(static_cast<size_t>(level) * 2, ' '); }

  // A component is marked written before its children, so the root's final pass never writes it
  // twice. The order is header, properties, form-owned child controls in control order and, for
  // the root only, every owned component not yet written.
  void WriteObject(const TComponent& component, int level) {
    FWritten.insert(&component);
    const TClassInfo* info = FClasses.ClassOf(component);
    if (!info)
      throw Exception(
          "Cannot write " +
          (component.Name().empty() ? std::string("a component") : Abbreviated(component.Name())) +
          ": its class is not registered");
    Indent(level);
    FOut += "object ";
    if (!component.Name().empty()) {
      FOut += component.Name();
      FOut += ": ";
    }
    FOut += info->Name;
    FOut += '\n';
    WriteProperties(component, *info->Props, level + 1, "");
    if (auto* control = dynamic_cast<const TWinControl*>(&component)) {
      for (int i = 0; i < control->ControlCount(); ++i) {
        const TControl* child = control->Controls(i);
        // Child controls owned by something other than the form are left out, since the reader
        // inserts every object into the form.
        if (child->Owner() == &FRoot && !FWritten.count(child)) WriteObject(*child, level + 1);
      }
    }
    if (&component == &FRoot) {
      // Non-visual components, and controls that stand on no control of this form.
      for (int i = 0; i < FRoot.ComponentCount(); ++i) {
        const TComponent* owned = FRoot.Components(i);
        if (!FWritten.count(owned)) WriteObject(*owned, level + 1);
      }
    }
    Indent(level);
    FOut += "end\n";
  }

  void WriteProperties(const TPersistent& object, const TPropList& props, int level,
                       const std::string& prefix) {
    props.ForEach([&](const TPropInfo& info) { WriteProperty(object, info, level, prefix); });
  }

  void StartLine(int level, const std::string& prefix, const std::string& name) {
    Indent(level);
    FOut += prefix;
    FOut += name;
  }

  // Nested objects are flattened into prefixed lines such as "Font.Size". A string list puts each
  // line on its own indented row, with an empty list giving "Lines.Strings = ()". Collections
  // write each item as "item" ... "end" between '<' and '>'.
  void WriteProperty(const TPersistent& object, const TPropInfo& info, int level,
                     const std::string& prefix) {
    switch (info.Kind) {
      case TPropKind::pkObject:
        WriteProperties(info.ReadObject(object), *info.ObjectProps, level,
                        prefix + info.Name + ".");
        return;
      case TPropKind::pkStrings: {
        StartLine(level, prefix, info.Name);
        FOut += ".Strings = (";
        const TStrings& lines = info.GetStrings(object);
        for (int i = 0; i < lines.Count(); ++i) {
          FOut += '\n';
          Indent(level + 1);
          AppendFormString(FOut, lines[i]);
        }
        FOut += ")\n";
        return;
      }
      case TPropKind::pkCollection: {
        StartLine(level, prefix, info.Name);
        FOut += " = <";
        const auto& collection = static_cast<const TCollection&>(info.ReadObject(object));
        for (int i = 0; i < collection.Count(); ++i) {
          FOut += '\n';
          Indent(level + 1);
          FOut += "item\n";
          WriteProperties(*collection.Items(i), *info.ObjectProps, level + 2, "");
          Indent(level + 1);
          FOut += "end";
        }
        FOut += ">\n";
        return;
      }
      default:
        break;
    }
    StartLine(level, prefix, info.Name);
    FOut += " = ";
    if (info.Kind == TPropKind::pkString) {
      AppendFormString(FOut, info.GetString(object));
    } else if (info.Kind == TPropKind::pkComponent) {
      const TComponent* target = info.GetComponent(object);
      // Only a named component of this form can be written, because the reader resolves a
      // reference by name within the form; a missing target goes to AppendReference as null.
      if (target && (target->Owner() != &FRoot || target->Name().empty()))
        throw Exception("Cannot write " + prefix + info.Name + ": it refers to " +
                        (target->Name().empty() ? std::string("an unnamed component")
                                                : Abbreviated(target->Name())) +
                        ", which is not a named component of the form");
      AppendReference(FOut, target);
    } else {
      const std::int64_t value = info.GetOrdinal(object);
      // An ordinal value that AppendOrdinal cannot name makes the whole write fail rather than
      // emit a line the reader would refuse.
      if (!AppendOrdinal(FOut, info, value))
        throw Exception("Cannot write " + prefix + info.Name + ": value " + std::to_string(value) +
                        " has no name");
    }
    FOut += '\n';
  }

  const TForm& FRoot;
  const TClassRegistry& FClasses;
  std::string FOut;
  std::unordered_set<const TComponent*> FWritten;
};

}  // namespace

std::string WriteForm(const TForm& form, const TClassRegistry& classes) {
  return TFormPrinter(form, classes).Write();
}

}  // namespace vcl
