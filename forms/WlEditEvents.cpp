// WlEditEvents: the four editing events that text fields and text areas share.
#include "webloom/forms/WlEditEvents.h"

#include "webloom/forms/WlCustomInputComponent.h"

namespace webloom {

// All four invokers get the same owning input, so their scripts belong to that component.
TWlEditEvents::TWlEditEvents(vcl::TComponent* owningComponent)
    : FJSOnBlur(std::make_unique<TWlScriptInvoker>(owningComponent)),
      FJSOnFocus(std::make_unique<TWlScriptInvoker>(owningComponent)),
      FJSOnChange(std::make_unique<TWlScriptInvoker>(owningComponent)),
      FJSOnSelect(std::make_unique<TWlScriptInvoker>(owningComponent)) {}

// This is the same order as the attributes, so a script list and a start tag list the events
// alike.
void TWlEditEvents::AddScripts(TWlJavascriptlist& list) const {
  list.AddScript(FJSOnBlur->getScript());
  list.AddScript(FJSOnFocus->getScript());
  list.AddScript(FJSOnChange->getScript());
  list.AddScript(FJSOnSelect->getScript());
}

void TWlEditEvents::AppendAttributes(std::string& html) const {
  // onBlur and onFocus start lowercase and OnChange and OnSelect uppercase; HTML attribute names
  // ignore case, so both forms are read.
  TWlCustomInputComponent::AppendEventList(html, {{*FJSOnBlur, "onBlur"},
                                                  {*FJSOnFocus, "onFocus"},
                                                  {*FJSOnChange, "OnChange"},
                                                  {*FJSOnSelect, "OnSelect"}});
}

}  // namespace webloom
