// WlTextInputField: the single-line text input of a form.
#include "forms/WlTextInputField.h"

namespace webloom {

TWlTextInputField::TWlTextInputField() {
  SetBounds(Left(), Top(), 120, 25);
  SetContainer(false);
  FPassWord = false;
  // SetSize signals a change; the maximum length is set directly.
  SetSize(15);
  FMaxLength = 15;
  // Each invoker is owned by this field, and their order matches both the script list and the
  // attributes.
  FJSOnBlur = std::make_unique<TWlScriptInvoker>(this);
  FJSOnFocus = std::make_unique<TWlScriptInvoker>(this);
  FJSOnChange = std::make_unique<TWlScriptInvoker>(this);
  FJSOnSelect = std::make_unique<TWlScriptInvoker>(this);
}

TWlTextInputField::~TWlTextInputField() { Teardown(); }

// No range check: 0 is written as SIZE=0.
void TWlTextInputField::SetSize(std::uint16_t value) {
  FSize = value;
  HasChanged();
}

void TWlTextInputField::SetValue(std::string value) {
  FValue = std::move(value);
  HasChanged();
}

std::unique_ptr<TWlJavascriptlist> TWlTextInputField::ScriptList() {
  // The base's scripts (the verification script) come first, then the four event scripts.
  std::unique_ptr<TWlJavascriptlist> list = TWlCustomInputComponent::ScriptList();
  list->AddScript(FJSOnBlur->getScript());
  list->AddScript(FJSOnFocus->getScript());
  list->AddScript(FJSOnChange->getScript());
  list->AddScript(FJSOnSelect->getScript());
  return list;
}

std::string TWlTextInputField::put(TWlCustomOptimizer*) {
  return PutFramed([this](std::string& html) {
    html += "<INPUT TYPE=\"";
    // The type is quoted here, unlike the check inputs; PASSWORD is written only when FPassWord is
    // set.
    html += FPassWord ? "PASSWORD" : "text";
    html += "\" NAME=\"";
    html += FieldName();
    html += "\" VALUE=\"";
    html += FValue;
    html += "\" SIZE=";
    WlAppendInt(html, FSize);
    html += " MAXLENGTH=";
    WlAppendInt(html, FMaxLength);
    html += ' ';
    // There is one blank between neighbours, so four events without scripts still give three
    // blanks.
    AppendEventList(html, {{*FJSOnBlur, "onBlur"},
                           {*FJSOnFocus, "onFocus"},
                           {*FJSOnChange, "OnChange"},
                           {*FJSOnSelect, "OnSelect"}});
    html += ' ';
    WlAppendStringList(html, GetHTMLInside());
    html += '>';
  });
}

}  // namespace webloom
