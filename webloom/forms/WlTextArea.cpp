// WlTextArea: the multi-line text input of a form, a TEXTAREA element.
#include "webloom/forms/WlTextArea.h"

#include "webloom/vcl/Properties.h"
#include "webloom/vcl/StrUtils.h"

namespace webloom {

// The TWlEditEvents base is given this component. Columns and rows go through their setters, each
// of which calls HasChanged, before the 425 by 150 default size is set.
TWlTextArea::TWlTextArea() : TWlEditEvents(this) {
  SetColumns(50);
  SetRows(8);
  SetBounds(Left(), Top(), 425, 150);
}

void TWlTextArea::SetColumns(std::int32_t value) {
  // No bound is applied: zero or a negative count goes out in COLS as it stands.
  FColumns = value;
  HasChanged();
}

void TWlTextArea::SetRows(std::int32_t value) {
  FRows = value;
  HasChanged();
}

void TWlTextArea::SetValue(const vcl::TStrings& lines) {
  // Copies the lines instead of keeping the caller's list, so later edits to that list change
  // nothing here.
  FValue.Assign(lines);
  HasChanged();
}

std::unique_ptr<TWlJavascriptlist> TWlTextArea::ScriptList() {
  std::unique_ptr<TWlJavascriptlist> list = TWlCustomInputComponent::ScriptList();
  // The edit events append to the list the base class returned, so their scripts follow the
  // verification script.
  FEditEvents.AddScripts(*list);
  return list;
}

void TWlTextArea::putTo(std::string& out, TWlCustomOptimizer*) {
  PutFramed(out, [this](std::string& html) {
    html += "<TEXTAREA NAME=\"";
    html += FieldName();
    // ROWS and COLS go out unquoted as plain integers; the defaults give ROWS=8 COLS=50.
    html += "\" ROWS=";
    vcl::AppendInt(html, FRows);
    html += " COLS=";
    vcl::AppendInt(html, FColumns);
    html += ' ';
    FEditEvents.AppendAttributes(html);
    html += ' ';
    WlAppendStringList(html, GetHTMLInside());
    // The content follows ">" directly, so no blank or line break enters it before the first line.
    html += '>';
    // Each line is written as stored and gets CR LF, the last one too. Lines "a" and "b" give
    // "a\r\nb\r\n", and an empty list gives an empty TEXTAREA.
    for (const std::string& line : FValue.Lines()) {
      html += line;
      html += "\r\n";
    }
    html += "</TEXTAREA>";
  });
}

const vcl::TPropList& TWlTextArea::Properties() {
  using P = vcl::TPublished<TWlTextArea>;
  using C = TWlTextArea;
  // Built once, on first call. Columns, Rows and Value come before the edit event group.
  static const vcl::TPropList list(
      C::kClassName, &TWlCustomInputComponent::Properties(),
      WlJoinProperties({{P::Integer("Columns", &C::Columns, &C::SetColumns),
                         P::Integer("Rows", &C::Rows, &C::SetRows),
                         P::Strings("Value", &C::FValue, &C::SetValue)},
                        TWlEditEvents::Group::Published<C>(kWlEditEvents, &C::FEditEvents)}));
  return list;
}

namespace WlTextArea {
void Register() { vcl::RegisterComponents(Registration); }
}  // namespace WlTextArea

}  // namespace webloom
