// WlEventGroup: a set of events that several inputs share, declared once.
//
// A group is declared by one table: the published name of each event's invoker and the
// attribute the event is written under. That table makes the group's invokers, gives the
// order of their scripts in a script list and of their attributes in a start tag, and
// becomes the entries a class splices into its property table.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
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

/// The invokers of one group of N events of an input, parts of the group.
template <std::size_t N>
class TWlEventGroup {
 public:
  /// One invoker per declared event, each with owningComponent as its owning component.
  TWlEventGroup(vcl::TComponent* owningComponent, const TWlEventDecl (&events)[N])
      : FEvents(events), FInvokers(MakeInvokers(owningComponent, std::make_index_sequence<N>())) {}

  /// The invoker of the event at index in the declaration.
  TWlScriptInvoker& Invoker(std::size_t index) { return FInvokers[index]; }
  const TWlScriptInvoker& Invoker(std::size_t index) const { return FInvokers[index]; }
  /// Adds the events' scripts in declaration order.
  void AddScripts(TWlJavascriptlist& list) const {
    for (const TWlScriptInvoker& invoker : FInvokers) list.AddScript(invoker.getScript());
  }
  /// Appends the event attributes in declaration order, one blank between neighbours
  /// whether they are empty or not: three events without scripts give two blanks.
  void AppendAttributes(std::string& html) const {
    for (std::size_t i = 0; i < N; ++i) {
      if (i > 0) html += ' ';
      FInvokers[i].AppendEventCall(html, FEvents[i].Attribute);
    }
  }

  /// The events of a group as entries of class C's property table, in declaration order;
  /// group is the group's member in C or in a base of C.
  template <class C, class B>
  static std::vector<vcl::TPropInfo> Published(const TWlEventDecl (&events)[N],
                                               TWlEventGroup B::*group) {
    std::vector<vcl::TPropInfo> published;
    for (std::size_t i = 0; i < N; ++i)
      published.push_back(vcl::TPublished<C>::Object(
          events[i].PublishedName,
          [ group, i ](auto& holder) -> auto& { return (holder.*group).Invoker(i); },
          TWlScriptInvoker::Properties()));
    return published;
  }

 private:
  static TWlScriptInvoker MakeInvoker(vcl::TComponent* owningComponent, std::size_t) {
    return TWlScriptInvoker(owningComponent);
  }
  template <std::size_t... I>
  static std::array<TWlScriptInvoker, N> MakeInvokers(vcl::TComponent* owningComponent,
                                                      std::index_sequence<I...>) {
    return {{MakeInvoker(owningComponent, I)...}};
  }

  const TWlEventDecl (&FEvents)[N];
  std::array<TWlScriptInvoker, N> FInvokers;
};

/// The four editing events of a text field and a text area, held for the input that
/// derives from this (besides its component base).
class TWlEditEvents {
 public:
  TWlScriptInvoker& JSOnBlur() { return FEditEvents.Invoker(0); }
  const TWlScriptInvoker& JSOnBlur() const { return FEditEvents.Invoker(0); }
  TWlScriptInvoker& JSOnFocus() { return FEditEvents.Invoker(1); }
  const TWlScriptInvoker& JSOnFocus() const { return FEditEvents.Invoker(1); }
  TWlScriptInvoker& JSOnChange() { return FEditEvents.Invoker(2); }
  const TWlScriptInvoker& JSOnChange() const { return FEditEvents.Invoker(2); }
  TWlScriptInvoker& JSOnSelect() { return FEditEvents.Invoker(3); }
  const TWlScriptInvoker& JSOnSelect() const { return FEditEvents.Invoker(3); }

 protected:
  /// owningComponent is the input, already constructed as a component.
  explicit TWlEditEvents(vcl::TComponent* owningComponent)
      : FEditEvents(owningComponent, kWlEditEvents) {}

  using Group = TWlEventGroup<std::size(kWlEditEvents)>;
  Group FEditEvents;
};

/// The entries of a property table made of parts (a class's own entries and shared
/// groups), in the order given.
std::vector<vcl::TPropInfo> WlJoinProperties(
    std::initializer_list<std::vector<vcl::TPropInfo>> parts);

}  // namespace webloom
