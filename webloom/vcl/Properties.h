// Properties: the typed model of published properties and the named class list.
//
// A class publishes its properties once, as a TPropList next to the class: its own
// properties in declaration order and a pointer to its base class's list, so a list
// always reads base class first. Each property has a name, a kind and the functions
// that read and write it; writers go through the class's setters, so stored values obey
// the same rules as values set in code. TClassRegistry is the system's named class list:
// it creates a component from its class name and finds the class of a component. The
// form reader and writer work only through these two types.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "webloom/vcl/Collection.h"
#include "webloom/vcl/Component.h"
#include "webloom/vcl/Graphics.h"
#include "webloom/vcl/StrUtils.h"
#include "webloom/vcl/Strings.h"

namespace vcl {

/// The kinds of value a property holds.
enum class TPropKind {
  pkInteger,
  pkColor,
  pkBoolean,
  pkEnumeration,
  pkString,
  pkStrings,
  pkObject,      ///< a nested persistent object with a property list of its own
  pkCollection,  ///< a collection whose items share one property list
  pkComponent,   ///< a reference to another component, or none
};

class TPropList;

/// One published property. Only the accessors of its kind are set.
struct TPropInfo {
  std::string Name;
  TPropKind Kind = TPropKind::pkInteger;

  /// Integer, colour, boolean and enumeration: the value as an ordinal.
  std::function<std::int64_t(const TPersistent&)> GetOrdinal;
  std::function<void(TPersistent&, std::int64_t)> SetOrdinal;
  /// Integer: the range of the property's type (not a clamp: the setter clamps).
  std::int64_t Min = std::numeric_limits<std::int32_t>::min();
  std::int64_t Max = std::numeric_limits<std::int32_t>::max();
  /// Enumeration: the name of each ordinal, ordinal 0 first.
  std::vector<std::string> EnumNames;

  std::function<std::string(const TPersistent&)> GetString;
  std::function<void(TPersistent&, const std::string&)> SetString;

  std::function<const TStrings&(const TPersistent&)> GetStrings;
  std::function<void(TPersistent&, const TStrings&)> SetStrings;

  /// Object: the nested object; collection: the collection. Both are parts of the holder:
  /// GetObject hands out the part to change, ReadObject the part of a holder only read.
  std::function<TPersistent&(TPersistent&)> GetObject;
  std::function<const TPersistent&(const TPersistent&)> ReadObject;
  /// Object: the nested object's properties; collection: the properties of an item.
  const TPropList* ObjectProps = nullptr;

  std::function<TComponent*(const TPersistent&)> GetComponent;
  std::function<void(TPersistent&, TComponent*)> SetComponent;
  /// Component: whether a component is of the referenced class, and that class's name.
  std::function<bool(const TComponent*)> Accepts;
  std::string RefClassName;
  /// Component, optional: why the holder cannot refer to the component ("" when it can).
  std::function<std::string(const TPersistent&, const TComponent*)> Refusal;
  /// Component, optional: when not empty, references of this property, taken as edges from
  /// the component whose stored object holds them to the component referred to, must form
  /// no cycle; the form reader refuses the first reference (in file order) that closes one
  /// with this text. It checks all of a form's references at once, in time linear in them.
  std::string CycleRefusal;
};

/// The published properties of one class: those of its base, then its own.
class TPropList {
 public:
  TPropList(std::string className, const TPropList* base, std::vector<TPropInfo> own);

  /// Name of the class that declares the list (for messages about nested objects).
  const std::string& ClassName() const { return FClassName; }
  const TPropList* Base() const { return FBase; }
  const std::vector<TPropInfo>& Own() const { return FOwn; }
  /// The property of that name (case-insensitive), searching the base lists too.
  const TPropInfo* Find(std::string_view name) const;
  /// Calls visit for every property, base class first, each in declaration order.
  void ForEach(const std::function<void(const TPropInfo&)>& visit) const;
  /// Names of all properties, in ForEach order, separated by ", " (for messages).
  std::string Names() const;

