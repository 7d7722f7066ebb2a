// WlDesignApi: the designer's requests on one stored form, in JSON.
#include "designer/WlDesignApi.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "designer/WlFolderFiles.h"
#include "designer/WlFontFaces.h"
#include "designer/WlFormText.h"
#include "designer/WlPropertyJson.h"
#include "webloom/core/WlPage.h"
#include "webloom/design/WlComponentIcons.h"
#include "webloom/design/WlFormCheck.h"
#include "webloom/design/WlFormFix.h"
#include "webloom/design/WlFormPainter.h"
#include "webloom/design/WlPngFile.h"
#include "webloom/package/WlClassList.h"
#include "webloom/package/wlpack.h"
#include "webloom/text/WlLatin1.h"
#include "webloom/vcl/Files.h"
#include "webloom/vcl/FormReader.h"
#include "webloom/vcl/Palette.h"
#include "webloom/vcl/StrUtils.h"
#include "webloom/vcl/graphics/Bitmap.h"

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
    // The conversion error becomes a refusal, so the request is reported as a refused edit
    // carrying the conversion's own message.
    throw EWlEditRefused(error.Message());
  }
}

// Any successful stat counts, so a directory at the path also counts as existing.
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
  // Reached only for a kind value outside the listed cases; it gives an empty name.
  return "";
}

// The names of the form's components that a reference property accepts.
json Choices(const vcl::TForm& form, const vcl::TPropInfo& info) {
  json names = json::array();
  for (int i = 0; i < form.ComponentCount(); ++i)
    if (info.Accepts(form.Components(i))) names.push_back(Utf8(form.Components(i)->Name()));
  return names;
}

// What the property panel needs to edit one property besides its value.
json Describe(const vcl::TForm& form, const vcl::TPropInfo& info, const std::string& path) {
  // Enumerations carry their names, and references carry their class and the form's matching
  // components. A collection's item properties are described recursively under their own bare
  // names, not prefixed with the collection's path.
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
      // An object property gets no entry of its own. Its fields appear with dotted paths, so a
      // property Font with a field Size is listed as "Font.Size".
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
  // When an integer is asked for, any JSON integer fits. nlohmann::json stores non-negative
  // numbers as number_unsigned, which an exact type match would refuse.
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
  // A missing key reads as 0. A value outside the int32 range is refused before get<int>, so
  // 3000000000 is refused rather than wrapped.
  if (!found->is_number_integer() || *found < INT32_MIN || *found > INT32_MAX)
    throw EWlEditRefused(std::string("'") + key + "' must be a whole number");
  return found->get<int>();
}

std::vector<std::string> Names(const json& request, const char* key) {
  std::vector<std::string> names;
  // Every element must be a string, and each one is converted to Latin-1 under the list's key.
  for (const json& name : Field(request, key, json::value_t::array, "a list of names")) {
    if (!name.is_string()) throw EWlEditRefused(std::string("'") + key + "' must list names");
    names.push_back(Latin1(name.get<std::string>(), key));
  }
  return names;
}

// Any of the four fields that is missing is 0.
TWlBounds Bounds(const json& request) {
  return {Number(request, "left"), Number(request, "top"), Number(request, "width"),
          Number(request, "height")};
}

std::vector<TWlPlacement> Placements(const json& request) {
  std::vector<TWlPlacement> placements;
  for (const json& item :
       Field(request, "placements", json::value_t::array, "a list of placements")) {
    if (!item.is_object()) throw EWlEditRefused("each placement must be an object");
    // Each placement needs a name, while its bounds default to 0 field by field.
    placements.push_back({Text(item, "name"), Bounds(item)});
  }
  return placements;
}

// Describes the whole subtree recursively. x and y are the form position, class is "" for an
// unregistered class, and container tells whether the control accepts children.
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

