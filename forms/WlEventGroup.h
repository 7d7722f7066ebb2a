// WlEventGroup: a set of events that several inputs share, declared once.
//
// A group is declared by one table: the published name of each event's invoker and the
// attribute the event is written under. That table makes the group's invokers, gives the
// order of their scripts in a script list and of their attributes in a start tag, and
// becomes the entries a class splices into its property table.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "webloom/scripts/WlJavascriptList.h"
#include "webloom/scripts/WlScriptInvoker.h"
#include "webloom/vcl/Properties.h"

namespace webloom {

/// One event of a group: the published name of its invoker and its attribute.
struct TWlEventDecl {
  const char* PublishedName;
  const char* Attribute;
};

/// The events of a text field and a text area.
inline constexpr TWlEventDecl kWlEditEvents[] = {{"JSOnBlur", "onBlur"},
                                                 {"JSOnFocus", "onFocus"},
                                                 {"JSOnChange", "OnChange"},
                                                 {"JSOnSelect", "OnSelect"}};
/// The events of a list box and a drop-down list.
inline constexpr TWlEventDecl kWlSelectEvents[] = {
    {"JSOnBlur", "onBlur"}, {"JSOnFocus", "onFocus"}, {"JSOnChange", "OnChange"}};

/// The invokers of one group of events of an input, owned together.
class TWlEventGroup {
 public:
  /// One invoker per declared event, each with owningComponent as its owning component.
  TWlEventGroup(vcl::TComponent* owningComponent, std::span<const TWlEventDecl> events);

  /// The invoker of the event at index in the declaration.
  TWlScriptInvoker& Invoker(std::size_t index) const { return *FInvokers[index]; }
  /// Adds the events' scripts in declaration order.
  void AddScripts(TWlJavascriptlist& list) const;
  /// Appends the event attributes in declaration order, one blank between neighbours
  /// whether they are empty or not: three events without scripts give two blanks.
  void AppendAttributes(std::string& html) const;

  /// The events of a group as entries of class C's property table, in declaration order;
  /// group is the accessor of the group in C or in its base B.
  template <class C, class B>
  static std::vector<vcl::TPropInfo> Published(std::span<const TWlEventDecl> events,
                                               TWlEventGroup& (B::*group)()) {
    std::vector<vcl::TPropInfo> published;
    for (std::size_t i = 0; i < events.size(); ++i)
      published.push_back(vcl::TPublished<C>::Object(
          events[i].PublishedName,
          [group, i](C& holder) -> TWlScriptInvoker& {
            // Called on the base that declares the accessor, so no member pointer is
            // adjusted to a base inside C.
            B& base = holder;
            return (base.*group)().Invoker(i);
          },
          TWlScriptInvoker::Properties()));
    return published;
  }

 private:
  std::span<const TWlEventDecl> FEvents;
  std::vector<std::unique_ptr<TWlScriptInvoker>> FInvokers;
};

/// The four editing events of a text field and a text area, held for the input that
/// derives from this (besides its component base).
class TWlEditEvents {
 public:
  TWlScriptInvoker& JSOnBlur() const { return FEditEvents.Invoker(0); }
  TWlScriptInvoker& JSOnFocus() const { return FEditEvents.Invoker(1); }
  TWlScriptInvoker& JSOnChange() const { return FEditEvents.Invoker(2); }
  TWlScriptInvoker& JSOnSelect() const { return FEditEvents.Invoker(3); }

 protected:
  /// owningComponent is the input, already constructed as a component.
  explicit TWlEditEvents(vcl::TComponent* owningComponent)
      : FEditEvents(owningComponent, kWlEditEvents) {}
  TWlEventGroup& EditEvents() { return FEditEvents; }

 private:
  TWlEventGroup FEditEvents;
};

/// The entries of a property table made of parts (a class's own entries and shared
/// groups), in the order given.
std::vector<vcl::TPropInfo> WlJoinProperties(
    std::initializer_list<std::vector<vcl::TPropInfo>> parts);

}  // namespace webloom