 private:
  std::string FClassName;
  const TPropList* FBase;  // a reference to another class's static list
  std::vector<TPropInfo> FOwn;
};

/// Builders of TPropInfo for properties of class C. Getters may be const member functions,
/// data members or callables taking a const C and may return values, references or
/// pointers; setters may be member functions or data members. A nested object or
/// collection is a part of C: its getter is a data member or a callable taking a C or a
/// const C, so that a part is changed only through a holder that may be changed.
template <class C>
struct TPublished {
  template <class G, class S>
  static TPropInfo Integer(std::string name, G get, S set) {
    using V = Value<G>;
    TPropInfo info = Ordinal<V>(std::move(name), TPropKind::pkInteger, get, set);
    info.Min = std::numeric_limits<V>::min();
    info.Max = std::numeric_limits<V>::max();
    return info;
  }
  template <class G, class S>
  static TPropInfo Color(std::string name, G get, S set) {
    return Ordinal<Value<G>>(std::move(name), TPropKind::pkColor, get, set);
  }
  template <class G, class S>
  static TPropInfo Boolean(std::string name, G get, S set) {
    return Ordinal<bool>(std::move(name), TPropKind::pkBoolean, get, set);
  }
  template <class G, class S>
  static TPropInfo Enumeration(std::string name, G get, S set, std::vector<std::string> names) {
    TPropInfo info = Ordinal<Value<G>>(std::move(name), TPropKind::pkEnumeration, get, set);
    info.EnumNames = std::move(names);
    return info;
  }
  template <class G, class S>
  static TPropInfo String(std::string name, G get, S set) {
    TPropInfo info = Make(std::move(name), TPropKind::pkString);
    info.GetString = [get](const TPersistent& o) { return std::string(Get(o, get)); };
    info.SetString = [set](TPersistent& o, const std::string& v) { Put(o, set, v); };
    return info;
  }
  template <class G, class S>
  static TPropInfo Strings(std::string name, G get, S set) {
    TPropInfo info = Make(std::move(name), TPropKind::pkStrings);
    info.GetStrings = [get](const TPersistent& o) -> const TStrings& { return Deref(Get(o, get)); };
    info.SetStrings = [set](TPersistent& o, const TStrings& v) { Put(o, set, v); };
    return info;
  }
  /// A nested object that the class owns; it is read and written property by property.
  template <class G>
  static TPropInfo Object(std::string name, G get, const TPropList& props) {
    TPropInfo info = Make(std::move(name), TPropKind::pkObject);
    info.GetObject = [get](TPersistent& o) -> TPersistent& {
      return Deref(std::invoke(get, Self(o)));
    };
    info.ReadObject = [get](const TPersistent& o) -> const TPersistent& {
      return Deref(Get(o, get));
    };
    info.ObjectProps = &props;
    return info;
  }
  /// An owned collection whose items publish itemProps.
  template <class G>
  static TPropInfo Collection(std::string name, G get, const TPropList& itemProps) {
    TPropInfo info = Object(std::move(name), get, itemProps);
    info.Kind = TPropKind::pkCollection;
    return info;
  }
  /// A reference to a component of class T (named refClassName in messages).
  template <class T, class G, class S>
  static TPropInfo Reference(std::string name, G get, S set, std::string refClassName) {
    TPropInfo info = Make(std::move(name), TPropKind::pkComponent);
    info.GetComponent = [get](const TPersistent& o) -> TComponent* { return Get(o, get); };
    info.SetComponent = [set](TPersistent& o, TComponent* v) { Put(o, set, static_cast<T*>(v)); };
    info.Accepts = [](const TComponent* c) { return dynamic_cast<const T*>(c) != nullptr; };
    info.RefClassName = std::move(refClassName);
    return info;
  }

 private:
  template <class G>
  using Value = std::decay_t<std::invoke_result_t<G, const C&>>;

  static TPropInfo Make(std::string name, TPropKind kind) {
    TPropInfo info;
    info.Name = std::move(name);
    info.Kind = kind;
    return info;
  }
  static C& Self(TPersistent& o) { return static_cast<C&>(o); }
  static const C& Self(const TPersistent& o) { return static_cast<const C&>(o); }
  template <class G>
  static decltype(auto) Get(const TPersistent& o, const G& get) {
    return std::invoke(get, Self(o));
  }
  template <class S, class V>
  static void Put(TPersistent& o, const S& set, V&& value) {
    if constexpr (std::is_member_object_pointer_v<S>)
      Self(o).*set = std::forward<V>(value);
    else
      std::invoke(set, Self(o), std::forward<V>(value));
  }
  template <class T>
  static T& Deref(T& value) {
    return value;
  }
  template <class T>
  static T& Deref(T* value) {
    return *value;
  }
  template <class V, class G, class S>
  static TPropInfo Ordinal(std::string name, TPropKind kind, G get, S set) {
    TPropInfo info = Make(std::move(name), kind);
    info.GetOrdinal = [get](const TPersistent& o) {
      return static_cast<std::int64_t>(Get(o, get));
    };
    info.SetOrdinal = [set](TPersistent& o, std::int64_t v) { Put(o, set, static_cast<V>(v)); };
    return info;
  }
};

/// A registered class: its name, how to create one, and its published properties.
struct TClassInfo {
  std::string Name;
  std::type_index Type;
  std::function<std::unique_ptr<TComponent>()> Create;
  const TPropList* Props;
};

/// The class information of T, named as its property list names it (T::Properties()).
template <class T>
const TClassInfo& ClassInfoOf() {
  static const TClassInfo info{std::string(T::kClassName), std::type_index(typeid(T)),
                               [] { return std::unique_ptr<TComponent>(std::make_unique<T>()); },
                               &T::Properties()};
  return info;
}

/// The named class list: creates components by class name and names a component's class.
class TClassRegistry {
 public:
  /// Registers T under the name the class declares, T::kClassName; T publishes its list
  /// as the static T::Properties().
  template <class T>
  void Register() {
    Add(TClassInfo{std::string(T::kClassName), std::type_index(typeid(T)),
                   [] { return std::unique_ptr<TComponent>(std::make_unique<T>()); },
                   &T::Properties()});
  }
  /// Registers a class under the name its information gives.
  void Register(const TClassInfo& info) { Add(info); }
  /// The class registered under name (case-insensitive), or none.
  const TClassInfo* Find(std::string_view name) const;
  /// The registered class of exactly this component's type, or none.
  const TClassInfo* ClassOf(const TComponent& component) const;
  const std::vector<TClassInfo>& Classes() const { return FClasses; }

 private:
  void Add(TClassInfo info);
  std::vector<TClassInfo> FClasses;
};

}  // namespace vcl
