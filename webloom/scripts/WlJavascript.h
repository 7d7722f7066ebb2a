// WlJavascript: script components, their dependency lists, and the function-name rule.
//
// A script holds lines of client-side JavaScript and lists the scripts it needs. The
// dependency graph never holds a cycle: every entry is checked when it is set.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "webloom/vcl/Collection.h"
#include "webloom/vcl/Component.h"
#include "webloom/vcl/Palette.h"
#include "webloom/vcl/Strings.h"

namespace webloom {

class TWlJavascript;

/// Kinds of script; declared for designers, used by no operation of the package.
enum d_WlScriptType : std::uint8_t { stInputverifyer = 0, stEffect = 1, stUserdefined = 2 };

/// One dependency: a reference to another script, cleared if that script is destroyed.
class TWlJavaScriptdependency : public vcl::TCollectionItem {
 public:
  explicit TWlJavaScriptdependency(vcl::TCollection* collection);

  TWlJavascript* getScript() const;
  /// Refers to value unless that would close a cycle; a refusal shows the warning
  /// "Circular dependency detected. Cannot select script." and keeps the old script.
  void setScript(TWlJavascript* value);

  /// The published properties, the base class's first; the table is in the source.
  static const vcl::TPropList& Properties();

  /// Refers to the script of another dependency entry, through setScript: a copy that
  /// would close a cycle in this entry's collection is refused like any assignment.
  void Assign(const vcl::TPersistent& source) override;

 private:
  vcl::TComponentRef<TWlJavascript> FScript;
};

/// The dependency list of one script.
class TWlJavaScriptCollection : public vcl::TCollection {
 public:
  explicit TWlJavaScriptCollection(TWlJavascript* owner);
  /// The owning script.
  vcl::TPersistent* GetOwner() const override;
  TWlJavascript* OwnerScript() const { return FOwner; }
  TWlJavaScriptdependency* Items(int index) const;
  TWlJavaScriptdependency* Add();

 private:
  TWlJavascript* FOwner;  // a reference, not owned: the script owns this collection
};

/// A non-visual component holding one script and the scripts it depends on.
class TWlJavascript : public vcl::TComponent {
 public:
  /// The class's name in stored forms and messages.
  static constexpr const char* kClassName = "TWlJavascript";
  TWlJavascript() = default;

  TWlJavaScriptCollection& DependList() { return FDependList; }
  const TWlJavaScriptCollection& DependList() const { return FDependList; }
  /// Copy assignment into the owned collection; the script keeps its collection.
  void setDependList(const TWlJavaScriptCollection& list);
  vcl::TStrings& script() { return FScript; }
  const vcl::TStrings& script() const { return FScript; }
  /// Copies lines into the script lines.
  void writescript(const vcl::TStrings& lines);

  /// The published properties, the base class's first; the table is in the source.
  static const vcl::TPropList& Properties();

  /// Whether this script is target or reaches target through its dependencies.
  bool IsCyclePresent(const TWlJavascript* target) const;
  /// The name of the first function the lines declare, as written between
  /// "function " and "(", blanks kept; "" when none is declared.
  std::string getScriptFunctionName() const;

 private:
  TWlJavaScriptCollection FDependList{this};
  vcl::TStringList FScript;
};

namespace WlJavascript {
/// What the unit offers a designer: TWlJavascript on the palette page "WebLoom".
inline constexpr vcl::TRegistration Registration{"WebLoom", &vcl::ClassInfoOf<TWlJavascript>};
/// Puts TWlJavascript on the designer's palette; only a designer loading the package calls it.
void Register();
}  // namespace WlJavascript

}  // namespace webloom
