// WlCustomCheckInput: the shared behaviour of the two on/off inputs, check box and radio button.
#include "webloom/forms/WlCustomCheckInput.h"

#include "webloom/vcl/Properties.h"

namespace webloom {

// Keeps the current Left and Top and sets 25 by 25. typeWord is stored as a pointer, so it must
// outlive the component; the subclasses pass string literals.
TWlCustomCheckInput::TWlCustomCheckInput(const char* typeWord) : FTypeWord(typeWord) {
  SetBounds(Left(), Top(), 25, 25);
}

// Stores the value and redraws even when the value is unchanged.
void TWlCustomCheckInput::SetChecked(bool value) {
  FChecked = value;
  invalidate();
}

// The base class's scripts come first, then the click script.
std::unique_ptr<TWlJavascriptlist> TWlCustomCheckInput::ScriptList() {
  std::unique_ptr<TWlJavascriptlist> list = TWlCustomInputComponent::ScriptList();
  list->AddScript(FJSOnClick.getScript());
  return list;
}

void TWlCustomCheckInput::putTo(std::string& out, TWlCustomOptimizer*) {
  PutFramed(out, [this](std::string& html) {
    html += "<INPUT TYPE=";
    html += FTypeWord;
    html += " NAME=";
    html += FieldName();
    html += " value=\"";
    html += FValue;
    html += "\" ";
    // The blanks around "checked" and the event call are written even when those parts are empty,
    // so the spacing of the tag never changes.
    if (FChecked) html += "checked";
    html += ' ';
    FJSOnClick.AppendEventCall(html, "onClick");
    html += ' ';
    WlAppendStringList(html, GetHTMLInside());
    html += '>';
  });
}

// The entries Checked, Value and JSOnClick follow the base class's entries. JSOnClick is bound
// directly to the field and publishes the invoker's own table.
const vcl::TPropList& TWlCustomCheckInput::Properties() {
  using P = vcl::TPublished<TWlCustomCheckInput>;
  using C = TWlCustomCheckInput;
  static const vcl::TPropList list(
      TWlCustomCheckInput::kClassName, &TWlCustomInputComponent::Properties(),
      {P::Boolean("Checked", &C::Checked, &C::SetChecked),
       P::String("Value", &C::Value, &C::SetValue),
       P::Object("JSOnClick", &C::FJSOnClick, TWlScriptInvoker::Properties())});
  return list;
}

}  // namespace webloom
