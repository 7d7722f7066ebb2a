// WlCustomInputComponent: the base of every form input that the browser submits by name.
//
// An input component has a field name and a verification script. The form that holds it
// gathers the verification calls of its direct inputs into its OnSubmit handler; the input
// itself writes no HTML.
#pragma once

#include <memory>
#include <string>

#include "webloom/core/WlVisibleComponent.h"
#include "webloom/scripts/WlScriptInvoker.h"

namespace webloom {

/// A visible component with a field name and a verification script.
class TWlCustomInputComponent : public TWlVisibleComponent {
 public:
  /// The class's name in stored forms and messages.
  static constexpr const char* kClassName = "TWlCustomInputComponent";
  /// The published properties, the base class's first; the table is in the source.
  static const vcl::TPropList& Properties();

  TWlCustomInputComponent();

  /// The name the browser submits the value under; also the verification call's argument.
  const std::string& FieldName() const { return FFieldName; }
  void SetFieldName(std::string value) { FFieldName = std::move(value); }
  /// The verification script the form calls before it submits.
  TWlScriptInvoker& JSVerifyInput() { return FJSVerifyInput; }
  const TWlScriptInvoker& JSVerifyInput() const { return FJSVerifyInput; }

  /// Clears the verification script when that script is removed.
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override;
  /// The verification script (after its dependencies).
  std::unique_ptr<TWlJavascriptlist> ScriptList() override;

 private:
  std::string FFieldName;
  TWlScriptInvoker FJSVerifyInput{this};
};

}  // namespace webloom
