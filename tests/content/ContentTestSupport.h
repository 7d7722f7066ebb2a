// ContentTestSupport: small builders shared by the content element tests.
#pragma once

#include <string>

#include "webloom/scripts/WlJavascript.h"
#include "webloom/vcl/Component.h"
#include "webloom/vcl/Strings.h"

namespace wltest {

using namespace webloom;  // the package under test

/// A script owned by owner that declares the function name.
inline TWlJavascript* MakeScript(vcl::TComponent* owner, const std::string& name) {
  auto* script = vcl::Create<TWlJavascript>(owner);
  script->writescript(vcl::TStringList({"function " + name + "() {", "}"}));
  return script;
}

/// Destroys an owned component now, as its owner would.
inline void Destroy(vcl::TComponent* component) {
  component->Owner()->RemoveComponent(component).reset();
}

}  // namespace wltest
