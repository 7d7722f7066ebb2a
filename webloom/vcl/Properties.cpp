// Properties: the typed model of published properties and the named class list.
#include "webloom/vcl/Properties.h"

#include "webloom/vcl/Exception.h"
#include "webloom/vcl/StrUtils.h"

namespace vcl {

TPropList::TPropList(std::string className, const TPropList* base, std::vector<TPropInfo> own)
    : FClassName(std::move(className)), FBase(base), FOwn(std::move(own)) {}

// Searches this class's own list before each base in turn, so a derived property shadows a base
// property whose name differs only in case. Within one list, the first match in declaration order
// wins.
const TPropInfo* TPropList::Find(std::string_view name) const {
  for (const TPropList* list = this; list; list = list->FBase)
    for (const TPropInfo& info : list->FOwn)
      if (SameText(info.Name, name)) return &info;
  return nullptr;
}

// Recursing into the base before the own list puts the deepest ancestor's properties first.
void TPropList::ForEach(const std::function<void(const TPropInfo&)>& visit) const {
  if (FBase) FBase->ForEach(visit);
  for (const TPropInfo& info : FOwn) visit(info);
}

std::string TPropList::Names() const {
  std::string names;
  ForEach([&](const TPropInfo& info) { AppendListItem(names, info.Name); });
  return names;
}

// The duplicate check is case-insensitive and throws before anything is stored, so a refused class
// leaves the registry unchanged.
void TClassRegistry::Add(TClassInfo info) {
  if (Find(info.Name)) throw Exception("Class " + info.Name + " is already registered");
  FClasses.push_back(std::move(info));
}

const TClassInfo* TClassRegistry::Find(std::string_view name) const {
  for (const TClassInfo& info : FClasses)
    if (SameText(info.Name, name)) return &info;
  return nullptr;
}

// typeid of a polymorphic reference gives the dynamic type. The match is exact, so an unregistered
// subclass of a registered class gives null.
const TClassInfo* TClassRegistry::ClassOf(const TComponent& component) const {
  const std::type_index type(typeid(component));
  for (const TClassInfo& info : FClasses)
    if (info.Type == type) return &info;
  return nullptr;
}

}  // namespace vcl
