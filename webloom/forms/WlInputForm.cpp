// WlInputForm: the HTML form of a page, a container whose table stands inside a FORM element.
#include "webloom/forms/WlInputForm.h"

#include "webloom/forms/WlCustomInputComponent.h"
#include "webloom/vcl/Properties.h"

namespace webloom {

TWlInputForm::TWlInputForm() = default;

void TWlInputForm::AppendOnSubmit(std::string& html) const {
  bool first = true;
  // Only the form's own children: inputs inside a nested panel take no part.
  for (int i = 0; i < ControlCount(); ++i) {
    const auto* input = dynamic_cast<const TWlCustomInputComponent*>(Controls(i));
    if (!input || !input->JSVerifyInput().getScript()) continue;
    html += first ? " OnSubmit=\"return ( " : " && ";
    first = false;
    input->JSVerifyInput().AppendScriptCall(html, input->FieldName());
  }
  if (!first) html += ")\"";
}

void TWlInputForm::putTo(std::string& out, TWlCustomOptimizer* optimizer) {
  PutFramed(out, [this, optimizer](std::string& html) {
    std::string opening = "<FORM NAME=\"";
    opening += FFormName;
    opening += "\" ACTION=\"";
    opening += FAction;
    opening += '"';
    AppendOnSubmit(opening);
    opening += " METHOD=";
    opening += FMethod == Get ? "GET" : "POST";
    opening += '>';
    WlAppendStringList(opening, GetHTMLInside());
    for (const std::string& line : FHiddenFields.Lines()) {
      // A line without "=" names no field: it writes nothing, like an applet parameter.
      if (line.find('=') == std::string::npos) continue;
      std::string name, value;
      WlExtractHiddenValues(line, name, value);
      opening += "<INPUT TYPE=HIDDEN NAME=";
      opening += name;
      opening += " VALUE=";
      opening += value;
      opening += '>';
    }
    AppendTable(html, opening, "</FORM>", optimizer);
  });
}

const vcl::TPropList& TWlInputForm::Properties() {
  using P = vcl::TPublished<TWlInputForm>;
  using C = TWlInputForm;
  static const vcl::TPropList list(
      TWlInputForm::kClassName, &TWlVisibleComponent::Properties(),
      {P::Enumeration("Method", &C::Method, &C::SetMethod, {"Post", "Get"}),
       P::String("Action", &C::Action, &C::SetAction),
       P::String("FormName", &C::FormName, &C::SetFormName),
       P::Strings("HiddenFields", &C::FHiddenFields, &C::SetHiddenField),
       P::Object("JSOnBadVerify", &C::FJSOnBadVerify, TWlScriptInvoker::Properties())});
  return list;
}

namespace WlInputForm {
void Register() { vcl::RegisterComponents(Registration); }
}  // namespace WlInputForm

}  // namespace webloom
