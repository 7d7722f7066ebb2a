// WlScriptInvoker: an element's reference to a script, with the arguments of the call.
#include "webloom/scripts/WlScriptInvoker.h"

#include "webloom/scripts/WlJavascript.h"
#include "webloom/vcl/Properties.h"

namespace webloom {

TWlScriptInvoker::TWlScriptInvoker(vcl::TComponent* owningComponent)
    : FOwningComponent(owningComponent) {}

TWlScriptInvoker::~TWlScriptInvoker() = default;

// Built once, on the first call, and shared by every later call. The Script entry goes through
// getScript and setScript, so a loaded form follows the same notification rule as code that calls
// setScript.
const vcl::TPropList& TWlScriptInvoker::Properties() {
  using P = vcl::TPublished<TWlScriptInvoker>;
  using C = TWlScriptInvoker;
  static const vcl::TPropList list(
      TWlScriptInvoker::kClassName, nullptr,
      {P::Reference<TWlJavascript>("Script", &C::getScript, &C::setScript, "TWlJavascript"),
       P::Strings("parameterlist", &C::FParameterlist, &C::setParameterlist)});
  return list;
}

void TWlScriptInvoker::setScript(TWlJavascript* script) {
  // Only a script whose owner differs from the owning component's owner is asked to notify that
  // component when it is destroyed. A null script, or an invoker without an owning component,
  // skips this and only stores the reference.
  if (script && FOwningComponent && script->Owner() != FOwningComponent->Owner())
    script->FreeNotification(FOwningComponent);
  FScript.Set(script);
}

void TWlScriptInvoker::setParameterlist(const vcl::TStrings& lines) {
  FParameterlist.Assign(lines);
}

std::string TWlScriptInvoker::GetScriptCall(const std::string& fieldName) const {
  std::string call;
  AppendScriptCall(call, fieldName);
  return call;
}

void TWlScriptInvoker::AppendScriptCall(std::string& call, const std::string& fieldName) const {
  const TWlJavascript* script = FScript.Get();
  if (!script) return;
  const std::string& function = script->getScriptFunctionName();
  if (function.empty()) return;
  call += function;
  call += '(';
  // Example: for function f, the parameter lines "a" and "b" give "f(a,b)". With no lines and
  // fieldName "email" the call is "f(email.value)", and with neither it is "f()".
  if (FParameterlist.Count() == 0 && !fieldName.empty()) {
    call += fieldName;
    call += ".value";
  } else {
    for (int i = 0; i < FParameterlist.Count(); ++i) {
      if (i > 0) call += ',';
      call += FParameterlist.Strings(i);
    }
  }
  call += ')';
}

std::string TWlScriptInvoker::GetEventCall(const std::string& eventName) const {
  std::string call;
  AppendEventCall(call, eventName);
  return call;
}

void TWlScriptInvoker::AppendEventCall(std::string& html, const std::string& eventName) const {
  // Only a missing script writes nothing. A script that declares no function still writes
  // eventName followed by an empty quoted value, because AppendScriptCall adds nothing between the
  // quotes.
  if (!FScript.Get()) return;
  html += eventName;
  html += "=\"";
  AppendScriptCall(html, "");
  html += '"';
}

void TWlScriptInvoker::Assign(const vcl::TPersistent& source) {
  if (auto* other = dynamic_cast<const TWlScriptInvoker*>(&source)) {
    setScript(other->getScript());
    setParameterlist(other->getParameterlist());
    return;
  }
  vcl::TPersistent::Assign(source);
}

}  // namespace webloom