// A control's entry in a change answer: as in the state's tree, with its parent's name
// instead of its children.
json Entry(const TWlIndexEntry& entry) {
  return {{"name", Utf8(entry.Name)},    {"class", entry.Class}, {"parent", Utf8(entry.Parent)},
          {"left", entry.Left},          {"top", entry.Top},     {"width", entry.Width},
          {"height", entry.Height},      {"x", entry.X},         {"y", entry.Y},
          {"container", entry.Container}};
}

// The non-visual components with their icons' rectangles, as the state lists them.
json Components(const TWlFormIndex& index) {
  json components = json::array();
  for (const std::string& name : index.Components()) {
    const TWlIndexEntry& entry = *index.Find(name);
    components.push_back({{"name", Utf8(entry.Name)},
                          {"class", entry.Class},
                          {"x", entry.X},
                          {"y", entry.Y},
                          {"width", entry.Width},
                          {"height", entry.Height}});
  }
  return components;
}

// A class's name as the palette shows it: TWlTextInputField -> "Text input field",
// TWlCGI -> "CGI". Words start at a capital that follows a small letter or that starts a
// capitalised word after a run of capitals.
std::string Caption(const std::string& className) {
  std::string_view name = className;
  if (name.starts_with("TWl") && name.size() > 3)
    name.remove_prefix(3);
  else if (name.starts_with("T") && name.size() > 1)
    name.remove_prefix(1);
  const auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
  const auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
  std::string caption;
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    const bool starts =
        i > 0 && upper(c) && (lower(name[i - 1]) || (i + 1 < name.size() && lower(name[i + 1])));
    if (starts) caption += ' ';
    // A capital with a capital neighbour that does not start a capitalised word is part of an
    // acronym and keeps its case. Only word-starting capitals outside acronyms are lowered.
    const bool acronym =
        upper(c) &&
        ((i + 1 < name.size() && upper(name[i + 1])) ||
         (i > 0 && upper(name[i - 1]) && (i + 1 == name.size() || !lower(name[i + 1]))));
    caption += starts && !acronym ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return caption;
}

// The names an edit sets by absolute values: its component, components or placements.
std::vector<std::string> NamesOf(const json& request, const std::string& formName) {
  std::vector<std::string> names;
  if (const auto found = request.find("component"); found != request.end())
    names.push_back(found->is_string() && found->get<std::string>().empty()
                        ? formName
                        : Text(request, "component"));
  else if (request.value("op", "") == "set")
    names.push_back(formName);
  if (request.contains("components")) {
    const std::vector<std::string> listed = Names(request, "components");
    names.insert(names.end(), listed.begin(), listed.end());
  }
  if (request.contains("placements"))
    for (const TWlPlacement& placement : Placements(request)) names.push_back(placement.Name);
  return names;
}

// Ops that set absolute state are version-checked. move and resize shift by deltas, and create and
// paste add new components, so none of these is in the list.
bool IsAbsolute(const std::string& op) {
  static constexpr const char* kAbsolute[] = {"set",      "rename", "delete", "place",
                                              "reparent", "front",  "back",   "fix"};
  return std::any_of(std::begin(kAbsolute), std::end(kAbsolute),
                     [&](const char* name) { return op == name; });
}

// How many versions' changes are kept for pages that ask what changed since.
constexpr size_t kLoggedVersions = 500;

}  // namespace

// An existing file is read and kept as FDiskBytes for Save's conflict test, and a missing one
// starts from kEmptyForm. FSavedText stays "" for a new file, so Modified is true until the first
// save. The index is built at the starting version, so Reindex only logs later edits.
TWlDesignApi::TWlDesignApi(std::string path)
    : FPath(std::move(path)), FUnsavedPath(FPath + ".unsaved") {
  FOnDisk = FileExists(FPath);
  if (FOnDisk) FDiskBytes = vcl::ReadFileBytes(FPath, vcl::DefaultMaxFormBytes);
  FEditor = std::make_unique<TWlFormEditor>(FOnDisk ? FDiskBytes : std::string(kEmptyForm),
                                            WlClassList(), FPath);
  FSavedText = FOnDisk ? FEditor->Text() : "";
  FStartText = FEditor->Text();
  FIndex = TWlFormIndex(FEditor->Form(), FEditor->Classes(), FEditor->Text());
  FIndexed = FEditor->Version();
  FOfferUnsaved = FileExists(FUnsavedPath);
}

