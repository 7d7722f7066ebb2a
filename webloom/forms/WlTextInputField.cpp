// WlTextInputField: the single-line text input of a form.
#include "webloom/forms/WlTextInputField.h"

#include "webloom/vcl/Properties.h"
#include "webloom/vcl/StrUtils.h"

namespace webloom {

// Defaults are 120 by 25 pixels, no container and no masking. The width of 15 goes through
// SetSize, which calls HasChanged, while the maximum length of 15 is set directly.
TWlTextInputField::TWlTextInputField() : TWlEditEvents(this) {
  SetBounds(Left(), Top(), 120, 25);
  SetContainer(false);
  FPassWord = false;
  SetSize(15);
  FMaxLength = 15;
}

TWlTextInputField::~TWlTextInputField() = default;

void TWlTextInputField::SetSize(std::uint16_t value) {
  // Every 16-bit value is stored as given, 0 included, and written as given in SIZE.
  FSize = value;
  HasChanged();
}

void TWlTextInputField::SetValue(std::string value) {
  // Takes the string by value and moves it in, so a caller passing a temporary avoids a copy.
  FValue = std::move(value);
  HasChanged();
}

std::unique_ptr<TWlJavascriptlist> TWlTextInputField::ScriptList() {
  std::unique_ptr<TWlJavascriptlist> list = TWlCustomInputComponent::ScriptList();
  FEditEvents.AddScripts(*list);
  return list;
}

void TWlTextInputField::putTo(std::string& out, TWlCustomOptimizer*) {
  PutFramed(out, [this](std::string& html) {
    html += "<INPUT TYPE=\"";
    // The masked type is upper case and the plain one lower case. HTML reads TYPE values without
    // regard to case, so both select the intended input.
    html += FPassWord ? "PASSWORD" : "text";
    html += "\" NAME=\"";
    html += FieldName();
    html += "\" VALUE=\"";
    // The value is written as stored, between the quotes.
    html += FValue;
    html += "\" SIZE=";
    // SIZE and MAXLENGTH go out unquoted; the defaults give SIZE=15 MAXLENGTH=15.
    vcl::AppendInt(html, FSize);
    html += " MAXLENGTH=";
    vcl::AppendInt(html, FMaxLength);
    html += ' ';
    // The event attributes stand between two blanks, so they stay apart from MAXLENGTH and from
    // the HTMLInside lines.
    FEditEvents.AppendAttributes(html);
    html += ' ';
    WlAppendStringList(html, GetHTMLInside());
    html += '>';
  });
}

const vcl::TPropList& TWlTextInputField::Properties() {
  using P = vcl::TPublished<TWlTextInputField>;
  using C = TWlTextInputField;
  // Built once, on first call. MaxLength and PassWord write through setters that call no
  // HasChanged, unlike Size and Value.
  static const vcl::TPropList list(
      C::kClassName, &TWlCustomInputComponent::Properties(),
      WlJoinProperties({{P::Integer("Size", &C::Size, &C::SetSize),
                         P::Integer("MaxLength", &C::MaxLength, &C::SetMaxLength),
                         P::String("Value", &C::Value, &C::SetValue),
                         P::Boolean("PassWord", &C::PassWord, &C::SetPassWord)},
                        TWlEditEvents::Group::Published<C>(kWlEditEvents, &C::FEditEvents)}));
  return list;
}

namespace WlTextInputField {
// Hands the palette declaration from the header to the class library; it runs when the package
// entry point walks the unit list.
void Register() { vcl::RegisterComponents(Registration); }
}  // namespace WlTextInputField

}  // namespace webloom
