// WlCustomCheckInput: the shared behaviour of the two on/off inputs, check box and radio button.
#include "forms/WlCustomCheckInput.h"

namespace webloom {

TWlCustomCheckInput::TWlCustomCheckInput(const char* typeWord)
    : FTypeWord(typeWord), FJSOnClick(std::make_unique<TWlScriptInvoker>(this)) {
  // Keeps the inherited position and sets the size to 25 by 25.
  SetBounds(Left(), Top(), 25, 25);
}

TWlCustomCheckInput::~TWlCustomCheckInput() { Teardown(); }

void TWlCustomCheckInput::SetChecked(bool value) {
  FChecked = value;
  invalidate();
}

std::unique_ptr<TWlJavascriptlist> TWlCustomCheckInput::ScriptList() {
  // The base list comes first, so the click script follows the verification script in the list.
  std::unique_ptr<TWlJavascriptlist> list = TWlCustomInputComponent::ScriptList();
  list->AddScript(FJSOnClick->getScript());
  return list;
}

std::string TWlCustomCheckInput::put(TWlCustomOptimizer*) {
  // The type word goes out unquoted. For a check box named agree with value yes, checked, the tag
  // is <INPUT TYPE=CHECKBOX NAME=agree value="yes" checked, then the click call and the inside
  // HTML.
  return PutFramed([this](std::string& html) {
    html += "<INPUT TYPE=";
    html += FTypeWord;
    html += " NAME=";
    html += FieldName();
    html += " value=\"";
    html += FValue;
    html += "\" ";
    // When unchecked, nothing is written here, so two blanks follow the closing quote.
    if (FChecked) html += "checked";
    html += ' ';
    html += FJSOnClick->GetEventCall("onClick");
    html += ' ';
    WlAppendStringList(html, GetHTMLInside());
    html += '>';
  });
}

}  // namespace webloom