json TWlDesignApi::ParseRequest(std::string_view body) {
  // Nesting is counted before json::parse runs, so an overly deep request is refused by position
  // before any parsing. Brackets inside strings are ignored, and a backslash skips the next byte,
  // so an escaped quote does not end the string.
  int depth = 0;
  bool quoted = false;
  for (size_t i = 0; i < body.size(); ++i) {
    const char c = body[i];
    if (quoted) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        quoted = false;
    } else if (c == '"') {
      quoted = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxRequestDepth)
        throw EWlEditRefused("the request nests arrays and objects more than " +
                             std::to_string(kMaxRequestDepth) + " deep (at byte " +
                             std::to_string(i) + "); no edit needs that");
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return json::parse(body);
}

bool TWlDesignApi::Modified() const { return FEditor->Text() != FSavedText; }

bool TWlDesignApi::WriteUnsaved() const {
  // A new form nobody changed is no work to keep.
  if (!Modified() || (FSavedText.empty() && FEditor->Text() == FStartText)) return false;
  vcl::ReplaceFile(FUnsavedPath, FEditor->Text());
  return true;
}

// Does nothing if no edit happened since the last index. Otherwise it stamps each touched name, in
// upper case, with the current version for CheckVersion, and logs the changes. It keeps only the
// newest kLoggedVersions entries by dropping the oldest.
void TWlDesignApi::Reindex() {
  if (FEditor->Version() == FIndexed) return;
  TWlFormIndex next(FEditor->Form(), FEditor->Classes(), FEditor->Text());
  TWlIndexChanges changes = next.ChangesFrom(FIndex);
  for (const std::string& name : changes.Touched)
    FTouchedAt[vcl::UpperCase(name)] = FEditor->Version();
  FLog.push_back({FEditor->Version(), std::move(changes)});
  if (FLog.size() > kLoggedVersions) FLog.pop_front();
  FIndex = std::move(next);
  FIndexed = FEditor->Version();
}

json TWlDesignApi::ChangesSince(long since) const {
  const long now = FEditor->Version();
  json answer = {{"version", now},
                 {"canUndo", FEditor->CanUndo()},
                 {"canRedo", FEditor->CanRedo()},
                 {"modified", Modified()},
                 {"unsaved", FOfferUnsaved ? json(Utf8(FUnsavedPath)) : json(nullptr)}};
  // The log can answer only if it holds every version after since. Example: with versions 101..600
  // logged, since 100 passes (101 <= 101), but since 99 gets the full state. A negative or future
  // since also gets the full state.
  const bool kept = since == now || (since >= 0 && since < now && !FLog.empty() &&
                                     FLog.front().Version <= since + 1);
  if (!kept) {
    answer["state"] = State();
    return answer;
  }
  std::vector<std::string> names, orders, touched;
  std::set<std::string> seen, seenOrders, seenTouched;
  bool components = false;
  // The sets merge names across all logged versions after since and keep first-seen order, so a
  // control changed in several versions appears once.
  for (const TLogged& logged : FLog) {
    if (logged.Version <= since) continue;
    for (const auto* list : {&logged.Changes.Shown, &logged.Changes.Removed})
      for (const std::string& name : *list)
        if (seen.insert(name).second) names.push_back(name);
    for (const std::string& name : logged.Changes.Orders)
      if (seenOrders.insert(name).second) orders.push_back(name);
    for (const std::string& name : logged.Changes.Touched)
      if (seenTouched.insert(name).second) touched.push_back(name);
    components = components || logged.Changes.Components;
  }
  json controls = json::array(), removed = json::array(), children = json::object();
  // Each name is resolved against the current index: a missing name is reported as removed, a
  // control as its entry, and a non-visual component as neither, because the components flag
  // covers those.
  for (const std::string& name : names) {
    const TWlIndexEntry* entry = FIndex.Find(name);
    if (!entry)
      removed.push_back(Utf8(name));
    else if (entry->Control)
      controls.push_back(Entry(*entry));
  }
  for (const std::string& name : orders)
    if (const TWlIndexEntry* entry = FIndex.Find(name); entry && entry->Control) {
      json list = json::array();
      for (const std::string& child : entry->Children) list.push_back(Utf8(child));
      children[Utf8(name)] = std::move(list);
    }
  json properties = json::array();
  for (const std::string& name : touched)
    if (FIndex.Find(name)) properties.push_back(Utf8(name));
  answer["controls"] = std::move(controls);
  answer["touched"] = std::move(properties);
  answer["removed"] = std::move(removed);
  answer["orders"] = std::move(children);
  if (components) answer["components"] = Components(FIndex);
  return answer;
}

