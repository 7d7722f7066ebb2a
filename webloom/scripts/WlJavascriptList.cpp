// WlJavascriptList: ordered, duplicate-free lists of scripts and the page's script block.
#include "webloom/scripts/WlJavascriptList.h"

#include <vector>

#include "webloom/scripts/WlJavascript.h"

namespace webloom {

void TWlJavascriptlist::AddScript(TWlJavascript* script) {
  if (!script || FPresent.Contains(script)) return;
  // Depth first with an explicit stack: a script goes in after its dependencies, in their
  // order, however long the chain. A script counts as present from the moment it is
  // stacked, so one reached again while its own dependencies are being collected is
  // skipped rather than followed round a cycle (the dependency lists refuse cycles, this
  // is only a guard).
  struct TPending {
    TWlJavascript* Script;
    int Next;  // the dependency to look at next
  };
  std::vector<TPending> stack{{script, 0}};
  FPresent.Insert(script);
  try {
    while (!stack.empty()) {
      TPending& top = stack.back();
      const TWlJavaScriptCollection& dependencies = top.Script->DependList();
      if (top.Next < dependencies.Count()) {
        TWlJavascript* dependency = dependencies.Items(top.Next++)->getScript();
        if (dependency && FPresent.Insert(dependency)) stack.push_back({dependency, 0});
        continue;
      }
      FScripts.Add(top.Script);
      stack.pop_back();
    }
  } catch (...) {
    // The stacked scripts are not in the list: the set is made of the list again.
    FPresent.Clear();
    for (TWlJavascript* listed : FScripts) FPresent.Insert(listed);
    throw;
  }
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
