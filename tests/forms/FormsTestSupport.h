// FormsTestSupport: small fixtures shared by the form element tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "webloom/scripts/WlJavascript.h"
#include "webloom/scripts/WlJavascriptList.h"
#include "webloom/vcl/Strings.h"

namespace wltest {

using namespace webloom;  // the package under test

/// A script without owner that declares the function name, taking no arguments.
inline std::unique_ptr<TWlJavascript> MakeScript(const std::string& function) {
  auto script = std::make_unique<TWlJavascript>();
  script->writescript(vcl::TStringList({"function " + function + "() {", "}"}));
  return script;
}

/// The scripts of list, in order.
inline std::vector<TWlJavascript*> ScriptsOf(const TWlJavascriptlist& list) {
  std::vector<TWlJavascript*> scripts;
  for (int i = 0; i < list.numberOfScripts(); ++i) scripts.push_back(list.GetScript(i));
  return scripts;
}

}  // namespace wltest