json TWlDesignApi::Changes(long since) const { return ChangesSince(since); }

TWlDesignApi::~TWlDesignApi() = default;

// A full snapshot: the form's control tree from the root plus the icons of the non-visual
// components. ChangesSince falls back to it when its log cannot answer.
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
          {"modified", Modified()},
          {"unsaved", FOfferUnsaved ? json(Utf8(FUnsavedPath)) : json(nullptr)},
          {"form", Node(form, FEditor->Classes())},
          {"components", std::move(components)}};
}

// Pages whose names differ only in case are merged, in order of first appearance. Each class is
// instantiated once as a sample, to tell whether it is a control, and the sample is freed at the
// end of the loop step.
json TWlDesignApi::Palette() {
  WlLoadPackage();  // the package's units register their classes as a designer loads it
  // Pages whose names differ only in case are one page here, under the spelling most of
  // its classes were registered with.
  struct TPage {
    std::map<std::string, size_t> Spellings;
    json Classes = json::array();
  };
  std::vector<TPage> pages;
  std::map<std::string, size_t> byName;  // upper-case name -> index into pages
  for (const vcl::TPalettePage& page : vcl::ComponentPalette().Pages()) {
    const auto [found, added] = byName.emplace(vcl::UpperCase(page.Name), pages.size());
    if (added) pages.emplace_back();
    TPage& into = pages[found->second];
    into.Spellings[page.Name] += page.Classes.size();
    for (const vcl::TClassInfo* info : page.Classes) {
      const std::unique_ptr<vcl::TComponent> sample = info->Create();
      into.Classes.push_back({{"name", info->Name},
                              {"caption", Caption(info->Name)},
                              {"control", dynamic_cast<vcl::TControl*>(sample.get()) != nullptr},
                              {"bitmap", vcl::UpperCase(info->Name)}});
    }
  }
  json answer = json::array();
  for (TPage& page : pages) {
    // The spelling with the most classes names the page. On a tie, max_element keeps the first in
    // the map's byte order.
    const auto most =
        std::max_element(page.Spellings.begin(), page.Spellings.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    answer.push_back({{"name", Utf8(most->first)}, {"classes", std::move(page.Classes)}});
  }
  return answer;
}

json TWlDesignApi::Properties(const std::string& component) const {
  const vcl::TComponent& target = FEditor->Find(component);
  const vcl::TClassInfo* info = FEditor->Classes().ClassOf(target);
  // Only registered classes have a property list to describe, so any other class is refused.
  if (!info)
    throw EWlEditRefused("the class of " + vcl::Abbreviated(target.Name()) + " is not registered");
  json props = json::array();
  AddProperties(props, FEditor->Form(), target, *info->Props, "");
  return {{"name", Utf8(target.Name())}, {"class", info->Name}, {"properties", std::move(props)}};
}

// Without a version there is no check. Each name is keyed by the component's current spelling, or
// by the request's own spelling when it no longer exists. Example: seen 10 and a component touched
// at version 12 gives a conflict, while a touch at version 10 passes.
void TWlDesignApi::CheckVersion(const json& request, const json* version) const {
  if (!version) return;
  if (!version->is_number_integer())
    throw EWlEditRefused("'version' must be a whole number, the version the page last saw");
  const long seen = version->get<long>();
  const long now = FEditor->Version();
  for (const std::string& name : NamesOf(request, FEditor->Form().Name())) {
    std::string key = vcl::UpperCase(name);
    bool exists = true;
    try {
      key = vcl::UpperCase(FEditor->Find(name).Name());
    } catch (const EWlEditRefused&) {
      exists = false;
    }
    const auto touched = FTouchedAt.find(key);
    if (touched == FTouchedAt.end() || touched->second <= seen) continue;
    throw EWlEditConflict(
        vcl::Abbreviated(name) + (exists ? " was changed" : " was deleted or renamed") +
            " by another edit after version " + std::to_string(seen) + " (the form is at version " +
            std::to_string(now) + "); look again and repeat the edit",
        now);
  }
}

json TWlDesignApi::ApplyOne(const json& request, const json* version) {
  if (!request.is_object()) throw EWlEditRefused("the request must be a JSON object");
  const std::string op = Text(request, "op");
  // A version inside the request overrides the one passed in from an enclosing batch.
  if (const auto own = request.find("version"); own != request.end()) version = &*own;
  if (IsAbsolute(op)) CheckVersion(request, version);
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
  } else if (op == "fix") {
    FEditor->Fit(Text(request, "component"), CheckOptions());
  } else if (op == "move") {
    FEditor->Move(Names(request, "components"), {Number(request, "dx"), Number(request, "dy")});
  } else if (op == "resize") {
    FEditor->Resize(Names(request, "components"), {Number(request, "dw"), Number(request, "dh")});
  } else if (op == "paste") {
    std::optional<vcl::TPoint> at;
    // A position is used only when left or top is given. The one that is missing is then 0.
    if (request.contains("left") || request.contains("top"))
      at = vcl::TPoint{Number(request, "left"), Number(request, "top")};
    json names = json::array();
    for (const std::string& name : FEditor->Paste(
             Text(request, "text"), request.contains("parent") ? Text(request, "parent") : "", at))
      names.push_back(Utf8(name));
    return {{"names", std::move(names)}};
  } else if (op == "batch") {
    const json& edits = Field(request, "edits", json::value_t::array, "a list of edits");
    // Every edit is judged against its version before any is applied.
    for (const json& edit : edits) {
      if (!edit.is_object()) throw EWlEditRefused("each edit of a batch must be an object");
      const std::string inner = Text(edit, "op");
      if (inner == "batch" || inner == "undo" || inner == "redo" || inner == "restore" ||
          inner == "discard")
        throw EWlEditRefused("a batch cannot hold '" + vcl::Abbreviated(inner) +
                             "'; expected edits of the form");
      const auto own = edit.find("version");
      if (IsAbsolute(inner)) CheckVersion(edit, own != edit.end() ? &*own : version);
    }
    json results = json::array();
    // The edits run inside FEditor->Batch and get no version, because they were checked above. An
    // error is rethrown with the edit's 1-based position, such as "edit 2 of the batch: ...".
    FEditor->Batch([&] {
      for (size_t i = 0; i < edits.size(); ++i) {
        try {
          results.push_back(ApplyOne(edits[i], nullptr));
        } catch (const vcl::Exception& error) {
          throw EWlEditRefused("edit " + std::to_string(i + 1) +
                               " of the batch: " + error.Message());
        }
      }
    });
    return {{"results", std::move(results)}};
  } else if (op == "undo") {
    FEditor->Undo();
  } else if (op == "redo") {
    FEditor->Redo();
  } else if (op == "restore") {
    if (!FileExists(FUnsavedPath))
      throw EWlEditRefused("no unsaved work to restore: " + vcl::Abbreviated(FUnsavedPath) +
                           " does not exist");
    std::string text;
    try {
      text = vcl::ReadFileBytes(FUnsavedPath, vcl::DefaultMaxFormBytes);
    } catch (const vcl::Exception& error) {
      throw EWlEditRefused(error.Message());
    }
    // The unsaved text replaces the form. FRestored makes the next Save delete the unsaved file.
    FEditor->Replace(text);
    FOfferUnsaved = false;
    FRestored = true;
  } else if (op == "discard") {
    // A missing unsaved file is not an error. Only a failed delete of an existing one is refused.
    if (FileExists(FUnsavedPath) && ::unlink(FUnsavedPath.c_str()) != 0)
      throw EWlEditRefused("cannot delete " + vcl::Abbreviated(FUnsavedPath));
    FOfferUnsaved = false;
    FRestored = false;
  } else {
    throw EWlEditRefused("unknown edit '" + vcl::Abbreviated(op) +
                         "'; expected create, set, rename, delete, place, reparent, front, "
                         "back, move, resize, fix, batch, paste, undo, redo, restore or discard");
  }
  return json::object();
}

