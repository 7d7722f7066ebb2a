// WlCustomSelect: what list box and drop-down list share, a SELECT element with options.
#include "webloom/forms/WlCustomSelect.h"

namespace webloom {

TWlCustomSelect::TWlCustomSelect() = default;

void TWlCustomSelect::SetOptions(const vcl::TStrings& lines) {
  FOptionValues.Assign(lines);
  HasChanged();
}

std::unique_ptr<TWlJavascriptlist> TWlCustomSelect::ScriptList() {
  std::unique_ptr<TWlJavascriptlist> list = TWlCustomInputComponent::ScriptList();
  FEvents.AddScripts(*list);
  return list;
}

void TWlCustomSelect::putTo(std::string& out, TWlCustomOptimizer*) {
  PutFramed(out, [this](std::string& html) {
    html += "<SELECT NAME=\"";
    html += FieldName();
    html += "\" ";
    AppendStartTagRest(html);
    std::string value, text;
    for (int i = 0; i < FOptionValues.Count(); ++i) {
      const std::string& line = FOptionValues.Strings(i);
      // A line without "=" keeps these: it is both the value and the displayed text.
      value = line;
      text = line;
      WlExtractHiddenValues(line, value, text);
      html += "<OPTION ";
      if (i == FSelected) html += "SELECTED";
      html += " VALUE=\"";
      html += value;
      html += "\">";
      html += text;
      html += "</OPTION>";
    }
    WlAppendStringList(html, GetHTMLInside());
    html += "</SELECT>";
  });
}

}  // namespace webloom
