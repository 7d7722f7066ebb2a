// WlJavascriptList: ordered, duplicate-free lists of scripts and the page's script block.
#include "webloom/scripts/WlJavascriptList.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "webloom/scripts/WlJavascript.h"

namespace webloom {

std::size_t TWlJavascriptlist::TPresence::Slot(const TWlJavascript* script) const {
  // Fibonacci hashing of the address; the table size is a power of two.
  const std::size_t mask = FSlots.size() - 1;
  std::size_t slot =
      static_cast<std::size_t>(
          (reinterpret_cast<std::uintptr_t>(script) >> 4) * UINT64_C(0x9E3779B97F4A7C15) >> 32) &
      mask;
  while (FSlots[slot] && FSlots[slot] != script) slot = (slot + 1) & mask;
  return slot;
}

bool TWlJavascriptlist::TPresence::Contains(const TWlJavascript* script) const {
  return !FSlots.empty() && FSlots[Slot(script)] == script;
}

bool TWlJavascriptlist::TPresence::Insert(const TWlJavascript* script) {
  if (2 * (FCount + 1) > FSlots.size()) {
    // Kept at most half full, so that every probe ends soon at an empty slot.
    std::vector<const TWlJavascript*> old(FSlots.empty() ? 16 : 2 * FSlots.size(), nullptr);
    old.swap(FSlots);
    for (const TWlJavascript* present : old)
      if (present) FSlots[Slot(present)] = present;
  }
  const std::size_t slot = Slot(script);
  if (FSlots[slot]) return false;
  FSlots[slot] = script;
  ++FCount;
  return true;
}

void TWlJavascriptlist::TPresence::Clear() {
  // The table keeps its size, so that adding back what it held allocates nothing.
  std::fill(FSlots.begin(), FSlots.end(), nullptr);
  FCount = 0;
}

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
        if (dependency && !FPresent.Contains(dependency)) {
          stack.push_back({dependency, 0});
          FPresent.Insert(dependency);
        }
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
