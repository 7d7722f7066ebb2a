// WlCustomInputComponent: the base of every form input that the browser submits by name.
//
// An input component has a field name and a verification script. The form that holds it
// gathers the verification calls of its direct inputs into its OnSubmit handler; the input
// itself writes no HTML. The shared helper for event attribute lists lives here too, since
// every input writes its events the same way.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "webloom/core/WlVisibleComponent.h"
#include "webloom/scripts/WlScriptInvoker.h"

namespace webloom {

/// One event of an input: its invoker and the attribute name it is written under.
struct TWlInputEvent {
  const TWlScriptInvoker& invoker;
  const char* eventName;
};

/// A visible component with a field name and a verification script.
class TWlCustomInputComponent : public TWlVisibleComponent {
 public:
  /// The class's name in stored forms and messages.
  static constexpr const char* kClassName = "TWlCustomInputComponent";
  /// The published properties, the base class\'s first; the table is in the source.
  static const vcl::TPropList& Properties();

  TWlCustomInputComponent();
  ~TWlCustomInputComponent() override;

  /// The name the browser submits the value under; also the verification call's argument.
  const std::string& FieldName() const { return FFieldName; }
  void SetFieldName(std::string value) { FFieldName = std::move(value); }
  /// The verification script the form calls before it submits.
  TWlScriptInvoker& JSVerifyInput() const { return *FJSVerifyInput; }

  /// Clears the verification script when that script is removed.
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override;
  /// The verification script (after its dependencies).
  std::unique_ptr<TWlJavascriptlist> ScriptList() override;

  /// Appends the event attributes of events, in order, one blank between neighbours
  /// whether they are empty or not: three events without scripts give two blanks.
  static void AppendEventList(std::string& html, std::initializer_list<TWlInputEvent> events);

 private:
  std::string FFieldName;
  std::unique_ptr<TWlScriptInvoker> FJSVerifyInput;
};

}  // namespace webloom
