// WlEventGroup: a set of events that several inputs share, declared once.
#include "webloom/forms/WlEventGroup.h"

namespace webloom {

// The span is kept, not copied, so the declaration table must outlive the group; the kWl tables
// are static constexpr arrays.
TWlEventGroup::TWlEventGroup(vcl::TComponent* owningComponent, std::span<const TWlEventDecl> events)
    : FEvents(events) {
  // Invoker i belongs to events[i], which is how AppendAttributes pairs each invoker with its
  // attribute.
  for (std::size_t i = 0; i < events.size(); ++i)
    FInvokers.push_back(std::make_unique<TWlScriptInvoker>(owningComponent));
}

void TWlEventGroup::AddScripts(TWlJavascriptlist& list) const {
  for (const auto& invoker : FInvokers) list.AddScript(invoker->getScript());
}

void TWlEventGroup::AppendAttributes(std::string& html) const {
  for (std::size_t i = 0; i < FInvokers.size(); ++i) {
    // Every event but the first is preceded by a blank, so four empty calls still leave three
    // blanks.
    if (i > 0) html += ' ';
    FInvokers[i]->AppendEventCall(html, FEvents[i].Attribute);
  }
}

std::vector<vcl::TPropInfo> WlJoinProperties(
    std::initializer_list<std::vector<vcl::TPropInfo>> parts) {
  std::vector<vcl::TPropInfo> table;
  // Parts are concatenated in the given order; repeated names are kept.
  for (const auto& part : parts) table.insert(table.end(), part.begin(), part.end());
  return table;
}

}  // namespace webloom