json TWlDesignApi::Apply(const json& request) {
  if (!request.is_object()) throw EWlEditRefused("the request must be a JSON object");
  // The version before the edit is what the changes answer starts from. The op's result fields are
  // merged into it, and the full state is added unless "delta" is true.
  const long before = FEditor->Version();
  const json result = ApplyOne(request, nullptr);
  Reindex();
  json answer = ChangesSince(before);
  answer.update(result);
  const auto delta = request.find("delta");
  if (delta == request.end() || !delta->is_boolean() || !delta->get<bool>())
    answer["state"] = State();
  return answer;
}

json TWlDesignApi::Copy(const json& request) const {
  if (!request.is_object()) throw EWlEditRefused("the request must be a JSON object");
  const std::string& text = FEditor->Text();
  // Components are looked up in the form text by upper-case name, so the copied text is the
  // component's stored text. Duplicates in the request are copied once, and the output follows the
  // request's order.
  const std::vector<TWlTextObject> objects = WlTextObjects(text);
  std::map<std::string, const TWlTextObject*> byName;  // upper-case names
  for (const TWlTextObject& object : objects) byName[vcl::UpperCase(object.Name)] = &object;
  std::vector<const TWlTextObject*> chosen;
  std::set<std::string> keys;
  for (const std::string& name : Names(request, "components")) {
    const vcl::TComponent& component = FEditor->Find(name);
    if (&component == &FEditor->Form())
      throw EWlEditRefused("the form itself cannot be copied; copy its components");
    const std::string key = vcl::UpperCase(component.Name());
    if (keys.insert(key).second) chosen.push_back(byName.at(key));
  }
  // A component inside another chosen one comes with it.
  std::string out;
  for (const TWlTextObject* object : chosen) {
    bool inside = false;
    // Walks up the text's parent chain and stops at an object with no parent. If any ancestor was
    // chosen too, this object is skipped, because its text already comes inside that ancestor's.
    for (auto parent = byName.find(vcl::UpperCase(object->Parent));
         !inside && parent != byName.end() && !parent->second->Parent.empty();
         parent = byName.find(vcl::UpperCase(parent->second->Parent)))
      inside = keys.count(parent->first) != 0;
    if (!inside) out += WlUnindented(text, *object);
  }
  return {{"text", Utf8(out)}};
}

