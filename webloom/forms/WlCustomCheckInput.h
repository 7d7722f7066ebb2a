// WlCustomCheckInput: the shared behaviour of the two on/off inputs, check box and radio button.
//
// Both write one INPUT element that differs only in its type word; properties, defaults,
// setters and output are the same. Radio buttons are grouped by the browser through equal
// field names: the components know nothing of groups, so several may be written checked.
#pragma once

#include <memory>
#include <string>

#include "webloom/forms/WlCustomInputComponent.h"

namespace webloom {

/// An on/off input of 25 by 25 pixels; subclasses give the type word.
class TWlCustomCheckInput : public TWlCustomInputComponent {
 public:
  /// The class's name in stored forms and messages.
  static constexpr const char* kClassName = "TWlCustomCheckInput";
  /// The published properties, the base class's first; the table is in the source.
  static const vcl::TPropList& Properties();

  bool Checked() const { return FChecked; }
  /// Stores the state and redraws the preview; no change notification.
  void SetChecked(bool value);
  /// The value submitted when the input is on (the lower-case value attribute).
  const std::string& Value() const { return FValue; }
  void SetValue(std::string value) { FValue = std::move(value); }
  TWlScriptInvoker& JSOnClick() { return FJSOnClick; }
  const TWlScriptInvoker& JSOnClick() const { return FJSOnClick; }

  /// The verification script, then the click script.
  std::unique_ptr<TWlJavascriptlist> ScriptList() override;
  /// The INPUT element: type word and field name unquoted; a new one ends in the value's
  /// closing quote, three blanks and ">".
  void putTo(std::string& out, TWlCustomOptimizer* optimizer) override;

 protected:
  /// typeWord is written after "TYPE=": "CHECKBOX" or "RADIO".
  explicit TWlCustomCheckInput(const char* typeWord);

 private:
  const char* FTypeWord;  // a string literal of the subclass
  bool FChecked = false;
  std::string FValue;
  TWlScriptInvoker FJSOnClick{this};
};

}  // namespace webloom
