// WlEditEvents: the four editing events that text fields and text areas share.
#pragma once

#include <memory>
#include <string>

#include "webloom/scripts/WlJavascriptList.h"
#include "webloom/scripts/WlScriptInvoker.h"

namespace webloom {

/// The invokers of onBlur, onFocus, OnChange and OnSelect of one input, owned together.
class TWlEditEvents {
 public:
  /// owningComponent is the input that owns these events.
  explicit TWlEditEvents(vcl::TComponent* owningComponent);

  TWlScriptInvoker& JSOnBlur() const { return *FJSOnBlur; }
  TWlScriptInvoker& JSOnFocus() const { return *FJSOnFocus; }
  TWlScriptInvoker& JSOnChange() const { return *FJSOnChange; }
  TWlScriptInvoker& JSOnSelect() const { return *FJSOnSelect; }

  /// Adds the scripts of onBlur, onFocus, OnChange and OnSelect, in that order.
  void AddScripts(TWlJavascriptlist& list) const;
  /// Appends the four event attributes, one blank between neighbours whether they are
  /// empty or not.
  void AppendAttributes(std::string& html) const;

 private:
  std::unique_ptr<TWlScriptInvoker> FJSOnBlur;
  std::unique_ptr<TWlScriptInvoker> FJSOnFocus;
  std::unique_ptr<TWlScriptInvoker> FJSOnChange;
  std::unique_ptr<TWlScriptInvoker> FJSOnSelect;
};

}  // namespace webloom
