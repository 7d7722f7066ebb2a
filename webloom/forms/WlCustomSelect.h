// WlCustomSelect: what list box and drop-down list share, a SELECT element with options.
//
// Both read their options from lines "value=displayed text", split at the first "=", and
// write one OPTION per line, the option at index Selected marked SELECTED. They differ in
// the end of the start tag, in how Selected is set and in their default bounds.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "webloom/forms/WlCustomInputComponent.h"
#include "webloom/forms/WlEventGroup.h"
#include "webloom/vcl/Strings.h"

namespace webloom {

/// A SELECT input with an option list and the events onBlur, onFocus and OnChange.
class TWlCustomSelect : public TWlCustomInputComponent {
 public:
  /// One option per line: value, "=", displayed text. A line without "=" is its own value
  /// and its own text.
  vcl::TStrings& GetOptions() { return FOptionValues; }
  const vcl::TStrings& GetOptions() const { return FOptionValues; }
  /// Copies the lines, then HasChanged.
  void SetOptions(const vcl::TStrings& lines);
  /// Index of the option written as SELECTED; no option when out of range.
  std::int32_t Selected() const { return FSelected; }

  /// The events of kWlSelectEvents, in its order.
  TWlScriptInvoker& JSOnBlur() { return FEvents.Invoker(0); }
  const TWlScriptInvoker& JSOnBlur() const { return FEvents.Invoker(0); }
  TWlScriptInvoker& JSOnFocus() { return FEvents.Invoker(1); }
  const TWlScriptInvoker& JSOnFocus() const { return FEvents.Invoker(1); }
  TWlScriptInvoker& JSOnChange() { return FEvents.Invoker(2); }
  const TWlScriptInvoker& JSOnChange() const { return FEvents.Invoker(2); }

  /// The verification script, then the scripts of onBlur, onFocus, OnChange.
  std::unique_ptr<TWlJavascriptlist> ScriptList() override;
  /// The SELECT element: start tag, options, HTMLInside, "</SELECT>".
  void putTo(std::string& out, TWlCustomOptimizer* optimizer) override;

 protected:
  TWlCustomSelect();

  /// Appends what follows the name's closing quote and blank, up to the start tag's ">".
  virtual void AppendStartTagRest(std::string& html) const = 0;
  /// Appends the event attributes onBlur, onFocus, OnChange, one blank between them.
  void AppendEvents(std::string& html) const { FEvents.AppendAttributes(html); }

  /// The entries a select class C publishes first: OptionValues, then Selected through
  /// C's own SetSelected.
  template <class C>
  static std::vector<vcl::TPropInfo> PublishedOptions() {
    using P = vcl::TPublished<C>;
    return {P::Strings("OptionValues", &TWlCustomSelect::FOptionValues, &C::SetOptions),
            P::Integer("Selected", &C::Selected, &C::SetSelected)};
  }

  std::int32_t FSelected = 0;
  using Group = TWlEventGroup<std::size(kWlSelectEvents)>;
  Group FEvents{this, kWlSelectEvents};

 private:
  vcl::TStringList FOptionValues;
};

}  // namespace webloom
