// WlSubmitButton: the button that submits a form, as text or as image.
#include "forms/WlSubmitButton.h"

namespace webloom {

TWlSubmitButton::TWlSubmitButton() : FJSOnClick(std::make_unique<TWlScriptInvoker>(this)) {
  SetBounds(Left(), Top(), 70, 20);
  SetContainer(false);
}

TWlSubmitButton::~TWlSubmitButton() { Teardown(); }

std::unique_ptr<TWlJavascriptlist> TWlSubmitButton::ScriptList() {
  // The base is the visible component, not the input component, so no verification script is
  // added.
  std::unique_ptr<TWlJavascriptlist> list = TWlVisibleComponent::ScriptList();
  list->AddScript(FJSOnClick->getScript());
  return list;
}

std::string TWlSubmitButton::put(TWlCustomOptimizer*) {
  return PutFramed([this](std::string& html) {
    html += "<INPUT TYPE=";
    // A non-empty image path wins and the value is not written; "go.png" gives TYPE=IMAGE
    // SRC="go.png".
    if (!Fimagepath.empty()) {
      html += "IMAGE SRC=\"";
      html += Fimagepath;
    } else {
      html += "SUBMIT VALUE=\"";
      html += Fvalue;
    }
    // This closes the quote opened by either branch.
    html += "\" BORDER=0 ";
    html += FJSOnClick->GetEventCall("onClick");
    html += ' ';
    WlAppendStringList(html, GetHTMLInside());
    html += " >";
  });
}

}  // namespace webloom
