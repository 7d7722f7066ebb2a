// WlJavascriptList: ordered, duplicate-free lists of scripts and the page's script block.
#include "webloom/scripts/WlJavascriptList.h"

#include "webloom/scripts/WlJavascript.h"

namespace webloom {

void TWlJavascriptlist::AddScript(TWlJavascript* script) {
  if (!script || FPresent.count(script)) return;
  const TWlJavaScriptCollection& dependencies = script->DependList();
  for (int i = 0; i < dependencies.Count(); ++i) AddScript(dependencies.Items(i)->getScript());
  FScripts.Add(script);
  FPresent.insert(script);
}

void TWlJavascriptlist::AddList(const TWlJavascriptlist& other) {
  if (&other == this) return;
  for (TWlJavascript* script : other.FScripts) AddScript(script);
}

std::string TWlJavascriptlist::Put() const {
  std::string html = "<script language=\"JavaScript\">\r\n";
  for (const TWlJavascript* script : FScripts) {
    for (const std::string& line : script->script().Lines()) {
      html += line;
      html += "\r\n";
    }
  }
  html += "</script>";
  return html;
}

}  // namespace webloom