const json& TWlDesignApi::Fonts() const {
  // The installed faces are listed on the first call only and served from the cache afterwards.
  if (!FFonts) {
    json faces = json::array();
    for (const std::string& face : WlFontFaces()) faces.push_back(face);
    FFonts = std::move(faces);
  }
  return *FFonts;
}

std::string TWlDesignApi::Html() const {
  const vcl::TForm& form = FEditor->Form();
  // The first TWlPage in component order is rendered with no optimizer.
  for (int i = 0; i < form.ComponentCount(); ++i)
    if (auto* page = dynamic_cast<TWlPage*>(form.Components(i))) return page->put(nullptr);
  return "<HTML><BODY><P>The form has no TWlPage to render.</P></BODY></HTML>";
}

TWlCheckOptions TWlDesignApi::CheckOptions() const {
  TWlCheckOptions options;
  // A path without '/' leaves ImageFolder empty. Otherwise it is the folder of the form file.
  options.ImageFolder = FPath.find('/') == std::string::npos ? "" : WlFolderOf(FPath);
  return options;
}

json TWlDesignApi::Findings() const {
  const vcl::TForm& form = FEditor->Form();
  json findings = json::array();
  WlCheckForm(
      form,
      [&](const TWlFinding& finding) {
        // The component is the part of the element before the first '.'. A fix is offered only for
        // findings about the component itself, not about one of its properties.
        const std::string name = finding.Element.substr(0, finding.Element.find('.'));
        json entry = {{"element", Utf8(finding.Element)},
                      {"component", Utf8(name)},
                      {"kind", finding.Kind},
                      {"message", Utf8(finding.Text)}};
        // A size the element should grow to is the fix the "fix" edit applies, unless
        // growing would make a new fault, which the answer names instead.
        const auto* control = dynamic_cast<const vcl::TControl*>(form.FindComponent(name));
        if (control && name == finding.Element)
          if (const auto size = WlGrownSize(finding, {control->Width(), control->Height()})) {
            const std::string obstacle = WlGrowthObstacle(*control, *size);
            if (obstacle.empty())
              entry["fix"] = {{"op", "fix"},
                              {"component", Utf8(name)},
                              {"width", size->Width},
                              {"height", size->Height}};
            else
              entry["obstacle"] = Utf8(obstacle);
          }
        findings.push_back(std::move(entry));
      },
      CheckOptions());
  return findings;
}

