// WlDesignApi: the designer's requests on one stored form, in JSON.
#include "designer/WlDesignApi.h"

#include <sys/stat.h>

#include <utility>

#include "designer/WlFolderFiles.h"
#include "designer/WlPropertyJson.h"
#include "webloom/core/WlPage.h"
#include "webloom/design/WlComponentIcons.h"
#include "webloom/design/WlFormCheck.h"
#include "webloom/design/WlFormPainter.h"
#include "webloom/design/WlPngFile.h"
#include "webloom/package/WlClassList.h"
#include "webloom/package/wlpack.h"
#include "webloom/text/WlLatin1.h"
#include "webloom/vcl/Files.h"
#include "webloom/vcl/FormReader.h"
#include "webloom/vcl/Palette.h"
#include "webloom/vcl/StrUtils.h"

namespace webloom {

namespace {

using json = nlohmann::json;

// The form a new file starts with: an empty form of a page's usual size.
constexpr const char* kEmptyForm =
    "object Form1: TForm\n"
    "  Width = 660\n"
    "  Height = 640\n"
    "end\n";

std::string Utf8(std::string_view latin1) { return WlLatin1ToUtf8(latin1); }

// A text of the request as the form keeps it; refused when a page could not hold it.
std::string Latin1(const std::string& utf8, const std::string& what) {
  try {
    return WlUtf8ToLatin1(utf8, what);
  } catch (const vcl::Exception& error) {
    throw EWlEditRefused(error.Message());
  }
}

bool FileExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

const char* KindName(vcl::TPropKind kind) {
  switch (kind) {
    case vcl::TPropKind::pkInteger:
      return "integer";
    case vcl::TPropKind::pkColor:
      return "color";
    case vcl::TPropKind::pkBoolean:
      return "boolean";
    case vcl::TPropKind::pkEnumeration:
      return "enumeration";
    case vcl::TPropKind::pkString:
      return "string";
    case vcl::TPropKind::pkStrings:
      return "strings";
    case vcl::TPropKind::pkObject:
      return "object";
    case vcl::TPropKind::pkCollection:
      return "collection";
    case vcl::TPropKind::pkComponent:
      return "component";
  }
  return "";
}

// The names of the form's components that a reference property accepts.
json Choices(const vcl::TForm& form, const vcl::TPropInfo& info) {
  json names = json::array();
  for (int i = 0; i < form.ComponentCount(); ++i)
    if (info.Accepts(form.Components(i))) names.push_back(Utf8(form.Components(i)->Name()));
  return names;
}

// What the inspector needs to edit one property besides its value.
json Describe(const vcl::TForm& form, const vcl::TPropInfo& info, const std::string& path) {
  json entry = {{"name", path}, {"kind", KindName(info.Kind)}};
  if (info.Kind == vcl::TPropKind::pkEnumeration) entry["names"] = info.EnumNames;
  if (info.Kind == vcl::TPropKind::pkComponent) {
    entry["refClass"] = info.RefClassName;
    entry["choices"] = Choices(form, info);
  }
  if (info.Kind == vcl::TPropKind::pkCollection) {
    json props = json::array();
    info.ObjectProps->ForEach(
        [&](const vcl::TPropInfo& item) { props.push_back(Describe(form, item, item.Name)); });
    entry["itemProps"] = std::move(props);
  }
  return entry;
}

// Every property of object under prefix, nested objects flattened.
void AddProperties(json& out, const vcl::TForm& form, const vcl::TPersistent& object,
                   const vcl::TPropList& props, const std::string& prefix) {
  props.ForEach([&](const vcl::TPropInfo& info) {
    const std::string path = prefix + info.Name;
    if (info.Kind == vcl::TPropKind::pkObject) {
      AddProperties(out, form, info.ReadObject(object), *info.ObjectProps, path + ".");
      return;
    }
    json entry = Describe(form, info, path);
    entry["value"] = WlPropertyJson(object, info);
    out.push_back(std::move(entry));
  });
}

const json& Field(const json& request, const char* key, json::value_t type, const char* what) {
  const auto found = request.find(key);
  const bool fits = found != request.end() &&
                    (found->type() == type ||
                     (type == json::value_t::number_integer && found->is_number_integer()));
  if (!fits) throw EWlEditRefused(std::string("the request needs '") + key + "' as " + what);
  return *found;
}

std::string Text(const json& request, const char* key) {
  return Latin1(Field(request, key, json::value_t::string, "a string").get<std::string>(), key);
}

int Number(const json& request, const char* key) {
  const auto found = request.find(key);
  if (found == request.end()) return 0;
  if (!found->is_number_integer() || *found < INT32_MIN || *found > INT32_MAX)
    throw EWlEditRefused(std::string("'") + key + "' must be a whole number");
  return found->get<int>();
}

std::vector<std::string> Names(const json& request, const char* key) {
  std::vector<std::string> names;
  for (const json& name : Field(request, key, json::value_t::array, "a list of names")) {
    if (!name.is_string()) throw EWlEditRefused(std::string("'") + key + "' must list names");
    names.push_back(Latin1(name.get<std::string>(), key));
  }
  return names;
}

TWlBounds Bounds(const json& request) {
  return {Number(request, "left"), Number(request, "top"), Number(request, "width"),
          Number(request, "height")};
}

std::vector<TWlPlacement> Placements(const json& request) {
  std::vector<TWlPlacement> placements;
  for (const json& item :
       Field(request, "placements", json::value_t::array, "a list of placements")) {
    if (!item.is_object()) throw EWlEditRefused("each placement must be an object");
    placements.push_back({Text(item, "name"), Bounds(item)});
  }
  return placements;
}

json Node(const vcl::TControl& control, const vcl::TClassRegistry& classes) {
  const vcl::TClassInfo* info = classes.ClassOf(control);
  const vcl::TPoint at = WlFormPosition(control);
  json node = {{"name", Utf8(control.Name())},
               {"class", info ? info->Name : ""},
               {"left", control.Left()},
               {"top", control.Top()},
               {"width", control.Width()},
               {"height", control.Height()},
               {"x", at.X},
               {"y", at.Y},
               {"container", (control.ControlStyle() & vcl::csAcceptsControls) != 0}};
  json children = json::array();
  if (const auto* parent = dynamic_cast<const vcl::TWinControl*>(&control))
    for (int i = 0; i < parent->ControlCount(); ++i)
      children.push_back(Node(*parent->Controls(i), classes));
  node["children"] = std::move(children);
  return node;
}

}  // namespace

TWlDesignApi::TWlDesignApi(std::string path) : FPath(std::move(path)) {
  FOnDisk = FileExists(FPath);
  if (FOnDisk) FDiskBytes = vcl::ReadFileBytes(FPath, vcl::DefaultMaxFormBytes);
  FEditor = std::make_unique<TWlFormEditor>(FOnDisk ? FDiskBytes : std::string(kEmptyForm),
                                            WlClassList(), FPath);
  FSavedText = FOnDisk ? FEditor->Text() : "";
}

TWlDesignApi::~TWlDesignApi() = default;

json TWlDesignApi::State() const {
  const vcl::TForm& form = FEditor->Form();
  json components = json::array();
  for (const TWlComponentIcon& icon : WlComponentIcons(form)) {
    const vcl::TClassInfo* info = FEditor->Classes().ClassOf(*icon.Component);
    components.push_back({{"name", Utf8(icon.Component->Name())},
                          {"class", info ? info->Name : ""},
                          {"x", icon.Bounds.Left},
                          {"y", icon.Bounds.Top},
                          {"width", icon.Bounds.Right - icon.Bounds.Left},
                          {"height", icon.Bounds.Bottom - icon.Bounds.Top}});
  }
  return {{"file", Utf8(FPath)},
          {"version", FEditor->Version()},
          {"canUndo", FEditor->CanUndo()},
          {"canRedo", FEditor->CanRedo()},
          {"modified", FEditor->Text() != FSavedText},
          {"form", Node(form, FEditor->Classes())},
          {"components", std::move(components)}};
}

json TWlDesignApi::Palette() {
  WlLoadPackage();  // the package's units register their classes as a designer loads it
  json pages = json::array();
  for (const vcl::TPalettePage& page : vcl::ComponentPalette().Pages()) {
    json classes = json::array();
    for (const vcl::TClassInfo* info : page.Classes) {
      const std::unique_ptr<vcl::TComponent> sample = info->Create();
      classes.push_back({{"name", info->Name},
                         {"control", dynamic_cast<vcl::TControl*>(sample.get()) != nullptr},
                         {"bitmap", vcl::UpperCase(info->Name)}});
    }
    pages.push_back({{"name", Utf8(page.Name)}, {"classes", std::move(classes)}});
  }
  return pages;
}

json TWlDesignApi::Properties(const std::string& component) const {
  const vcl::TComponent& target = FEditor->Find(component);
  const vcl::TClassInfo* info = FEditor->Classes().ClassOf(target);
  if (!info)
    throw EWlEditRefused("the class of " + vcl::Abbreviated(target.Name()) + " is not registered");
  json props = json::array();
  AddProperties(props, FEditor->Form(), target, *info->Props, "");
  return {{"name", Utf8(target.Name())}, {"class", info->Name}, {"properties", std::move(props)}};
}

json TWlDesignApi::Apply(const json& request) {
  if (!request.is_object()) throw EWlEditRefused("the request must be a JSON object");
  const std::string op = Text(request, "op");
  if (op == "create") {
    const std::string parent = request.contains("parent") ? Text(request, "parent") : "";
    return {{"name", Utf8(FEditor->Create(Text(request, "class"), parent, Bounds(request)))}};
  }
  if (op == "set") {
    const std::string name = request.contains("component") ? Text(request, "component") : "";
    const std::string property = Text(request, "property");
    const auto value = request.find("value");
    if (value == request.end()) throw EWlEditRefused("the request needs a 'value'");
    FEditor->Assign(name, [&](vcl::TForm& form, vcl::TComponent& component) {
      WlSetPropertyJson(form, component, FEditor->Classes(), property, *value);
    });
  } else if (op == "rename") {
    FEditor->Rename(Text(request, "component"), Text(request, "name"));
  } else if (op == "delete") {
    FEditor->Delete(Names(request, "components"));
  } else if (op == "place") {
    FEditor->Place(Placements(request));
  } else if (op == "reparent") {
    FEditor->Reparent(Placements(request),
                      request.contains("parent") ? Text(request, "parent") : "");
  } else if (op == "front") {
    FEditor->BringToFront(Names(request, "components"));
  } else if (op == "back") {
    FEditor->SendToBack(Names(request, "components"));
  } else if (op == "undo") {
    FEditor->Undo();
  } else if (op == "redo") {
    FEditor->Redo();
  } else {
    throw EWlEditRefused("unknown edit '" + vcl::Abbreviated(op) +
                         "'; expected create, set, rename, delete, place, reparent, front, "
                         "back, undo or redo");
  }
  return json::object();
}

std::string TWlDesignApi::Html() const {
  const vcl::TForm& form = FEditor->Form();
  for (int i = 0; i < form.ComponentCount(); ++i)
    if (auto* page = dynamic_cast<TWlPage*>(form.Components(i))) return page->put(nullptr);
  return "<HTML><BODY><P>The form has no TWlPage to render.</P></BODY></HTML>";
}

json TWlDesignApi::Findings() const {
  TWlCheckOptions options;
  options.ImageFolder = FPath.find('/') == std::string::npos ? "" : WlFolderOf(FPath);
  json findings = json::array();
  WlCheckForm(
      FEditor->Form(),
      [&](const TWlFinding& finding) {
        findings.push_back(
            {{"element", Utf8(finding.Element)},
             {"component", Utf8(finding.Element.substr(0, finding.Element.find('.')))},
             {"kind", finding.Kind},
             {"message", Utf8(finding.Text)}});
      },
      options);
  return findings;
}

std::string TWlDesignApi::Picture() const {
  return WlEncodePng(*WlPaintDesignBitmap(FEditor->Form()));
}

json TWlDesignApi::Save(bool overwrite) {
  const bool onDisk = FileExists(FPath);
  const std::string bytes = onDisk ? vcl::ReadFileBytes(FPath, vcl::DefaultMaxFormBytes) : "";
  if (!overwrite && (onDisk != FOnDisk || bytes != FDiskBytes))
    return {{"saved", false},
            {"conflict", Utf8(FPath +
                              (onDisk ? " changed on disk since it was loaded or saved"
                                      : " was removed since it was loaded or saved") +
                              "; save again to overwrite it")}};
  vcl::ReplaceFile(FPath, FEditor->Text());
  FOnDisk = true;
  FDiskBytes = FEditor->Text();
  FSavedText = FEditor->Text();
  return {{"saved", true}};
}

}  // namespace webloom
