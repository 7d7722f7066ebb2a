// WlJavascript: script components, their dependency lists, and the function-name rule.
#include "webloom/scripts/WlJavascript.h"

#include <unordered_set>
#include <utility>
#include <vector>

#include "webloom/vcl/Dialogs.h"
#include "webloom/vcl/Properties.h"
#include "webloom/vcl/StrUtils.h"

namespace webloom {

TWlJavaScriptdependency::TWlJavaScriptdependency(vcl::TCollection* collection)
    : vcl::TCollectionItem(collection) {}

TWlJavascript* TWlJavaScriptdependency::getScript() const { return FScript.Get(); }

void TWlJavaScriptdependency::setScript(TWlJavascript* value) {
  auto* owner = static_cast<TWlJavaScriptCollection*>(Collection())->OwnerScript();
  // While its form is read, the reader checks all dependencies at once (in linear time)
  // instead of one walk per entry.
  const vcl::TComponent* form = owner ? owner->Owner() : nullptr;
  const bool loading = form && (form->ComponentState() & vcl::csLoading);
  if (value && !loading) {
    if (value->IsCyclePresent(owner)) {
      vcl::MessageDlg("Circular dependency detected. Cannot select script.",
                      vcl::TMsgDlgType::mtWarning, vcl::mbOK, 0);
      return;
    }
  }
  FScript.Set(value);
}

const vcl::TPropList& TWlJavaScriptdependency::Properties() {
  using P = vcl::TPublished<TWlJavaScriptdependency>;
  static const vcl::TPropList list = [] {
    vcl::TPropInfo script =
        P::Reference<TWlJavascript>("script", &TWlJavaScriptdependency::getScript,
                                    &TWlJavaScriptdependency::setScript, "TWlJavascript");
    // A stored form refuses a cycle as an error instead of the designer's dialog; the
    // reader checks the whole graph once, after every reference is set.
    script.CycleRefusal = "Circular dependency detected. Cannot select script.";
    return vcl::TPropList("TWlJavaScriptdependency", nullptr, {std::move(script)});
  }();
  return list;
}

void TWlJavaScriptdependency::Assign(const vcl::TPersistent& source) {
  if (auto* other = dynamic_cast<const TWlJavaScriptdependency*>(&source)) {
    setScript(other->getScript());
    return;
  }
  vcl::TCollectionItem::Assign(source);
}

TWlJavaScriptCollection::TWlJavaScriptCollection(TWlJavascript* owner)
    : vcl::TCollection([](vcl::TCollection* c) -> std::unique_ptr<vcl::TCollectionItem> {
        return std::make_unique<TWlJavaScriptdependency>(c);
      }),
      FOwner(owner) {}

vcl::TPersistent* TWlJavaScriptCollection::GetOwner() const { return FOwner; }

TWlJavaScriptdependency* TWlJavaScriptCollection::Items(int index) const {
  return static_cast<TWlJavaScriptdependency*>(vcl::TCollection::Items(index));
}

TWlJavaScriptdependency* TWlJavaScriptCollection::Add() {
  return static_cast<TWlJavaScriptdependency*>(vcl::TCollection::Add());
}

const vcl::TPropList& TWlJavascript::Properties() {
  using P = vcl::TPublished<TWlJavascript>;
  using C = TWlJavascript;
  static const vcl::TPropList list(
      TWlJavascript::kClassName, &vcl::TComponent::Properties(),
      {P::Collection("DependList", &C::FDependList, TWlJavaScriptdependency::Properties()),
       P::Strings("script", &C::FScript, &C::writescript)});
  return list;
}

void TWlJavascript::setDependList(const TWlJavaScriptCollection& list) { FDependList.Assign(list); }

void TWlJavascript::writescript(const vcl::TStrings& lines) { FScript.Assign(lines); }

bool TWlJavascript::IsCyclePresent(const TWlJavascript* target) const {
  // The usual graph is a short chain (a script with one dependency at most, each in
  // turn): followed without any bookkeeping, for a bounded number of links so that a
  // damaged graph cannot keep the walk going.
  const TWlJavascript* link = this;
  for (int steps = 0; steps < 64; ++steps) {
    if (link == target) return true;
    const TWlJavascript* only = nullptr;
    bool branches = false;
    const TWlJavaScriptCollection& dependencies = link->FDependList;
    for (int i = 0; i < dependencies.Count() && !branches; ++i)
      if (const TWlJavascript* dependency = dependencies.Items(i)->getScript())
        branches = std::exchange(only, dependency) != nullptr;
    if (branches) break;
    if (!only) return false;
    link = only;
  }
  // Each script is visited once, however many paths lead to it; an explicit stack keeps
  // long chains off the call stack.
  std::unordered_set<const TWlJavascript*> seen{this};
  std::vector<const TWlJavascript*> pending{this};
  while (!pending.empty()) {
    const TWlJavascript* script = pending.back();
    pending.pop_back();
    if (script == target) return true;
    const TWlJavaScriptCollection& dependencies = script->FDependList;
    for (int i = 0; i < dependencies.Count(); ++i) {
      const TWlJavascript* dependency = dependencies.Items(i)->getScript();
      if (dependency && seen.insert(dependency).second) pending.push_back(dependency);
    }
  }
  return false;
}

std::string TWlJavascript::getScriptFunctionName() const {
  static constexpr char kKeyword[] = "FUNCTION ";
  for (const std::string& line : FScript.Lines()) {
    const auto comment = line.find("//");
    const auto keyword = vcl::UpperCase(line).find(kKeyword);
    if (keyword == std::string::npos) continue;
    if (comment != std::string::npos && comment < keyword) continue;
    const auto paren = line.find('(');
    if (paren == std::string::npos || paren <= keyword) continue;
    const auto nameStart = keyword + sizeof kKeyword - 1;
    // A "(" inside the keyword's own span cannot exist (the keyword holds none), so
    // paren >= nameStart here.
    return line.substr(nameStart, paren - nameStart);
  }
  return "";
}

namespace WlJavascript {
void Register() { vcl::RegisterComponents(Registration); }
}  // namespace WlJavascript

}  // namespace webloom