std::string TWlDesignApi::Picture(std::optional<TWlArea> area) const {
  if (!area) return WlEncodePng(*WlPaintDesignBitmap(FEditor->Form()));
  // Only the area: the form painted onto a bitmap of the area's size, shifted so the area
  // lands on it.
  vcl::TBitmap bitmap(area->Width, area->Height);
  // The negation is done in 64 bits and clamped, so an area left of INT_MIN does not overflow.
  // Example: an area at (100,50) paints with origin (-100,-50).
  TWlFormPainter(bitmap.Canvas(), {vcl::ClampToInt(-std::int64_t{area->Left}),
                                   vcl::ClampToInt(-std::int64_t{area->Top})})
      .PaintDesign(FEditor->Form());
  return WlEncodePng(bitmap);
}

json TWlDesignApi::Save(bool overwrite) {
  const bool onDisk = FileExists(FPath);
  const std::string bytes = onDisk ? vcl::ReadFileBytes(FPath, vcl::DefaultMaxFormBytes) : "";
  // The file is compared with what was last loaded or saved, including whether it exists. Without
  // overwrite, any difference returns a conflict and nothing is written.
  if (!overwrite && (onDisk != FOnDisk || bytes != FDiskBytes))
    return {{"saved", false},
            {"conflict", Utf8(FPath +
                              (onDisk ? " changed on disk since it was loaded or saved"
                                      : " was removed since it was loaded or saved") +
                              "; nothing was written. Overwrite replaces it with the "
                              "designer's form")}};
  vcl::ReplaceFile(FPath, FEditor->Text());
  FOnDisk = true;
  FDiskBytes = FEditor->Text();
  FSavedText = FEditor->Text();
  // Restored unsaved work is in the form now.
  if (FRestored && ::unlink(FUnsavedPath.c_str()) == 0) FRestored = false;
  return {{"saved", true}};
}

}  // namespace webloom
