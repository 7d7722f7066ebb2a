// WlPropertyJson: a published property's value as the designer's JSON, read and set
// through the property table.
#include "designer/WlPropertyJson.h"

#include <cstdint>

#include "designer/WlFormEditor.h"
#include "webloom/text/WlLatin1.h"
#include "webloom/vcl/Collection.h"
#include "webloom/vcl/PropertyValues.h"
#include "webloom/vcl/StrUtils.h"

namespace webloom {

namespace {

using json = nlohmann::json;

// Values in refusals are shortened by Abbreviated and set in single quotes.
std::string Quote(const std::string& text) { return "'" + vcl::Abbreviated(text) + "'"; }

// A JSON value as refusals show it.
std::string Shown(const json& value) { return vcl::Abbreviated(value.dump()); }

// A property found on its holder: the object that holds it (perhaps a nested object).
struct TTarget {
  // The object whose getters and setters Info applies to; for a dotted path, the nested object
  // reached last.
  vcl::TPersistent* Holder;
  const vcl::TPropInfo* Info;
};

// The property at a dotted path of object; prefix and who name it in refusals, as the
// form reader names the same property.
TTarget Resolve(vcl::TPersistent& object, const vcl::TPropList& props, const std::string& prefix,
                const std::string& path, const std::string& who) {
  // Each dotted segment is looked up in the current property list. Every segment but the last must
  // name a nested object, whose object and property list become the next holder and list. For
  // "Font.Color", Font is found as pkObject, the holder becomes the font, and Color is returned
  // with it. sofar names the path up to the current segment, after prefix, so each refusal names
  // the exact part that failed.
  vcl::TPersistent* holder = &object;
  const vcl::TPropList* list = &props;
  size_t start = 0;
  for (;;) {
    const size_t dot = path.find('.', start);
    const std::string sofar = prefix + path.substr(0, dot);
    // With no dot, dot - start is huge and substr takes the rest of the path.
    const vcl::TPropInfo* info = list->Find(path.substr(start, dot - start));
    if (!info)
      throw EWlEditRefused("unknown property " + Quote(sofar) + " of " + who +
                           "; expected one of " + list->Names());
    if (dot == std::string::npos) {
      if (info->Kind == vcl::TPropKind::pkObject)
        throw EWlEditRefused(Quote(sofar) +
                             " is a nested object; expected one of its properties, " + "as " +
                             Quote(sofar + ".NAME"));
      return {holder, info};
    }
    if (info->Kind != vcl::TPropKind::pkObject)
      throw EWlEditRefused(Quote(sofar) + " is not a nested object; expected " + Quote(sofar) +
                           " without '.' and more");
    holder = &info->GetObject(*holder);
    list = info->ObjectProps;
    start = dot + 1;
  }
}

// A one-word value: a field's text, a number, true or false, or null for nil.
vcl::TValueWord WordOf(const json& value, const std::string& path) {
  // A string is converted to Latin-1 (path names it in refusals) and parsed as the text a field
  // holds, such as "12" or "clRed".
  if (value.is_string()) return vcl::ParseValueWord(WlUtf8ToLatin1(value.get<std::string>(), path));
  if (value.is_boolean()) return vcl::TValueWord::Name(value.get<bool>() ? "True" : "False");
  if (value.is_null()) return vcl::TValueWord::Name("nil");
  // Unsigned is tested first because nlohmann stores non-negative integers as unsigned. Only
  // negative integers reach the next branch, where -5 becomes Number(true, 5).
  if (value.is_number_unsigned()) return vcl::TValueWord::Number(false, value.get<std::uint64_t>());
  if (value.is_number_integer()) {
    const std::int64_t number = value.get<std::int64_t>();
    // The magnitude of INT64_MIN does not fit a signed number; negate it unsigned.
    return vcl::TValueWord::Number(number < 0, number < 0 ? 0 - static_cast<std::uint64_t>(number)
                                                          : static_cast<std::uint64_t>(number));
  }
  // Floats, arrays and objects carry their dump as text, so the conversion that receives the word
  // can show it.
  return vcl::TValueWord::Other(Shown(value));
}

std::string TextOf(const json& value, const std::string& path) {
  if (!value.is_string())
    throw EWlEditRefused("expected a text for " + Quote(path) + ", found " + Shown(value));
  return WlUtf8ToLatin1(value.get<std::string>(), path);
}

// The same reference is returned, so the caller iterates the original array.
const json& ListOf(const json& value, const std::string& path) {
  if (!value.is_array())
    throw EWlEditRefused("expected a list for " + Quote(path) + ", found " + Shown(value));
  return value;
}

// One property set from its JSON value; who names the component in refusals.
class TJsonAssigner {
 public:
  // Form and classes let component references be looked up. The same who names the component in
  // every refusal, including refusals for collection items.
  TJsonAssigner(vcl::TForm& form, const vcl::TClassRegistry& classes, std::string who)
      : FForm(form), FClasses(classes), FWho(std::move(who)) {}

