// WlSubmitButton: the button that submits a form, as text or as image.
#include "webloom/forms/WlSubmitButton.h"

#include "webloom/vcl/Properties.h"

namespace webloom {

// Keeps the position, sets the 70 by 20 default size and marks the button as no container.
TWlSubmitButton::TWlSubmitButton() {
  SetBounds(Left(), Top(), 70, 20);
  SetContainer(false);
}

std::unique_ptr<TWlJavascriptlist> TWlSubmitButton::ScriptList() {
  // Starts from the base class's list and adds the click script; the caller owns the returned
  // list.
  std::unique_ptr<TWlJavascriptlist> list = TWlVisibleComponent::ScriptList();
  list->AddScript(FJSOnClick.getScript());
  return list;
}

void TWlSubmitButton::putTo(std::string& out, TWlCustomOptimizer*) {
  PutFramed(out, [this](std::string& html) {
    html += "<INPUT TYPE=";
    // A nonempty imagepath picks the image button and leaves value unwritten. Both branches leave
    // a quote open that the following BORDER line closes.
    if (!Fimagepath.empty()) {
      html += "IMAGE SRC=\"";
      html += Fimagepath;
    } else {
      html += "SUBMIT VALUE=\"";
      html += Fvalue;
    }
    // BORDER=0 goes out for both kinds of button.
    html += "\" BORDER=0 ";
    FJSOnClick.AppendEventCall(html, "onClick");
    html += ' ';
    // The HTMLInside lines stand in the start tag as further attributes, before the closing blank
    // and ">".
    WlAppendStringList(html, GetHTMLInside());
    html += " >";
  });
}

// Built once. The imagepath and value setters call no HasChanged, unlike the size setters of the
// other form components.
const vcl::TPropList& TWlSubmitButton::Properties() {
  using P = vcl::TPublished<TWlSubmitButton>;
  using C = TWlSubmitButton;
  static const vcl::TPropList list(
      TWlSubmitButton::kClassName, &TWlVisibleComponent::Properties(),
      {P::String("imagepath", &C::imagepath, &C::Setimagepath),
       P::String("value", &C::value, &C::Setvalue),
       P::Object("JSOnClick", &C::FJSOnClick, TWlScriptInvoker::Properties())});
  return list;
}

namespace WlSubmitButton {
void Register() { vcl::RegisterComponents(Registration); }
}  // namespace WlSubmitButton

}  // namespace webloom
