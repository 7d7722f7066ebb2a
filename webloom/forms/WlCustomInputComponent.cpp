// WlCustomInputComponent: the base of every form input that the browser submits by name.
#include "webloom/forms/WlCustomInputComponent.h"

#include "webloom/vcl/Properties.h"

namespace webloom {

TWlCustomInputComponent::TWlCustomInputComponent() = default;

void TWlCustomInputComponent::Notification(vcl::TComponent* component, vcl::TOperation operation) {
  TWlVisibleComponent::Notification(component, operation);
  // The invoker's reference is already cleared when the script is destroyed; this also
  // covers a script that only leaves its owner.
  if (operation == vcl::TOperation::opRemove && component &&
      component == static_cast<vcl::TComponent*>(FJSVerifyInput.getScript()))
    FJSVerifyInput.setScript(nullptr);
}

std::unique_ptr<TWlJavascriptlist> TWlCustomInputComponent::ScriptList() {
  std::unique_ptr<TWlJavascriptlist> list = TWlVisibleComponent::ScriptList();
  list->AddScript(FJSVerifyInput.getScript());
  return list;
}

const vcl::TPropList& TWlCustomInputComponent::Properties() {
  using P = vcl::TPublished<TWlCustomInputComponent>;
  using C = TWlCustomInputComponent;
  static const vcl::TPropList list(
      TWlCustomInputComponent::kClassName, &TWlVisibleComponent::Properties(),
      {P::String("FieldName", &C::FieldName, &C::SetFieldName),
       P::Object("JSVerifyInput", &C::FJSVerifyInput, TWlScriptInvoker::Properties())});
  return list;
}

}  // namespace webloom