  void Assign(vcl::TPersistent& holder, const vcl::TPropInfo& info, const json& value,
              const std::string& path) {
    switch (info.Kind) {
      case vcl::TPropKind::pkString:
        // Strings must be JSON strings; numbers or null are refused rather than converted.
        info.SetString(holder, TextOf(value, path));
        return;
      case vcl::TPropKind::pkStrings: {
        vcl::TStringList lines;
        // Every line is converted before SetStrings, so one bad line leaves the property
        // unchanged.
        for (const json& line : ListOf(value, path)) lines.Add(TextOf(line, path));
        info.SetStrings(holder, lines);
        return;
      }
      case vcl::TPropKind::pkCollection:
        // The collection is edited in place through the object that the property returns.
        AssignItems(static_cast<vcl::TCollection&>(info.GetObject(holder)), info, value, path);
        return;
      case vcl::TPropKind::pkComponent: {
        // When ReferenceName yields no name, the reference is cleared with nullptr. Otherwise the
        // name is looked up among the form's components.
        const auto name = vcl::ReferenceName(WordOf(value, path), path);
        info.SetComponent(
            holder, name ? vcl::ReferenceTarget(info, holder, FForm, FClasses, *name, path, FWho)
                         : nullptr);
        return;
      }
      case vcl::TPropKind::pkObject:
        return;  // refused by Resolve
      default:
        // The remaining kinds (integer, boolean, colour, enumeration) go through OrdinalValue,
        // which turns the word into the property's ordinal.
        info.SetOrdinal(holder, vcl::OrdinalValue(info, WordOf(value, path), path));
    }
  }

 private:
  // The collection's items replaced by one item per object, each property set by name;
  // an item's property is named PATH[INDEX].NAME in refusals.
  void AssignItems(vcl::TCollection& collection, const vcl::TPropInfo& info, const json& value,
                   const std::string& path) {
    // The value is checked as a list before Clear, so a non-array leaves the items intact.
    const json& items = ListOf(value, path);
    collection.Clear();
    for (const json& item : items) {
      if (!item.is_object())
        throw EWlEditRefused("expected the items of " + Quote(path) +
                             " as objects of properties, found " + Shown(item));
      vcl::TCollectionItem* added = collection.Add();
      // After Add, Count() - 1 is the new item's index: the third item is named "Items[2]".
      const std::string itemPath = path + "[" + std::to_string(collection.Count() - 1) + "]";
      const std::string prefix = itemPath + ".";
      for (const auto& [key, itemValue] : item.items()) {
        // Keys may be dotted, and each key is resolved against the item's own property list. The
        // prefix makes a refusal read like "Items[2].Font.Color".
        const std::string name = WlUtf8ToLatin1(key, "a property name of " + itemPath);
        const TTarget target = Resolve(*added, *info.ObjectProps, prefix, name, FWho);
        Assign(*target.Holder, *target.Info, itemValue, prefix + name);
      }
    }
  }

  vcl::TForm& FForm;
  const vcl::TClassRegistry& FClasses;
  std::string FWho;
};

// A collection's items, each an object of its properties' values.
json Items(const vcl::TCollection& collection, const vcl::TPropList& props) {
  // Each item lists every property of props through WlPropertyJson, so a collection inside an item
  // nests as another array.
  json items = json::array();
  for (int i = 0; i < collection.Count(); ++i) {
    json item = json::object();
    props.ForEach([&](const vcl::TPropInfo& prop) {
      item[prop.Name] = WlPropertyJson(*collection.Items(i), prop);
    });
    items.push_back(std::move(item));
  }
  return items;
}

}  // namespace

json WlPropertyJson(const vcl::TPersistent& object, const vcl::TPropInfo& info) {
  switch (info.Kind) {
    case vcl::TPropKind::pkInteger:
      return info.GetOrdinal(object);
    case vcl::TPropKind::pkBoolean:
      // Any non-zero ordinal reads as true.
      return info.GetOrdinal(object) != 0;
    case vcl::TPropKind::pkColor:
    case vcl::TPropKind::pkEnumeration: {
      const std::int64_t ordinal = info.GetOrdinal(object);
      std::string text;
      // A value that has a name shows as that name, such as "clRed".
      if (vcl::AppendOrdinal(text, info, ordinal)) return text;
      return ordinal;  // an enumeration value without a name shows as its number
    }
    case vcl::TPropKind::pkString:
      return WlLatin1ToUtf8(info.GetString(object));
    case vcl::TPropKind::pkStrings: {
      json lines = json::array();
      const vcl::TStrings& strings = info.GetStrings(object);
      for (int i = 0; i < strings.Count(); ++i) lines.push_back(WlLatin1ToUtf8(strings.Strings(i)));
      return lines;
    }
    case vcl::TPropKind::pkCollection:
      // ReadObject gives const access, matching the const object being read.
      return Items(static_cast<const vcl::TCollection&>(info.ReadObject(object)),
                   *info.ObjectProps);
    case vcl::TPropKind::pkComponent: {
      const vcl::TComponent* target = info.GetComponent(object);
      // An empty reference shows as JSON null; otherwise the target's name is shown, converted to
      // UTF-8.
      if (!target) return nullptr;
      return WlLatin1ToUtf8(target->Name());
    }
    case vcl::TPropKind::pkObject:
      break;
  }
  // Nested objects, and any kind not listed above, show as null.
  return nullptr;
}

void WlSetPropertyJson(vcl::TForm& form, vcl::TComponent& component,
                       const vcl::TClassRegistry& classes, const std::string& path,
                       const json& value) {
  // Only components of registered classes can be edited, because their property table comes from
  // the registry.
  const vcl::TClassInfo* info = classes.ClassOf(component);
  if (!info)
    throw EWlEditRefused("the class of " + vcl::Abbreviated(component.Name()) +
                         " is not registered");
  // An unnamed component is named by its class in refusals.
  const std::string who =
      vcl::Abbreviated(component.Name().empty() ? info->Props->ClassName() : component.Name());
  // The prefix is empty, so refusals name the path exactly as it was given.
  const TTarget target = Resolve(component, *info->Props, "", path, who);
  TJsonAssigner(form, classes, who).Assign(*target.Holder, *target.Info, value, path);
}

}  // namespace webloom
